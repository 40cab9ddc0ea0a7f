// Effects painted by a real scene in a window: chosen pixels, each with its stated tolerance.

#include <gtest/gtest.h>

#include <string>

#include "scene/core/scene_fixture.h"
#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/effect_classes.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

namespace {

constexpr TlxColor White = 0xFFFFFFFF, Blue = 0xFF3060C0, Grey = 0xFF808080;

int Red(uint32_t P) {
  return P >> 16 & 0xFF;
}
int Green(uint32_t P) {
  return P >> 8 & 0xFF;
}
int Blue8(uint32_t P) {
  return P & 0xFF;
}
// The average of red, green and blue: how light a pixel looks.
int Lightness(uint32_t P) {
  return (Red(P) + Green(P) + Blue8(P)) / 3;
}

class EffectPaint : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterEffectClasses();
  }
  template <class E>
  E* AddEffect(TlxObject* Parent) {
    auto* effect = new E(nullptr);
    effect->SetParent(Parent);
    return effect;
  }
};

struct ShadowCase {
  std::string name;
  float direction;
  int shadowX, shadowY;  // a pixel the shadow covers beside the box
  int clearX, clearY;    // a pixel on the other side, as far from the box
};

class ShadowPaint : public EffectPaint, public ::testing::WithParamInterface<ShadowCase> {};

// A 40 x 40 box at (50, 50) casts a shadow 10 units away: black at 60% over white is 102 at its
// darkest; a pixel 5 units beyond the box on the shadow's side is well inside its blur.
TEST_P(ShadowPaint, FallsByDistanceInTheDirection) {
  const ShadowCase& c = GetParam();
  TFilledBox* box = AddBox(Root, 50, 50, 40, 40, Blue);
  auto* shadow = AddEffect<TlxShadowEffect>(box);
  shadow->SetDistance(10);
  shadow->SetDirection(c.direction);
  const uint32_t shaded = Pixel(c.shadowX, c.shadowY);
  EXPECT_LT(Lightness(shaded), 180);
  EXPECT_GE(Lightness(shaded), 102);
  EXPECT_EQ(Red(shaded), Blue8(shaded));  // grey: the shadow colour is black
  EXPECT_EQ(Pixel(c.clearX, c.clearY), White);
  EXPECT_EQ(Pixel(70, 70), Blue);  // the box is painted over its shadow
}

INSTANTIATE_TEST_SUITE_P(Directions, ShadowPaint,
                         ::testing::Values(ShadowCase{"Right", 0, 95, 70, 40, 70},
                                           ShadowCase{"Down", 90, 70, 95, 70, 40},
                                           ShadowCase{"Left", 180, 44, 70, 100, 70},
                                           ShadowCase{"Up", 270, 70, 44, 70, 100}),
                         [](const auto& Info) { return Info.param.name; });

// At scale 2 the shadow falls twice as far, and the object is knocked out of it where it lands
// twice as far along: beyond the object the shadow stays whole.
TEST_F(EffectPaint, AShadowOfAScaledObjectFallsAtTheScaledDistance) {
  TFilledBox* box = AddBox(Root, 20, 40, 40, 20, 0xFF000000);
  box->Scale()->SetPoint({2, 2});  // covers (20, 40) to (100, 80)
  auto* shadow = AddEffect<TlxShadowEffect>(box);
  shadow->SetDirection(0);
  shadow->SetDistance(10);  // 20 pixels: the shadow covers (40, 40) to (120, 80)
  shadow->SetSoftness(0);
  // Black at 0.6 over white is 102: the blur of a shadow filling its bitmap changes nothing.
  for (int x : {101, 110, 119})
    EXPECT_NEAR(Lightness(Pixel(x, 60)), 102, 1) << x;
  EXPECT_EQ(Pixel(121, 60), White);
  EXPECT_EQ(Pixel(60, 60), 0xFF000000u);
}

// Gold glow (#FFD700 at 0.9) around a 40 x 40 box: over white, red stays 255 and blue drops.
TEST_F(EffectPaint, AGlowTakesItsColourAndSpreadsWithSoftness) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 40, Blue);
  auto* glow = AddEffect<TlxGlowEffect>(box);
  // 2 units beyond the edge, 28% of the radius-9 tent lies on the box: alpha about 64.
  const uint32_t near = Pixel(92, 70);
  EXPECT_EQ(Red(near), 255);
  EXPECT_NEAR(Blue8(near), 255 - 64, 4);
  EXPECT_GT(Green(near), Blue8(near));
  EXPECT_EQ(Pixel(100, 70), White);  // beyond the margin of Trunc(20 × 0.4) = 8
  EXPECT_EQ(Pixel(70, 70), Blue);    // the object is painted over its glow

  glow->SetSoftness(1);  // margin 20, radius 15: 10 units out, alpha about 13
  EXPECT_NEAR(Blue8(Pixel(100, 70)), 255 - 13, 3);
  glow->SetGlowColor("#FF00FF00");
  const uint32_t green = Pixel(92, 70);
  EXPECT_LT(Red(green), 200);
  EXPECT_EQ(Green(green), 255);
}

