/*
 * Tests the float geometry helpers: rectangle edits and tests, point bounds, 3x3 matrices, vectors
 * and angles. Rectangles are Left, Top, Right, Bottom, and functions do not reorder flipped edges
 * unless told to. Matrices are M11..M33 in row order with the translation in the third row, so
 * points transform as row vectors times the matrix. Tables pin down the edge rules: touching
 * rectangles, fixed-point snapping in RectIntersect, truncation when centring, and the ±61440
 * starting extent of PointsBounds.
 */
#include "scene/core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

// Lets gtest print rectangles in failure messages and SCOPED_TRACE; static keeps it local to this
// file.
static std::ostream& operator<<(std::ostream& os, const TlxRect& R) {
  return os << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}

namespace {

// Walks the nine entries as a float array starting at M11, which relies on the fields being laid
// out contiguously in row order. The failing index 0–8 is reported.
void ExpectMatrixNear(const TlxMatrix& Actual, const TlxMatrix& Expected, float Tolerance) {
  const float* a = &Actual.M11;
  const float* e = &Expected.M11;
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(a[i], e[i], Tolerance) << "entry " << i;
}

// Dx and Dy sit in the third row, as the row-vector convention requires.
TlxMatrix Translation(float Dx, float Dy) {
  return {1, 0, 0, 0, 1, 0, Dx, Dy, 1};
}

TlxMatrix Scaling(float Sx, float Sy) {
  return {Sx, 0, 0, 0, Sy, 0, 0, 0, 1};
}

}  // namespace

// Worked: scaling (11, 22, 13, 25) by 2 and −1 gives (22, −22, 26, −25), with Top and Bottom
// sign-flipped but not swapped. Inflating by 1 and 2 then gives (21, −24, 27, −23), whose height
// is 1.
TEST(RectFunctions, OffsetScaleAndInflateMoveTheRightEdges) {
  TlxRect r = MakeRect(1, 2, 3, 5);
  RectOffset(r, 10, 20);
  EXPECT_EQ(r, MakeRect(11, 22, 13, 25));
  RectScale(r, 2, -1);
  EXPECT_EQ(r, MakeRect(22, -22, 26, -25));
  RectInflate(r, 1, 2);
  EXPECT_EQ(r, MakeRect(21, -24, 27, -23));
  EXPECT_EQ(RectWidth(r), 6);
  EXPECT_EQ(RectHeight(r), 1);
}

// Empty means Right ≤ Left or Bottom ≤ Top, so inverted rectangles count as empty too.
TEST(RectFunctions, EmptyWhenWidthOrHeightIsNotPositive) {
  EXPECT_FALSE(RectIsEmpty(MakeRect(0, 0, 1, 1)));
  EXPECT_TRUE(RectIsEmpty(MakeRect(0, 0, 0, 1)));
  EXPECT_TRUE(RectIsEmpty(MakeRect(0, 0, 1, 0)));
  EXPECT_TRUE(RectIsEmpty(MakeRect(5, 0, 1, 1)));
  EXPECT_TRUE(RectIsEmpty(MakeRect(0, 5, 1, 1)));
}

// Takes the minimum of the Lefts and Tops and the maximum of the Rights and Bottoms. Worked,
// second case: min(10, 5) = 5 and max(0, 6) = 6.
TEST(RectFunctions, UnionTakesExtremesWithoutNormalising) {
  EXPECT_EQ(RectUnion(MakeRect(0, 0, 10, 10), MakeRect(-5, 5, 20, 8)), MakeRect(-5, 0, 20, 10));
  // A flipped rectangle contributes its Left as a minimum even though it is its larger edge.
  EXPECT_EQ(RectUnion(MakeRect(10, 10, 0, 0), MakeRect(5, 5, 6, 6)), MakeRect(5, 5, 6, 6));
}

TEST(RectFunctions, NormalizeOrdersTheEdges) {
  EXPECT_EQ(RectNormalize(MakeRect(10, 8, 2, 3)), MakeRect(2, 3, 10, 8));
  EXPECT_EQ(RectNormalize(MakeRect(1, 2, 3, 4)), MakeRect(1, 2, 3, 4));
}

