/*
 * Checks Ease, which maps a time within a duration to the eased progress of one interpolation
 * curve in its In, Out or InOut form. A parameterised suite runs every pair of curve and form
 * through shared properties: ends at 0 and 1, dependence only on the ratio of time to duration,
 * zero for durations of zero and below, Out as In mirrored and InOut point-symmetric. Plain tests
 * then pin the InOut halves, a table of known values and the Elastic overshoot.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/objects/easing.h"

namespace {

struct CurveCase {
  TlxInterpolationType Interpolation;
  TlxAnimationType Type;
};

std::vector<CurveCase> AllCurves() {
  std::vector<CurveCase> cases;
  // Walks both enums from their first to their last named value, so each must be contiguous.
  for (int i = lxInterpolationLinear; i <= lxInterpolationBounce; ++i)
    for (int t = lxAnimationIn; t <= lxAnimationInOut; ++t)
      cases.push_back({TlxInterpolationType(i), TlxAnimationType(t)});
  return cases;
}

std::string CurveName(const testing::TestParamInfo<CurveCase>& Info) {
  // Test names join the curve's and the form's enum names with an underscore.
  return std::string(EnumTypeInfo<TlxInterpolationType>().NameOf(Info.param.Interpolation)) + "_" +
         std::string(EnumTypeInfo<TlxAnimationType>().NameOf(Info.param.Type));
}

float At(const CurveCase& C, float U, float Duration = 2) {
  // U is progress from 0 to 1, turned into a time within Duration, 2 s by default.
  return Ease(C.Interpolation, C.Type, U * Duration, Duration);
}

class EveryCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EveryCurve, StartsAtZeroAndEndsAtOne) {
  EXPECT_NEAR(At(GetParam(), 0), 0, 1e-6);
  EXPECT_NEAR(At(GetParam(), 1), 1, 1e-6);
  // The same whatever the duration: the curves depend on the progress alone.
  EXPECT_NEAR(At(GetParam(), 1, 0.3f), 1, 1e-6);
  EXPECT_NEAR(At(GetParam(), 0.3f, 0.3f), At(GetParam(), 0.3f, 7), 1e-5);
}

TEST_P(EveryCurve, IsZeroWithoutADuration) {
  EXPECT_EQ(Ease(GetParam().Interpolation, GetParam().Type, 0.5f, 0), 0);
  EXPECT_EQ(Ease(GetParam().Interpolation, GetParam().Type, 0.5f, -1), 0);
}

TEST_P(EveryCurve, OutIsInMirroredAndInOutIsPointSymmetric) {
  const CurveCase in{GetParam().Interpolation, lxAnimationIn};
  const CurveCase out{GetParam().Interpolation, lxAnimationOut};
  const CurveCase inOut{GetParam().Interpolation, lxAnimationInOut};
  for (float u : {0.05f, 0.2f, 0.33f, 0.5f, 0.61f, 0.8f, 0.97f}) {
    SCOPED_TRACE(u);
    // Out at u is one minus In at 1 − u; InOut values at u and 1 − u sum to 1.
    EXPECT_NEAR(At(out, u), 1 - At(in, 1 - u), 1e-5);
    EXPECT_NEAR(At(inOut, u) + At(inOut, 1 - u), 1, 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, testing::ValuesIn(AllCurves()), CurveName);

// Curves whose InOut variant is the In curve squeezed into the first half (Elastic and Back
// have their own InOut parameters).
TEST(Easing, InOutIsTheInCurveOnTheFirstHalf) {
  for (TlxInterpolationType i :
       {lxInterpolationLinear, lxInterpolationQuadratic, lxInterpolationCubic,
        lxInterpolationQuartic, lxInterpolationQuintic, lxInterpolationSinusoidal,
        lxInterpolationExponential, lxInterpolationCircular, lxInterpolationBounce}) {
    for (float u : {0.1f, 0.25f, 0.4f}) {
      SCOPED_TRACE(std::string(EnumTypeInfo<TlxInterpolationType>().NameOf(i)));
      // For u below one half InOut(u) = In(2u)/2; e.g. Cubic at 0.25 is 0.5³/2 = 0.0625.
      EXPECT_NEAR(Ease(i, lxAnimationInOut, u, 1), Ease(i, lxAnimationIn, 2 * u, 1) / 2, 1e-6);
    }
  }
}

TEST(Easing, KnownValues) {
  // The values fit the usual forms: Sinusoidal Out at 1/3 is sin(π/6) = 0.5, Exponential In at 0.9
  // is 2^(10·(0.9 − 1)) = 0.5, Circular In at 0.6 is 1 − √(1 − 0.36) = 0.2, and Bounce In at one
  // half is 1 − 0.765625.
  const struct {
    TlxInterpolationType Interpolation;
    TlxAnimationType Type;
    float U;
    float Expected;
  } cases[] = {
      {lxInterpolationLinear, lxAnimationOut, 0.3f, 0.3f},
      {lxInterpolationQuadratic, lxAnimationIn, 0.5f, 0.25f},
      {lxInterpolationQuadratic, lxAnimationOut, 0.5f, 0.75f},
      {lxInterpolationCubic, lxAnimationInOut, 0.25f, 0.0625f},
      {lxInterpolationQuintic, lxAnimationIn, 0.5f, 0.03125f},
      {lxInterpolationSinusoidal, lxAnimationOut, 1.0f / 3, 0.5f},
      {lxInterpolationExponential, lxAnimationIn, 0.9f, 0.5f},
      {lxInterpolationCircular, lxAnimationIn, 0.6f, 0.2f},
      // Back undershoots: u²(2.70158u − 1.70158) at one half.
      {lxInterpolationBack, lxAnimationIn, 0.5f, -0.0876975f},
      // Bounce Out at one half lies on the second arc: 7.5625·(1/22)² + 0.75.
      {lxInterpolationBounce, lxAnimationOut, 0.5f, 0.765625f},
      {lxInterpolationBounce, lxAnimationIn, 0.5f, 0.234375f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumTypeInfo<TlxInterpolationType>().NameOf(c.Interpolation)));
    EXPECT_NEAR(Ease(c.Interpolation, c.Type, c.U, 1), c.Expected, 1e-5);
  }
}

TEST(Easing, ElasticOvershootsAndSettles) {
  float highest = 0;
  // Samples the Out curve in steps of 0.01, both ends left out, for its highest value.
  for (int k = 1; k < 100; ++k)
    highest = std::max(highest, Ease(lxInterpolationElastic, lxAnimationOut, k / 100.0f, 1));
  EXPECT_GT(highest, 1.2f);
  // By 0.99 the oscillation has settled to within 0.01 of 1.
  EXPECT_NEAR(Ease(lxInterpolationElastic, lxAnimationOut, 0.99f, 1), 1, 0.01);
}

}  // namespace