TEST_F(EffectPaint, AnInnerGlowLightsTheInsideOfTheEdgeOnly) {
  TFilledBox* box = AddBox(Root, 50, 40, 80, 80, Blue);
  AddEffect<TlxInnerGlowEffect>(box);
  const uint32_t rim = Pixel(50, 80);  // the first column inside: towards gold
  EXPECT_GT(Red(rim), 0x30 + 60);
  EXPECT_LT(Blue8(rim), 0xC0);
  EXPECT_EQ(Pixel(90, 80), Blue);   // beyond the glow's reach inside
  EXPECT_EQ(Pixel(47, 80), White);  // nothing outside
}

// The blur stands in for the object: its edge is soft on both sides, its inside unchanged.
TEST_F(EffectPaint, ABlurSoftensTheEdgeInPlaceOfTheSharpObject) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 40, Blue);
  AddEffect<TlxBlurEffect>(box);  // radius Trunc(15 × 0.3) = 4
  const uint32_t inside = Pixel(50, 70), outside = Pixel(49, 70);
  EXPECT_GT(Lightness(inside), Lightness(Blue) + 20);  // the sharp box is not painted
  EXPECT_LT(Lightness(outside), 240);
  EXPECT_GT(Lightness(outside), Lightness(inside));
  EXPECT_EQ(Pixel(70, 70), Blue);
  EXPECT_EQ(Pixel(45, 70), White);
}

struct BevelCase {
  std::string name;
  float direction;
  int litX, litY, shadedX, shadedY;
};

class BevelPaint : public EffectPaint, public ::testing::WithParamInterface<BevelCase> {};

// A grey 60 x 60 box at (50, 40), lit by the default bevel (Size 10): the slopes facing the
// light turn lighter, the opposite ones darker, the flat inside stays grey.
TEST_P(BevelPaint, LightsTheSlopesFacingTheLight) {
  const BevelCase& c = GetParam();
  TFilledBox* box = AddBox(Root, 50, 40, 60, 60, Grey);
  AddEffect<TlxBevelEffect>(box)->SetDirection(c.direction);
  EXPECT_GT(Lightness(Pixel(c.litX, c.litY)), 0x80 + 40);
  EXPECT_LT(Lightness(Pixel(c.shadedX, c.shadedY)), 0x80 - 40);
  EXPECT_EQ(Pixel(80, 70), Grey);
}

INSTANTIATE_TEST_SUITE_P(Directions, BevelPaint,
                         ::testing::Values(BevelCase{"TopLeft", 45, 52, 70, 107, 70},
                                           BevelCase{"BottomRight", 225, 107, 70, 52, 70},
                                           BevelCase{"Top", 0, 80, 42, 80, 97},
                                           BevelCase{"Left", 90, 52, 70, 107, 70}),
                         [](const auto& Info) { return Info.param.name; });

// A 40 x 20 box, red with a blue bottom quarter, at (50, 30): the reflection starts at its
// bottom edge with the blue, then the red, fading to nothing after half its height.
TEST_F(EffectPaint, AReflectionMirrorsTheObjectBelowAndFadesOut) {
  TFilledBox* box = AddBox(Root, 50, 30, 40, 20, 0xFFFF0000);
  AddBox(box, 0, 15, 40, 5, 0xFF0000FF);
  AddEffect<TlxReflectionEffect>(box);
  const uint32_t first = Pixel(70, 50), mirroredRed = Pixel(70, 56), last = Pixel(70, 59);
  EXPECT_EQ(Blue8(first), 255);  // blue at about 0.42 over white
  EXPECT_NEAR(Red(first), 255 - 106, 6);
  EXPECT_EQ(Red(mirroredRed), 255);  // red at about 0.17
  EXPECT_NEAR(Blue8(mirroredRed), 255 - 42, 6);
  EXPECT_GT(Blue8(last), Blue8(mirroredRed));  // fading
  EXPECT_LT(Blue8(last), 255);
  EXPECT_EQ(Pixel(70, 61), White);  // beyond Length
  EXPECT_EQ(Pixel(70, 40), 0xFFFF0000);
}

// The application's hover highlight: a glow switched on by its trigger.
TEST_F(EffectPaint, AGlowTriggeredByTheMouseAppearsOnHover) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 40, Blue);
  auto* glow = AddEffect<TlxGlowEffect>(box);
  glow->SetEnabled(false);
  glow->SetTrigger("IsMouseOver=true");
  EXPECT_EQ(Pixel(92, 70), White);
  Window->MouseMove(70, 70);
  EXPECT_TRUE(glow->Enabled());
  EXPECT_NEAR(Blue8(Pixel(92, 70)), 255 - 64, 4);
  Window->MouseMove(150, 20);
  EXPECT_FALSE(glow->Enabled());
  EXPECT_EQ(Pixel(92, 70), White);
}

}  // namespace