// Points on any edge count as inside, while a hundredth beyond an edge does not.
TEST(PointInRect, IncludesAllFourEdges) {
  const TlxRect r = MakeRect(0, 0, 10, 5);
  struct Case {
    TlxPoint p;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true},       {{10, 5}, true},      {{5, 2.5f}, true},
                        {{-0.01f, 2}, false}, {{10.01f, 2}, false}, {{5, -0.01f}, false},
                        {{5, 5.01f}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PointInRect(c.p, r), c.inside) << c.p.X << "," << c.p.Y;
}

// intersection is the Dest expected from RectIntersect even when it returns false.
struct RectPairCase {
  TlxRect r1, r2;
  bool overlap;
  bool intersects;
  TlxRect intersection;
};

// RectsOverlap accepts a shared edge, while RectIntersect needs positive area. When RectIntersect
// returns false, Dest collapses to a zero-size rectangle at R1's Left, Top.
TEST(RectIntersect, UsesTheUsualRuleWhileOverlapCountsTouching) {
  const RectPairCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true, true, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, true, true, {2, 3, 4, 5}},
      // Touching edges overlap but do not intersect; Dest collapses onto R1's top-left.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true, false, {0, 0, 0, 0}},
      {{1, 2, 10, 10}, {1, 10, 5, 20}, true, false, {1, 2, 1, 2}},
      {{1, 2, 10, 10}, {11, 2, 20, 10}, false, false, {1, 2, 1, 2}},
      {{1, 2, 10, 10}, {1, -8, 10, 1}, false, false, {1, 2, 1, 2}},
      // Well past the ±32767 that a 32-bit fixed-point grid could hold.
      {{40000, 40000, 50000, 50000},
       {45000, -45000, 60000, 45000},
       true,
       true,
       {45000, 40000, 50000, 45000}},
  };
  for (const RectPairCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r1 << " and " << c.r2);
    EXPECT_EQ(RectsOverlap(c.r1, c.r2), c.overlap);
    // Starting at −1 shows that RectIntersect writes Dest in every case, the false ones included.
    TlxRect dest{-1, -1, -1, -1};
    EXPECT_EQ(RectIntersect(dest, c.r1, c.r2), c.intersects);
    EXPECT_EQ(dest, c.intersection);
  }
}

// Results are rounded to steps of 1/65535. An overlap of a quarter step rounds to nothing, and the
// operands' 0.25 and 3.75 come back only near their values.
TEST(RectIntersect, SnapsToTheFixedPointGrid) {
  constexpr float kGrid = 1.0f / 65535;
  TlxRect dest;
  // An overlap thinner than half a grid step rounds away.
  EXPECT_FALSE(RectIntersect(dest, MakeRect(0, 0, 1, 1), MakeRect(1 - kGrid / 4, 0, 2, 1)));
  // A quarter is not on the grid: it comes back as the nearest grid value.
  ASSERT_TRUE(RectIntersect(dest, MakeRect(0.25f, 0, 10, 10), MakeRect(0, 0.5f, 3.75f, 10)));
  // The inequality proves snapping happened, and the tolerance bounds the error to one step.
  // Bottom's 10 is exactly on the grid.
  EXPECT_NE(dest.Left, 0.25f);
  EXPECT_NEAR(dest.Left, 0.25f, kGrid);
  EXPECT_NEAR(dest.Top, 0.5f, kGrid);
  EXPECT_NEAR(dest.Right, 3.75f, kGrid);
  EXPECT_EQ(dest.Bottom, 10);
}

// The second argument is the last index, not a count. Index 2 covers the first three points and
// skips {100, 100}; index 0 gives a point-sized rectangle.
TEST(PointsBounds, CoversPointsUpToLastIndex) {
  const TlxPoint points[] = {{3, 4}, {-2, 7}, {5, -1}, {100, 100}};
  EXPECT_EQ(PointsBounds(points, 2), MakeRect(-2, -1, 5, 7));
  EXPECT_EQ(PointsBounds(points, 0), MakeRect(3, 4, 3, 4));
}

// With last index −1 no point is read, so a null array is allowed and the start value comes back.
// A point beyond it only moves the edge it passes: x = 70000 raises Right while Left stays 61440.
TEST(PointsBounds, StartsFromTheInverted61440Extent) {
  EXPECT_EQ(PointsBounds(nullptr, -1), MakeRect(61440, 61440, -61440, -61440));
  const TlxPoint far[] = {{70000, -70000}};
  EXPECT_EQ(PointsBounds(far, 0), MakeRect(61440, -70000, 70000, -61440));
}

