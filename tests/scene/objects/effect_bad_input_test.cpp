// Effects with values no sensible stream holds, on objects of no size or of enormous size:
// the scene paints on, the object itself where it should be and nothing wrong beside it.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "scene/core/scene_fixture.h"
#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

namespace {

constexpr TlxColor White = 0xFFFFFFFF, Blue = 0xFF3060C0;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct BadCase {
  std::string name;
  std::function<void(TlxObject* Box)> addEffect;
  std::optional<uint32_t> inside;  // the box's own pixel at (60, 60), when it is known
  int besideX, besideY;
  uint32_t beside;
};

class EffectBadInput : public SceneFixture, public ::testing::WithParamInterface<BadCase> {};

// A 40 x 20 blue box at (50, 50).
TEST_P(EffectBadInput, PaintsTheObjectAndNothingWrongBesideIt) {
  const BadCase& c = GetParam();
  TFilledBox* box = AddBox(Root, 50, 50, 40, 20, Blue);
  c.addEffect(box);
  if (c.inside) {
    EXPECT_EQ(Pixel(60, 60), *c.inside);
  }
  EXPECT_EQ(Pixel(c.besideX, c.besideY), c.beside);
}

template <class E>
E* Add(TlxObject* Parent) {
  auto* effect = new E(nullptr);
  effect->SetParent(Parent);
  return effect;
}

INSTANTIATE_TEST_SUITE_P(
    Values, EffectBadInput,
    ::testing::Values(
        // Softness NaN counts as 0: no margin, so the glow stays under the box.
        BadCase{"GlowOfNaNSoftness", [](TlxObject* b) { Add<TlxGlowEffect>(b)->SetSoftness(NaN); },
                Blue, 92, 60, White},
        BadCase{"ShadowOfHugeSoftness",
                [](TlxObject* b) { Add<TlxShadowEffect>(b)->SetSoftness(1e30f); }, Blue, 160, 60,
                White},
        // Far beyond the window: the box still repaints, its shadow is nowhere to be seen.
        BadCase{"ShadowOfHugeDistance",
                [](TlxObject* b) {
                  auto* shadow = Add<TlxShadowEffect>(b);
                  shadow->SetDirection(0);
                  shadow->SetDistance(3e38f);
                },
                Blue, 95, 60, White},
        BadCase{"ShadowOfNaNOpacity",
                [](TlxObject* b) { Add<TlxShadowEffect>(b)->SetOpacity(NaN); }, Blue, 92, 72,
                White},
        BadCase{"ReflectionOfHugeOffset",
                [](TlxObject* b) { Add<TlxReflectionEffect>(b)->SetOffset(INT_MAX); }, Blue, 60, 72,
                White},
        // The alpha of the reflection saturates: opaque blue right below the box.
        BadCase{"ReflectionOfHugeOpacity",
                [](TlxObject* b) { Add<TlxReflectionEffect>(b)->SetOpacity(1e30f); }, Blue, 60, 71,
                Blue},
        BadCase{"ReflectionOfNegativeLength",
                [](TlxObject* b) { Add<TlxReflectionEffect>(b)->SetLength(-5); }, Blue, 60, 71,
                White},
        // The bevel stands in for the box, lit to black or white; it reaches no farther than
        // its margin.
        BadCase{"BevelOfHugeSize", [](TlxObject* b) { Add<TlxBevelEffect>(b)->SetSize(INT_MAX); },
                std::nullopt, 96, 60, White},
        BadCase{"BlurOfNaNSoftness", [](TlxObject* b) { Add<TlxBlurEffect>(b)->SetSoftness(NaN); },
                Blue, 49, 60, White}),
    [](const auto& Info) { return Info.param.name; });

// Objects the effects cannot draw around stay painted themselves.
class EffectSizes : public SceneFixture {};

TEST_F(EffectSizes, AnObjectOfNoSizeCastsNothingAndAHugeOneIsPaintedWithoutItsEffect) {
  TFilledBox* empty = AddBox(Root, 50, 50, 0, 0, Blue);
  Add<TlxGlowEffect>(empty);
  Add<TlxShadowEffect>(empty);
  Add<TlxReflectionEffect>(empty);
  Add<TlxInnerGlowEffect>(empty);
  EXPECT_EQ(Pixel(50, 50), White);
  EXPECT_EQ(Pixel(45, 45), White);

  // An effect bitmap of 5016 x 5016 pixels is more than the effects render.
  TFilledBox* huge = AddBox(Root, -2000, -2000, 5000, 5000, Blue);
  Add<TlxGlowEffect>(huge);
  EXPECT_EQ(Pixel(100, 100), Blue);
}

}  // namespace
