/*
 * Checks, for each effect, the rectangle the effect covers around a 40 x 20 object at the origin,
 * compared to within 1e-3, and the integer offset of the object inside that rectangle, compared
 * exactly. Each case builds a fresh effect through a factory, so the effects' settings never mix
 * between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

namespace {

// The object occupies (0, 0, 40, 20) in every case.
struct RectCase {
  std::string name;
  std::function<std::unique_ptr<TlxEffect>()> make;
  TlxRect rect;
  TlxPoint offset;
};

// Make wraps an optional setup into a factory that returns the effect as a TlxEffect. Setup is
// captured by value so that the factory stays valid after the call. Because E is given explicitly,
// a generic lambda converts to std::function<void(E&)>.
template <class E>
std::function<std::unique_ptr<TlxEffect>()> Make(std::function<void(E&)> Setup = {}) {
  return [Setup] {
    auto effect = std::make_unique<E>(nullptr);
    if (Setup) Setup(*effect);
    return std::unique_ptr<TlxEffect>(std::move(effect));
  };
}

class EffectRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(EffectRects, CoverTheObjectAndItsMargin) {
  const RectCase& c = GetParam();
  const auto effect = c.make();
  const TlxRect r = effect->EffectRect({0, 0, 40, 20});
  EXPECT_NEAR(r.Left, c.rect.Left, 1e-3);
  EXPECT_NEAR(r.Top, c.rect.Top, 1e-3);
  EXPECT_NEAR(r.Right, c.rect.Right, 1e-3);
  EXPECT_NEAR(r.Bottom, c.rect.Bottom, 1e-3);
  EXPECT_EQ(effect->EffectOffset(), c.offset);
}

// A shift of 3 units at 45 degrees moves 3 × cos 45° ≈ 2.121 along each axis.
const float Diagonal3 = 3 / std::sqrt(2.0f);  // the default shadow's shift on each axis

INSTANTIATE_TEST_SUITE_P(
    EachEffect, EffectRects,
    ::testing::Values(
        // Margin Trunc(20 × 0.3) = 6, shifted 3 units at 45 degrees.
        RectCase{"ShadowDefault",
                 Make<TlxShadowEffect>(),
                 {-6 + Diagonal3, -6 + Diagonal3, 46 + Diagonal3, 26 + Diagonal3},
                 {6, 6}},
        RectCase{"ShadowDown",
                 Make<TlxShadowEffect>([](auto& e) {
                   e.SetSoftness(0);
                   e.SetDistance(10);
                   e.SetDirection(90);
                 }),
                 {0, 10, 40, 30},
                 {0, 0}},
        RectCase{"ShadowUpLeft",
                 Make<TlxShadowEffect>([](auto& e) {
                   // A distance of -4 at direction 0 moves the rectangle 4 units left. Left
                   // becomes -60 - 4 = -64 and right becomes 40 + 60 - 4 = 96, while top and
                   // bottom keep the margin: -60 and 80.
                   e.SetSoftness(3);  // margin 60
                   e.SetDistance(-4);
                   e.SetDirection(0);
                 }),
                 {-64, -60, 96, 80},
                 {60, 60}},
        // A distance far beyond any window moves the rectangle no more than a million units.
        RectCase{"ShadowFarAway",
                 Make<TlxShadowEffect>([](auto& e) {
                   // The shift is capped at 1e6, so left becomes 1e6 - 6 with the default margin
                   // of 6.
                   e.SetDirection(0);
                   e.SetDistance(1e30f);
                 }),
                 {1e6f - 6, -6, 1e6f + 46, 26},
                 {6, 6}},
        RectCase{"BlurDefault", Make<TlxBlurEffect>(), {-6, -6, 46, 26}, {6, 6}},
        RectCase{"BlurSharp",
                 Make<TlxBlurEffect>([](auto& e) { e.SetSoftness(0); }),
                 {0, 0, 40, 20},
                 {0, 0}},
        RectCase{"GlowDefault", Make<TlxGlowEffect>(), {-8, -8, 48, 28}, {8, 8}},
        RectCase{"GlowWidest",
                 Make<TlxGlowEffect>([](auto& e) { e.SetSoftness(9); }),
                 {-180, -180, 220, 200},
                 {180, 180}},
        RectCase{"InnerGlowDefault", Make<TlxInnerGlowEffect>(), {-8, -8, 48, 28}, {8, 8}},
        RectCase{"BevelDefault", Make<TlxBevelEffect>(), {-5, -5, 45, 25}, {5, 5}},
        // Mirrored below the object: grown by 2 and moved down by the height plus Offset.
        RectCase{"ReflectionDefault", Make<TlxReflectionEffect>(), {-2, 18, 42, 42}, {2, 2}},
        RectCase{"ReflectionWithGap",
                 Make<TlxReflectionEffect>([](auto& e) { e.SetOffset(6); }),
                 {-2, 24, 42, 48},
                 {2, 2}}),
    [](const ::testing::TestParamInfo<RectCase>& Info) { return Info.param.name; });

}  // namespace
