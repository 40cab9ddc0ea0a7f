/*
 * Free functions for points, rectangles, row-vector 3x3 matrices, 2D vectors and angles. Functions
 * that take a non-const reference change that argument in place, and the rest return new values.
 * Arithmetic that chains several operations runs in double and rounds to float once, at the store.
 * RectIntersect alone works on an integer grid, going in through ToFixedPoint and out through
 * FromFixedPoint. The fitting functions end in RectCenterIn, and MatrixInvert is built from
 * MatrixDeterminant, MatrixAdjoint and MatrixScale, so changing those helpers moves their callers'
 * results too.
 */
#include "scene/core/geometry.h"

#include <algorithm>
#include <cmath>

// Expressions are evaluated in double and rounded to float once, where the result is
// stored, so that a chain of operations does not accumulate single-precision error.

namespace {

// One 65535th of a unit: the fixed-point grid RectIntersect works on. 64-bit integers keep
// it exact far beyond the ±32767 that 32-bit integers would allow.
constexpr double kFixedPointScale = 65535;
// Clamp bound kept well under the int64 range of about 9.2e18, so llrint never overflows;
// coordinates beyond about 6.1e13 units saturate here.
constexpr double kFixedPointLimit = 4.0e18;

// V times the double scale is computed in double, and llrint rounds in the current rounding mode
// (normally ties to even): 0.5 gives 32767.5, which becomes 32768. NaN passes std::clamp unchanged
// and is mapped to 0 here, and infinities clamp to the limit.
int64_t ToFixedPoint(float V) {
  const double scaled = std::clamp(V * kFixedPointScale, -kFixedPointLimit, kFixedPointLimit);
  return std::isnan(scaled) ? 0 : std::llrint(scaled);
}

// Divides in double and rounds to float once; 32768 comes back as about 0.5000076, so a round trip
// can move a coordinate by up to half a grid step plus float rounding.
float FromFixedPoint(int64_t V) {
  return static_cast<float>(V / kFixedPointScale);
}

// The single constant for 1/360 that NormalizeAngle multiplies by.
constexpr float kInv360 = 0.0027777778f;

// Starting extent of PointsBounds; every real point lies inside it.
constexpr float kBoundsStart = 61440;

}  // namespace

TlxPoint MakePoint(float X, float Y) {
  return {X, Y};
}

TlxRect MakeRect(float Left, float Top, float Right, float Bottom) {
  return {Left, Top, Right, Bottom};
}

float RectWidth(const TlxRect& R) {
  return R.Right - R.Left;
}

float RectHeight(const TlxRect& R) {
  return R.Bottom - R.Top;
}

// A rectangle whose Right is below its Left counts as empty, like a zero-size one; a NaN extent
// compares false and does not.
bool RectIsEmpty(const TlxRect& R) {
  return RectWidth(R) <= 0 || RectHeight(R) <= 0;
}

void RectOffset(TlxRect& R, float Dx, float Dy) {
  R.Left += Dx;
  R.Right += Dx;
  R.Top += Dy;
  R.Bottom += Dy;
}

// Scales about the origin, not the centre: {1,1,3,3} by 2 gives {2,2,6,6}. A negative factor swaps
// the sides' order.
void RectScale(TlxRect& R, float Sx, float Sy) {
  R.Left *= Sx;
  R.Right *= Sx;
  R.Top *= Sy;
  R.Bottom *= Sy;
}

// A negative Dx or Dy shrinks the rectangle and can invert it.
void RectInflate(TlxRect& R, float Dx, float Dy) {
  R.Left -= Dx;
  R.Right += Dx;
  R.Top -= Dy;
  R.Bottom += Dy;
}

TlxRect RectUnion(const TlxRect& R1, const TlxRect& R2) {
  return {std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
          std::max(R1.Bottom, R2.Bottom)};
}

// Closed intervals on both axes, unlike RectIntersect, which reports false for rectangles that
// only touch.
bool RectsOverlap(const TlxRect& R1, const TlxRect& R2) {
  return !(R1.Left > R2.Right || R1.Right < R2.Left || R1.Top > R2.Bottom || R1.Bottom < R2.Top);
}