// Keeps r's size and offsets it by the truncated half of the size difference, plus the bounds'
// origin. It updates r in place and returns it. Worked: 3 in 10 gives Trunc(3.5) = 3; with bounds
// at 0.5 that becomes 3.5.
TEST(RectCenterIn, KeepsSizeAndSnapsOffsetTowardZero) {
  struct Case {
    TlxRect r, bounds, expected;
  };
  const Case cases[] = {
      {{7, 7, 10, 10}, {0, 0, 10, 10}, {3, 3, 6, 6}},  // Trunc(3.5) = 3
      {{0, 0, 3, 3}, {0.5f, 0.25f, 10.5f, 10.25f}, {3.5f, 3.25f, 6.5f, 6.25f}},
      {{0, 0, 15, 15}, {0, 0, 10, 10}, {-2, -2, 13, 13}},  // Trunc(-2.5) = -2
      {{-4, -4, 0.5f, 1}, {100, 200, 110, 210}, {102, 202, 106.5f, 207}},
  };
  for (const Case& c : cases) {
    TlxRect r = c.r;
    EXPECT_EQ(RectCenterIn(r, c.bounds), c.expected) << c.r;
    EXPECT_EQ(r, c.expected) << c.r;
  }
}

// The ratio is the larger of width and height ratios, and r is shrunk by it only when above 1,
// then centred in bounds with truncation. Worked: 100x50 into 50x50 gives ratio 2, size 50x25, and
// top offset Trunc(12.5) = 12. A ratio below 1 is returned unapplied. Zero-area bounds give 1 and
// leave r alone.
TEST(RectFitInto, ShrinksLargerRectsAndCentresWithoutEnlarging) {
  struct Case {
    TlxRect r, bounds;
    float ratio;
    TlxRect expected;
  };
  const Case cases[] = {
      // Larger: scaled down by the larger ratio, the short side centred with Trunc(12.5).
      {{0, 0, 100, 50}, {0, 0, 50, 50}, 2, {0, 12, 50, 37}},
      // Smaller: keeps its size; the ratio below 1 is still returned.
      {{0, 0, 100, 50}, {0, 0, 200, 200}, 0.5f, {50, 75, 150, 125}},
      // R's own position is dropped; offset bounds are honoured.
      {{5, 5, 105, 55}, {10, 20, 60, 70}, 2, {10, 32, 60, 57}},
      {{0, 0, 30, 90}, {0, 0, 60, 60}, 1.5f, {20, 0, 40, 60}},
      // Bounds without area leave R as it is.
      {{3, 4, 103, 54}, {0, 0, 0, 50}, 1, {3, 4, 103, 54}},
      {{3, 4, 103, 54}, {0, 0, 50, 0}, 1, {3, 4, 103, 54}},
  };
  for (const Case& c : cases) {
    TlxRect r = c.r;
    EXPECT_FLOAT_EQ(RectFitInto(r, c.bounds), c.ratio) << c.r << " into " << c.bounds;
    EXPECT_EQ(r, c.expected) << c.r << " into " << c.bounds;
  }
}

TEST(MatrixMultiply, ComposesLeftToRightForRowVectors) {
  // Translate first, then scale: (1, 1) -> (11, 21) -> (22, 63).
  const TlxMatrix m = MatrixMultiply(Translation(10, 20), Scaling(2, 3));
  const TlxVector v = VectorTransform(MakeVector(1, 1, 1), m);
  EXPECT_EQ(v, MakeVector(22, 63, 1));
  // Identity must leave m unchanged on either side.
  EXPECT_EQ(MatrixMultiply(m, IdentityMatrix), m);
  EXPECT_EQ(MatrixMultiply(IdentityMatrix, m), m);
}

