/*
 * Turns an animation's elapsed time into eased progress through a table with one row per
 * interpolation kind, each row holding that kind's In, Out and InOut function. Ease divides Time
 * by Duration to get u, then calls the function that the animation type picks from the row. Each
 * InOut curve is either written out or built by HalfAndHalf from the row's own In and Out,
 * squeezed into the two halves of the time. The enum descriptions list the names in declaration
 * order, and the table follows that same order.
 */
#include "scene/objects/easing.h"

#include <cmath>
#include <numbers>

template <>
const TEnumInfo& EnumTypeInfo<TlxAnimationType>() {
  static const TEnumInfo info{"TlxAnimationType",
                              {"lxAnimationIn", "lxAnimationOut", "lxAnimationInOut"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxInterpolationType>() {
  static const TEnumInfo info{
      "TlxInterpolationType",
      {"lxInterpolationLinear", "lxInterpolationQuadratic", "lxInterpolationCubic",
       "lxInterpolationQuartic", "lxInterpolationQuintic", "lxInterpolationSinusoidal",
       "lxInterpolationExponential", "lxInterpolationCircular", "lxInterpolationElastic",
       "lxInterpolationBack", "lxInterpolationBounce"}};
  return info;
}

namespace {

using std::numbers::pi;

// Each equation is written for the progress u = time / duration, begin 0 and change 1.
// The elastic period is a fraction of the duration, so it too depends on u alone.
struct TCurve {
  double (*In)(double U);
  double (*Out)(double U);
  double (*InOut)(double U);
};

// The eased-in half of an InOut curve for v = 2u below 1, and the eased-out half above.
template <double (*In)(double), double (*Out)(double)>
double HalfAndHalf(double U) {
  // At U = 0.25, In runs at 0.5 and is halved, so quadratic gives 0.125; at U = 0.75 the result is
  // 0.5 + PowerOut<2>(0.5)/2 = 0.875.
  return U < 0.5 ? In(2 * U) / 2 : Out(2 * U - 1) / 2 + 0.5;
}

double Linear(double U) {
  return U;
}

template <int N>
double PowerIn(double U) {
  return std::pow(U, N);
}

template <int N>
double PowerOut(double U) {
  return 1 - std::pow(1 - U, N);
}

double SineIn(double U) {
  return 1 - std::cos(U * pi / 2);
}
double SineOut(double U) {
  return std::sin(U * pi / 2);
}
double SineInOut(double U) {
  return -(std::cos(pi * U) - 1) / 2;
}

double ExpoIn(double U) {
  // Left unpinned, exp2(10·(0 − 1)) would give 2^-10 at the start instead of 0.
  return U == 0 ? 0 : std::exp2(10 * (U - 1));
}
double ExpoOut(double U) {
  // Likewise 1 − 2^-10 would fall short of 1 at the end.
  return U == 1 ? 1 : 1 - std::exp2(-10 * U);
}
double ExpoInOut(double U) {
  if (U == 0) return 0;
  if (U == 1) return 1;
  return HalfAndHalf<ExpoIn, ExpoOut>(U);
}

double CircIn(double U) {
  return 1 - std::sqrt(1 - U * U);
}
double CircOut(double U) {
  return std::sqrt(1 - (U - 1) * (U - 1));
}

// Amplitude 1, period 0.3 of the duration (0.45 for InOut), phase a quarter period.
constexpr double ElasticPeriod = 0.3;
constexpr double ElasticInOutPeriod = 0.45;

double ElasticIn(double U) {
  if (U == 0) return 0;
  if (U == 1) return 1;
  const double p = ElasticPeriod, s = p / 4;
  // With the phase a quarter period, the sine is −1 at U = 1, so the curve ends at 1; the factor
  // 2^(10(U−1)) keeps the early swings small.
  return -std::exp2(10 * (U - 1)) * std::sin(((U - 1) - s) * 2 * pi / p);
}
double ElasticOut(double U) {
  if (U == 0) return 0;
  if (U == 1) return 1;
  const double p = ElasticPeriod, s = p / 4;
  return std::exp2(-10 * U) * std::sin((U - s) * 2 * pi / p) + 1;
}
double ElasticInOut(double U) {
  if (U == 0) return 0;
  if (U == 1) return 1;
  const double p = ElasticInOutPeriod, s = p / 4;
  const double w = 2 * U - 1;
  const double wave = std::sin((w - s) * 2 * pi / p);
  // w runs from −1 to 1 over the duration: below 0 the swings grow towards the middle, and above
  // it they die away around 1.
  return w < 0 ? -0.5 * std::exp2(10 * w) * wave : 0.5 * std::exp2(-10 * w) * wave + 1;
}

// Back dips below 0 first: BackIn(0.5) = 0.25·(2.70158·0.5 − 1.70158) ≈ −0.0877.
constexpr double BackOvershoot = 1.70158;

double BackIn(double U) {
  const double s = BackOvershoot;
  return U * U * ((s + 1) * U - s);
}
double BackOut(double U) {
  const double s = BackOvershoot, w = U - 1;
  return w * w * ((s + 1) * w + s) + 1;
}
double BackInOut(double U) {
  // InOut scales the overshoot by 1.525; in the second half w = v − 2 runs from −1 to 0, so at v =
  // 2 the result is (0 + 2)/2 = 1.
  const double s = BackOvershoot * 1.525, v = 2 * U;
  if (v < 1) return v * v * ((s + 1) * v - s) / 2;
  const double w = v - 2;
  return (w * w * ((s + 1) * w + s) + 2) / 2;
}

double BounceOut(double U) {
  constexpr double k = 7.5625, d = 2.75;
  // Four parabolas meet at 1/d, 2/d and 2.5/d; at U = 1 the last gives 7.5625·(0.125/2.75)² +
  // 0.984375 = 1.
  if (U < 1 / d) return k * U * U;
  if (U < 2 / d) return k * (U - 1.5 / d) * (U - 1.5 / d) + 0.75;
  if (U < 2.5 / d) return k * (U - 2.25 / d) * (U - 2.25 / d) + 0.9375;
  return k * (U - 2.625 / d) * (U - 2.625 / d) + 0.984375;
}
double BounceIn(double U) {
  // Bounce In mirrors Out in both time and value.
  return 1 - BounceOut(1 - U);
}

// In the order of TlxInterpolationType.
constexpr TCurve Curves[] = {
    {Linear, Linear, Linear},
    {PowerIn<2>, PowerOut<2>, HalfAndHalf<PowerIn<2>, PowerOut<2>>},
    {PowerIn<3>, PowerOut<3>, HalfAndHalf<PowerIn<3>, PowerOut<3>>},
    {PowerIn<4>, PowerOut<4>, HalfAndHalf<PowerIn<4>, PowerOut<4>>},
    {PowerIn<5>, PowerOut<5>, HalfAndHalf<PowerIn<5>, PowerOut<5>>},
    {SineIn, SineOut, SineInOut},
    {ExpoIn, ExpoOut, ExpoInOut},
    {CircIn, CircOut, HalfAndHalf<CircIn, CircOut>},
    {ElasticIn, ElasticOut, ElasticInOut},
    {BackIn, BackOut, BackInOut},
    {BounceIn, BounceOut, HalfAndHalf<BounceIn, BounceOut>},
};

}  // namespace

float Ease(TlxInterpolationType Interpolation, TlxAnimationType Type, float Time, float Duration) {
  // The negated test sends NaN durations to 0 along with zero and negative ones, before any
  // division.
  if (!(Duration > 0)) return 0;
  const unsigned index = Interpolation;
  // Values past the table's end give 0; the unsigned index also turns negative values into large
  // ones that fail this test.
  if (index >= std::size(Curves)) return 0;
  const TCurve& curve = Curves[index];
  // u is not clamped, so times past Duration carry the curve beyond its end.
  const double u = double{Time} / Duration;
  switch (Type) {
    case lxAnimationIn:
      return static_cast<float>(curve.In(u));
    case lxAnimationOut:
      return static_cast<float>(curve.Out(u));
    case lxAnimationInOut:
      return static_cast<float>(curve.InOut(u));
  }
  // Reached only for a Type outside the three enumerators.
  return 0;
}