// Example: {0,0,2,2} and {1,1,3,3} give grid values 65535 and 131070 on each axis, hence
// {1,1,2,2}. Touching rectangles produce right == left and fail the strict test.
bool RectIntersect(TlxRect& Dest, const TlxRect& R1, const TlxRect& R2) {
  const int64_t left = std::max(ToFixedPoint(R1.Left), ToFixedPoint(R2.Left));
  const int64_t top = std::max(ToFixedPoint(R1.Top), ToFixedPoint(R2.Top));
  const int64_t right = std::min(ToFixedPoint(R1.Right), ToFixedPoint(R2.Right));
  const int64_t bottom = std::min(ToFixedPoint(R1.Bottom), ToFixedPoint(R2.Bottom));
  if (right <= left || bottom <= top) {
    Dest = {R1.Left, R1.Top, R1.Left, R1.Top};
    return false;
  }
  Dest = {FromFixedPoint(left), FromFixedPoint(top), FromFixedPoint(right), FromFixedPoint(bottom)};
  return true;
}

bool PointInRect(const TlxPoint& P, const TlxRect& R) {
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

// LastIndex is inclusive, so Points must hold LastIndex+1 entries. With -1 the loop never runs and
// the inverted start rectangle comes back, which RectIsEmpty reports as empty.
TlxRect PointsBounds(const TlxPoint* Points, int LastIndex) {
  TlxRect bounds{kBoundsStart, kBoundsStart, -kBoundsStart, -kBoundsStart};
  for (int i = 0; i <= LastIndex; ++i) {
    bounds.Left = std::min(bounds.Left, Points[i].X);
    bounds.Top = std::min(bounds.Top, Points[i].Y);
    bounds.Right = std::max(bounds.Right, Points[i].X);
    bounds.Bottom = std::max(bounds.Bottom, Points[i].Y);
  }
  return bounds;
}

// Swaps coordinates so that Left <= Right and Top <= Bottom.
TlxRect RectNormalize(const TlxRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}

// Moves R to the origin, adds half the size difference truncated toward zero, then adds Bounds'
// corner. Example: a 40x20 R in {10,10,110,60} gets dx 30 and dy 15, giving {40,25,80,45}. A
// difference of 31 or -31 gives 15 or -15.
TlxRect RectCenterIn(TlxRect& R, const TlxRect& Bounds) {
  RectOffset(R, -R.Left, -R.Top);
  const double dx = std::trunc((double{RectWidth(Bounds)} - RectWidth(R)) / 2);
  const double dy = std::trunc((double{RectHeight(Bounds)} - RectHeight(R)) / 2);
  RectOffset(R, static_cast<float>(dx), static_cast<float>(dy));
  RectOffset(R, Bounds.Left, Bounds.Top);
  return R;
}

// ratio is the larger of width/boundsWidth and height/boundsHeight. Example: a 200x100 R in
// 100x100 bounds gives ratios 2 and 1, so R becomes 100x50 and is centred 25 units down. A ratio
// below 1 keeps R's size, so callers can tell from it whether R was shrunk.
float RectFitInto(TlxRect& R, const TlxRect& Bounds) {
  const double boundsWidth = RectWidth(Bounds);
  const double boundsHeight = RectHeight(Bounds);
  // Zero width or zero height in Bounds leaves R untouched and reports 1; a negative product
  // passes this test.
  if (boundsWidth * boundsHeight == 0) return 1;
  const double width = RectWidth(R);
  const double height = RectHeight(R);
  const double widthRatio = width / boundsWidth;
  const double heightRatio = height / boundsHeight;
  const float ratio = static_cast<float>(widthRatio > heightRatio ? widthRatio : heightRatio);
  if (ratio >= 1) {
    R = {0, 0, static_cast<float>(width / ratio), static_cast<float>(height / ratio)};
  } else {
    R = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
  RectCenterIn(R, Bounds);
  return ratio;
}

// The smaller of the two ratios wins, so R's aspect ratio is kept. Example: a 2x1 R in 100x100
// bounds gets scale min(50, 100) = 50, giving 100x50 centred 25 units down. The negated test also
// rejects a NaN width or height.
TlxRect RectFitLargest(const TlxRect& R, const TlxRect& Bounds) {
  const double width = RectWidth(R), height = RectHeight(R);
  if (!(width > 0 && height > 0)) return {Bounds.Left, Bounds.Top, Bounds.Left, Bounds.Top};
  const double scale = std::min(RectWidth(Bounds) / width, RectHeight(Bounds) / height);
  TlxRect fitted{0, 0, static_cast<float>(width * scale), static_cast<float>(height * scale)};
  return RectCenterIn(fitted, Bounds);
}

// Row times column, giving A·B. Because vectors are rows (v·M), v·(A·B) applies A first and then
// B. Each cell sums its three products in double.
TlxMatrix MatrixMultiply(const TlxMatrix& A, const TlxMatrix& B) {
  const auto cell = [](double a1, double a2, double a3, double b1, double b2, double b3) {
    return static_cast<float>(a1 * b1 + a2 * b2 + a3 * b3);
  };
  return {cell(A.M11, A.M12, A.M13, B.M11, B.M21, B.M31),
          cell(A.M11, A.M12, A.M13, B.M12, B.M22, B.M32),
          cell(A.M11, A.M12, A.M13, B.M13, B.M23, B.M33),
          cell(A.M21, A.M22, A.M23, B.M11, B.M21, B.M31),
          cell(A.M21, A.M22, A.M23, B.M12, B.M22, B.M32),
          cell(A.M21, A.M22, A.M23, B.M13, B.M23, B.M33),
          cell(A.M31, A.M32, A.M33, B.M11, B.M21, B.M31),
          cell(A.M31, A.M32, A.M33, B.M12, B.M22, B.M32),
          cell(A.M31, A.M32, A.M33, B.M13, B.M23, B.M33)};
}

namespace {

// The 2x2 determinant a·d − b·c.
double Det2(double a, double b, double c, double d) {
  return a * d - b * c;
}

}  // namespace

// Cofactor expansion along the first row.
float MatrixDeterminant(const TlxMatrix& M) {
  return static_cast<float>(double{M.M11} * Det2(M.M22, M.M23, M.M32, M.M33) -
                            double{M.M12} * Det2(M.M21, M.M23, M.M31, M.M33) +
                            double{M.M13} * Det2(M.M21, M.M22, M.M31, M.M32));
}

// Replaces M by its adjugate, the transposed cofactor matrix. Each cofactor's sign is built into
// its argument order: the second entry is M13·M32 − M12·M33. The copy m is needed because M is
// overwritten while the original entries are still being read.
void MatrixAdjoint(TlxMatrix& M) {
  const auto cofactor = [](double a, double b, double c, double d) {
    return static_cast<float>(Det2(a, b, c, d));
  };
  const TlxMatrix m = M;
  M = {cofactor(m.M22, m.M23, m.M32, m.M33), cofactor(m.M13, m.M12, m.M33, m.M32),
       cofactor(m.M12, m.M13, m.M22, m.M23), cofactor(m.M23, m.M21, m.M33, m.M31),
       cofactor(m.M11, m.M13, m.M31, m.M33), cofactor(m.M13, m.M11, m.M23, m.M21),
       cofactor(m.M21, m.M22, m.M31, m.M32), cofactor(m.M12, m.M11, m.M32, m.M31),
       cofactor(m.M11, m.M12, m.M21, m.M22)};
}

void MatrixScale(TlxMatrix& M, float F) {
  for (float* entry : {&M.M11, &M.M12, &M.M13, &M.M21, &M.M22, &M.M23, &M.M31, &M.M32, &M.M33})
    *entry *= F;
}

// The determinant is taken before MatrixAdjoint overwrites M, and the inverse is the adjugate
// divided by it.
void MatrixInvert(TlxMatrix& M) {
  const float determinant = MatrixDeterminant(M);
  if (std::abs(determinant) < MatrixEpsilon) {
    M = IdentityMatrix;
    return;
  }
  MatrixAdjoint(M);
  MatrixScale(M, 1 / determinant);
}

// For row vectors, (1,0,1) maps to (c, s): the x axis turns toward the y axis by AngleRad, with no
// translation.
TlxMatrix MatrixRotation(float AngleRad) {
  float s, c;
  SinCos(AngleRad, s, c);
  return {c, s, 0, -s, c, 0, 0, 0, 1};
}

TlxVector MakeVector(float X, float Y, float W) {
  return {X, Y, W};
}

TlxVector VectorFromPoint(const TlxPoint& P, float W) {
  return {P.X, P.Y, W};
}

// W weights the translation row: W = 1 applies M31 and M32, and W = 0 transforms a direction only.
// The third column is ignored and the result's W is always 1, so there is no perspective divide.
TlxVector VectorTransform(const TlxVector& V, const TlxMatrix& M) {
  const double x = V.X, y = V.Y, w = V.W;
  return {static_cast<float>(x * M.M11 + y * M.M21 + w * M.M31),
          static_cast<float>(x * M.M12 + y * M.M22 + w * M.M32), 1};
}

TlxVector VectorSubtract(const TlxVector& A, const TlxVector& B) {
  return {A.X - B.X, A.Y - B.Y, 1};
}

namespace {

// The squared length, so VectorNorm also returns the square: (3,4) gives 25, where VectorLength
// gives 5.
double Norm(const TlxVector& V) {
  return double{V.X} * V.X + double{V.Y} * V.Y;
}

}  // namespace

float VectorNorm(const TlxVector& V) {
  return static_cast<float>(Norm(V));
}

float VectorLength(const TlxVector& V) {
  return static_cast<float>(std::sqrt(Norm(V)));
}

float VectorDot(const TlxVector& A, const TlxVector& B) {
  return static_cast<float>(double{A.X} * B.X + double{A.Y} * B.Y);
}

// The z component of the 3D cross product; its sign tells which side of A the vector B lies on.
float VectorCross(const TlxVector& A, const TlxVector& B) {
  return static_cast<float>(double{A.X} * B.Y - double{A.Y} * B.X);
}

float VectorCosAngle(const TlxVector& A, const TlxVector& B) {
  const float lengthA = VectorLength(A);
  const float lengthB = VectorLength(B);
  // A zero-length input yields cosine 0, which VectorAngle turns into -90.
  if (lengthA == 0 || lengthB == 0) return 0;
  // Rounding can push parallel vectors a hair past ±1, where arccos has no answer.
  const double cosine = VectorDot(A, B) / (double{lengthA} * lengthB);
  return static_cast<float>(std::clamp(cosine, -1.0, 1.0));
}

// acos gives the magnitude in 0..180 and the cross product gives the sign. Example: A=(1,0) and
// B=(0,-1) have cross -1, giving +90; B=(0,1) has cross 1, giving -90.
float VectorAngle(const TlxVector& A, const TlxVector& B) {
  const float angle = RadToDeg(static_cast<float>(std::acos(VectorCosAngle(A, B))));
  return VectorCross(A, B) < 0 ? angle : -angle;
}

float DegToRad(float X) {
  return X * DegToRadFactor;
}

float RadToDeg(float X) {
  return X * RadToDegFactor;
}

void SinCos(float AngleRad, float& S, float& C) {
  S = static_cast<float>(std::sin(double{AngleRad}));
  C = static_cast<float>(std::cos(double{AngleRad}));
}

// Examples: 540 gives turns 1 and the result 180; -540 gives turns -1 and -180, which is kept;
// -200 gives turns 0 and -200, which becomes 160; 350 stays 350.
float NormalizeAngle(float A) {
  // A float times a float is exact in double, so the truncated quotient is the exact one.
  const double turns = std::trunc(double{A} * kInv360);
  float result = static_cast<float>(A - turns * 360);
  if (result < -180) result += 360;
  return result;
}

// T outside 0..1 extrapolates past Start or Stop.
float InterpolateValue(float Start, float Stop, float T) {
  return static_cast<float>(Start + (double{Stop} - Start) * T);
}