// The adjoint times m equals det × I. MatrixScale multiplies every entry, so scaling the adjoint
// by 2 doubles that diagonal.
TEST(MatrixAdjoint, TimesTheMatrixGivesDeterminantTimesIdentity) {
  const TlxMatrix m{2, -1, 3, 0, 4, 5, 1, -2, 6};
  const float det = MatrixDeterminant(m);
  EXPECT_EQ(det, 2 * (24 + 10) + 1 * (0 - 5) + 3 * (0 - 4));
  TlxMatrix adj = m;
  MatrixAdjoint(adj);
  EXPECT_EQ(MatrixMultiply(adj, m), (TlxMatrix{det, 0, 0, 0, det, 0, 0, 0, det}));
  MatrixScale(adj, 2);
  EXPECT_EQ(MatrixMultiply(adj, m), (TlxMatrix{2 * det, 0, 0, 0, 2 * det, 0, 0, 0, 2 * det}));
}

// Inverts in place. The product with the original must be the identity, and a point sent through
// both must come back to (3, 7).
TEST(MatrixInvert, UndoesAnAffineTransform) {
  const TlxMatrix m =
      MatrixMultiply(MatrixMultiply(Scaling(2, 0.5f), MatrixRotation(0.7f)), Translation(30, -4));
  TlxMatrix inverse = m;
  MatrixInvert(inverse);
  ExpectMatrixNear(MatrixMultiply(m, inverse), IdentityMatrix, 1e-5f);
  const TlxVector p = VectorTransform(VectorTransform(MakeVector(3, 7, 1), m), inverse);
  EXPECT_NEAR(p.X, 3, 1e-4);
  EXPECT_NEAR(p.Y, 7, 1e-4);
}

// A determinant smaller than MatrixInvert's epsilon replaces the matrix with identity. These cases
// place that epsilon between about 1e−42 and 1e−30.
TEST(MatrixInvert, GivesIdentityOnlyBelowMatrixEpsilon) {
  TlxMatrix singular{1, 2, 0, 2, 4, 0, 5, 6, 1};
  MatrixInvert(singular);
  EXPECT_EQ(singular, IdentityMatrix);

  TlxMatrix tiny = Scaling(1e-21f, 1e-21f);  // determinant ~1e-42, a denormal below epsilon
  MatrixInvert(tiny);
  EXPECT_EQ(tiny, IdentityMatrix);

  TlxMatrix small = Scaling(1e-15f, 1e-15f);  // determinant ~1e-30 still inverts
  MatrixInvert(small);
  EXPECT_NEAR(small.M11, 1e15f, 1e9f);
  EXPECT_NEAR(small.M22, 1e15f, 1e9f);
}

// M11 = cos, M12 = sin and M21 = −sin turn the row vector (1, 0) into (cos, sin), which is (0, 1)
// at π/2.
TEST(MatrixRotation, TurnsTheXAxisTowardsTheYAxis) {
  const TlxVector v = VectorTransform(MakeVector(1, 0, 1), MatrixRotation(std::numbers::pi / 2));
  EXPECT_NEAR(v.X, 0, 1e-6);
  EXPECT_NEAR(v.Y, 1, 1e-6);
  const TlxMatrix r = MatrixRotation(0.5f);
  EXPECT_FLOAT_EQ(r.M11, std::cos(0.5f));
  EXPECT_FLOAT_EQ(r.M12, std::sin(0.5f));
  EXPECT_FLOAT_EQ(r.M21, -std::sin(0.5f));
  EXPECT_EQ(r.M33, 1);
}

// Worked: x = 1·2 + 1·0 + 1·4 = 6 and y = 1·0 + 1·3 + 1·5 = 8. The third column (7, 8, 9) is
// unused and the result's W is 1. With W = 2 the translation doubles: 2 + 8 = 10 and 3 + 10 = 13.
TEST(VectorTransform, IgnoresTheThirdColumnAndResetsW) {
  const TlxMatrix m{2, 0, 7, 0, 3, 8, 4, 5, 9};
  EXPECT_EQ(VectorTransform(MakeVector(1, 1, 1), m), MakeVector(6, 8, 1));
  // W scales the translation row.
  EXPECT_EQ(VectorTransform(MakeVector(1, 1, 0), m), MakeVector(2, 3, 1));
  EXPECT_EQ(VectorTransform(VectorFromPoint(MakePoint(1, 1), 2), m), MakeVector(10, 13, 1));
}

