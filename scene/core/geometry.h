#pragma once
// Geometry value types of the scene library and the free functions that compute on them.
// All coordinates are 32-bit floats; results are stored as single precision.

#include <cstdint>
#include <vector>

struct TlxPoint {
  float X = 0, Y = 0;
  friend bool operator==(const TlxPoint&, const TlxPoint&) = default;
};

struct TlxRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TlxRect&, const TlxRect&) = default;
};

using TlxPolygon = std::vector<TlxPoint>;

struct TlxVector {
  float X = 0, Y = 0, W = 0;
  friend bool operator==(const TlxVector&, const TlxVector&) = default;
};

// Row-major 3x3 matrix used with row vectors; M31, M32 hold the translation.
struct TlxMatrix {
  float M11 = 0, M12 = 0, M13 = 0;
  float M21 = 0, M22 = 0, M23 = 0;
  float M31 = 0, M32 = 0, M33 = 0;
  friend bool operator==(const TlxMatrix&, const TlxMatrix&) = default;
};

inline constexpr TlxMatrix IdentityMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
// Separates closed sub-polygons in a flattened path.
inline constexpr TlxPoint PolygonCloseMarker{65535, 65535};
// The single closest to 1e-40 (a denormal): determinants below it count as zero.
inline constexpr float MatrixEpsilon = 1e-40f;

inline constexpr float DegToRadFactor = 0.017453292f;
inline constexpr float RadToDegFactor = 57.29578f;

TlxPoint MakePoint(float X, float Y);
TlxRect MakeRect(float Left, float Top, float Right, float Bottom);
float RectWidth(const TlxRect& R);
float RectHeight(const TlxRect& R);
bool RectIsEmpty(const TlxRect& R);
void RectOffset(TlxRect& R, float Dx, float Dy);
void RectScale(TlxRect& R, float Sx, float Sy);
void RectInflate(TlxRect& R, float Dx, float Dy);
TlxRect RectUnion(const TlxRect& R1, const TlxRect& R2);
// Rectangles that only touch overlap.
bool RectsOverlap(const TlxRect& R1, const TlxRect& R2);
// Intersection on a 1/65535 fixed-point grid; false and Dest = the point (R1.Left, R1.Top)
// when the overlap has no positive width and height.
bool RectIntersect(TlxRect& Dest, const TlxRect& R1, const TlxRect& R2);
bool PointInRect(const TlxPoint& P, const TlxRect& R);
// Bounds of Points[0..LastIndex], growing from (61440, 61440, -61440, -61440).
TlxRect PointsBounds(const TlxPoint* Points, int LastIndex);
TlxRect RectNormalize(const TlxRect& R);
// Centres R in Bounds, snapping the offset to whole units; returns the moved R.
TlxRect RectCenterIn(TlxRect& R, const TlxRect& Bounds);
// Shrinks R (never enlarges) to fit Bounds and centres it; returns the ratio.
float RectFitInto(TlxRect& R, const TlxRect& Bounds);
// R scaled up or down to the largest rectangle of its aspect ratio inside Bounds, centred on
// whole units. An R without area gives the empty rectangle at Bounds' top-left corner.
TlxRect RectFitLargest(const TlxRect& R, const TlxRect& Bounds);

TlxMatrix MatrixMultiply(const TlxMatrix& A, const TlxMatrix& B);
float MatrixDeterminant(const TlxMatrix& M);
void MatrixAdjoint(TlxMatrix& M);
void MatrixScale(TlxMatrix& M, float F);
// A singular matrix becomes the identity.
void MatrixInvert(TlxMatrix& M);
TlxMatrix MatrixRotation(float AngleRad);

TlxVector MakeVector(float X, float Y, float W);
TlxVector VectorFromPoint(const TlxPoint& P, float W = 1);
TlxVector VectorTransform(const TlxVector& V, const TlxMatrix& M);
TlxVector VectorSubtract(const TlxVector& A, const TlxVector& B);
float VectorNorm(const TlxVector& V);
float VectorLength(const TlxVector& V);
float VectorDot(const TlxVector& A, const TlxVector& B);
float VectorCross(const TlxVector& A, const TlxVector& B);
float VectorCosAngle(const TlxVector& A, const TlxVector& B);
// Degrees from A to B, positive when B lies clockwise of A with y up (counter-clockwise
// on a y-down screen).
float VectorAngle(const TlxVector& A, const TlxVector& B);

float DegToRad(float X);
float RadToDeg(float X);
void SinCos(float AngleRad, float& S, float& C);
// Degrees into [-180, 360).
float NormalizeAngle(float A);
float InterpolateValue(float Start, float Stop, float T);