// All of these ignore W. Worked: Norm is the squared length, 25. Dot is −6 + 20 = 14. Cross is the
// 2D z term, 3·5 − 4·(−2) = 23. Subtract gives W 1, not 7 − 1.
TEST(VectorFunctions, NormLengthDotCrossAndSubtract) {
  const TlxVector a = MakeVector(3, 4, 1);
  const TlxVector b = MakeVector(-2, 5, 7);
  EXPECT_EQ(VectorNorm(a), 25);
  EXPECT_EQ(VectorLength(a), 5);
  EXPECT_EQ(VectorDot(a, b), 14);
  EXPECT_EQ(VectorCross(a, b), 23);
  EXPECT_EQ(VectorSubtract(b, a), MakeVector(-5, 1, 1));
}

// A zero-length vector on either side gives 0 instead of a division by zero.
TEST(VectorCosAngle, IsZeroForAZeroLengthVector) {
  EXPECT_EQ(VectorCosAngle(MakeVector(0, 0, 1), MakeVector(1, 1, 1)), 0);
  EXPECT_EQ(VectorCosAngle(MakeVector(1, 1, 1), MakeVector(0, 0, 1)), 0);
  EXPECT_FLOAT_EQ(VectorCosAngle(MakeVector(1, 0, 1), MakeVector(1, 1, 1)), std::sqrt(0.5f));
}

// Measured from (1, 0) with Y pointing down, so (0, −1), which points up the screen, is +90. The
// opposite direction reports −180, not 180.
TEST(VectorAngle, IsPositiveCounterClockwiseOnAYDownScreen) {
  struct Case {
    TlxVector b;
    float degrees;
  };
  const Case cases[] = {{{0, -1, 1}, 90},   {{0, 1, 1}, -90},   {{1, -1, 1}, 45},
                        {{-1, 1, 1}, -135}, {{-1, 0, 1}, -180}, {{2, 0, 1}, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(VectorAngle(MakeVector(1, 0, 1), c.b), c.degrees, 1e-4) << c.b.X << "," << c.b.Y;
}

TEST(VectorAngle, IsZeroNotNaNForParallelVectorsWithRoundingError) {
  // For this pair the rounded cosine lands just above 1.
  const TlxVector a = MakeVector(0.1f, 0.6f, 1);
  // Both calls are checked: the cosine must not exceed 1, and the angle must come out near 0
  // rather than NaN.
  const TlxVector b = MakeVector(a.X * 3, a.Y * 3, 1);
  EXPECT_LE(VectorCosAngle(a, b), 1);
  EXPECT_NEAR(VectorAngle(a, b), 0, 1e-4);
}

// The conversion factors are compared exactly at 1. InterpolateValue does not clamp t: 10 + 10 ×
// 1.5 = 25.
TEST(Angles, DegreeRadianFactorsAndInterpolation) {
  EXPECT_FLOAT_EQ(DegToRad(180), std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(RadToDeg(std::numbers::pi_v<float>), 180);
  EXPECT_EQ(DegToRad(1), 0.017453292f);
  EXPECT_EQ(RadToDeg(1), 57.29578f);
  float s, c;
  SinCos(std::numbers::pi_v<float> / 6, s, c);
  EXPECT_FLOAT_EQ(s, 0.5f);
  EXPECT_FLOAT_EQ(c, std::sqrt(3.0f) / 2);
  EXPECT_EQ(InterpolateValue(10, 20, 0.25f), 12.5f);
  EXPECT_EQ(InterpolateValue(10, 20, 1.5f), 25);
  EXPECT_EQ(InterpolateValue(10, -10, 0.5f), 0);
}

// Results fall in [−180, 360), so 360 maps to 0 while −180 stays. Worked: −270 + 360 = 90, 725 −
// 720 = 5, −725 + 720 = −5, and −540 and −900 both end at −180.
TEST(NormalizeAngle, MapsIntoMinus180To360) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{270, 270}, {-270, 90}, {725, 5},     {180, 180},     {359.5f, 359.5f},
                        {360, 0},   {-360, 0},  {-180, -180}, {-181, 179},    {-540, -180},
                        {1080, 0},  {-725, -5}, {0, 0},       {45.5f, 45.5f}, {-900, -180}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(NormalizeAngle(c.in), c.out) << c.in;
}
