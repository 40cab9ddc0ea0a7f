/*
 * Checks the published properties of the effect classes by creating each effect from its
 * registered class name and reading or writing values through the class's property info, the way a
 * stream does. Every table-driven test goes through two helpers: Create registers the effect
 * classes before each lookup, and Property turns an unknown name into an exception. The tests
 * cover default values, range clamping and the refusal of non-finite values, colour text, which
 * properties get streamed, a text-stream round trip, and the order and painting flags under which
 * the classes are registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/properties.h"
#include "runtime/stream.h"
#include "scene/core/object.h"
#include "scene/core/persistence_probe.h"
#include "scene/core/scene_classes.h"
#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/effect_classes.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The classes are registered on every call so that any test can run first; a second registration
// adds nothing (see the last test). The result is null when the name is not registered or when the
// created object is not a TlxEffect, because dynamic_cast yields null for a pointer of the wrong
// class.
std::unique_ptr<TlxEffect> Create(const std::string& ClassName) {
  RegisterEffectClasses();
  const TClassInfo* info = FindClass(ClassName);
  if (!info) return nullptr;
  return std::unique_ptr<TlxEffect>(dynamic_cast<TlxEffect*>(info->Create(nullptr)));
}

// Throwing here makes a misspelt property name fail the test, instead of dereferencing a null
// property info.
const TPropInfo& Property(const TlxEffect& Effect, const std::string& Name) {
  const TPropInfo* info = Effect.ClassType().FindProperty(Name);
  if (!info) throw std::runtime_error("no property " + Name);
  return *info;
}

// value is what the setter receives and stored is what GetFloat must return afterwards. Both are
// doubles so that NaN, infinities and 1e30 fit in one table.
struct ValueCase {
  std::string className, property;
  double value, stored;
};

std::string Describe(const ValueCase& C) {
  return C.className + "." + C.property + " = " + std::to_string(C.value);
}

TEST(EffectProperties, StartWithThePublishedDefaults) {
  struct DefaultCase {
    std::string className, property;
    float value;
  };
  // Defaults are compared exactly. Each expected value is the same float literal as the default it
  // checks, so 0.3f against 0.3f matches bit for bit.
  const DefaultCase cases[] = {
      {"TlxShadowEffect", "Distance", 3},       {"TlxShadowEffect", "Softness", 0.3f},
      {"TlxShadowEffect", "Opacity", 0.6f},     {"TlxShadowEffect", "Direction", 45},
      {"TlxBlurEffect", "Softness", 0.3f},      {"TlxGlowEffect", "Softness", 0.4f},
      {"TlxGlowEffect", "Opacity", 0.9f},       {"TlxInnerGlowEffect", "Softness", 0.4f},
      {"TlxInnerGlowEffect", "Opacity", 0.9f},  {"TlxBevelEffect", "Direction", 45},
      {"TlxReflectionEffect", "Opacity", 0.5f}, {"TlxReflectionEffect", "Length", 0.5f},
  };
  for (const DefaultCase& c : cases) {
    auto effect = Create(c.className);
    ASSERT_TRUE(effect) << c.className;
    EXPECT_EQ(Property(*effect, c.property).GetFloat(*effect), c.value)
        << c.className << "." << c.property;
    EXPECT_TRUE(effect->Enabled());
  }
  struct TextCase {
    std::string className, property, text;
  };
  // Colours are read as text through GetStr, in the #AARRGGBB form.
  for (const TextCase& c : {TextCase{"TlxShadowEffect", "ShadowColor", "#FF000000"},
                            TextCase{"TlxGlowEffect", "GlowColor", "#FFFFD700"},
                            TextCase{"TlxInnerGlowEffect", "GlowColor", "#FFFFD700"}}) {
    auto effect = Create(c.className);
    EXPECT_EQ(Property(*effect, c.property).GetStr(*effect), c.text) << c.className;
  }
  // Size and Offset are integers, so they are checked through their getters rather than GetFloat.
  EXPECT_EQ(TlxBevelEffect(nullptr).Size(), 10);
  EXPECT_EQ(TlxReflectionEffect(nullptr).Offset(), 0);
}

// Values set through the published setters, as a stream sets them: clamped where the effect
// keeps a range (NaN taking the lower bound), refused when not finite where it keeps none.
TEST(EffectProperties, SettersClampRangesAndRefuseNonFiniteValues) {
  // Examples of the rules: Glow Softness 12 is clamped to its upper bound 9, and NaN takes the
  // lower bound 0. Reflection Length has a lower bound of 0.1, so both 0 and NaN become 0.1. A
  // refused value leaves the default in place, which is why Shadow Distance NaN reads back 3 and
  // Bevel Direction NaN reads back 45.
  const ValueCase cases[] = {
      {"TlxGlowEffect", "Softness", 12, 9},
      {"TlxGlowEffect", "Softness", -1, 0},
      {"TlxGlowEffect", "Softness", NaN, 0},
      {"TlxInnerGlowEffect", "Softness", 12, 9},
      {"TlxShadowEffect", "Softness", 5, 3},
      {"TlxShadowEffect", "Softness", 2.5, 2.5},
      {"TlxBlurEffect", "Softness", 10, 9},
      {"TlxBlurEffect", "Softness", -3, 0},
      {"TlxShadowEffect", "Opacity", -1, 0},
      {"TlxShadowEffect", "Opacity", 2, 1},
      {"TlxGlowEffect", "Opacity", -1, 0},
      {"TlxGlowEffect", "Opacity", NaN, 0},
      {"TlxReflectionEffect", "Length", 0, 0.1f},
      {"TlxReflectionEffect", "Length", 5, 1},
      {"TlxReflectionEffect", "Length", NaN, 0.1f},
      {"TlxReflectionEffect", "Length", 0.75, 0.75},
      // Kept as given: no range.
      {"TlxShadowEffect", "Distance", -40, -40},
      {"TlxShadowEffect", "Distance", 1e30, 1e30},
      {"TlxShadowEffect", "Direction", 725, 725},
      {"TlxBevelEffect", "Direction", -90, -90},
      {"TlxReflectionEffect", "Opacity", 3, 3},
      {"TlxReflectionEffect", "Opacity", -1, -1},
      // Not finite: the value stays.
      {"TlxShadowEffect", "Distance", NaN, 3},
      {"TlxShadowEffect", "Distance", Infinity, 3},
      {"TlxShadowEffect", "Direction", -Infinity, 45},
      {"TlxBevelEffect", "Direction", NaN, 45},
      {"TlxReflectionEffect", "Opacity", NaN, 0.5f},
  };
  // Each case gets a fresh effect, so the value left by one case never becomes the starting value
  // of the next. stored is narrowed to float before comparing, so 0.1f survives its trip through
  // double unchanged.
  for (const ValueCase& c : cases) {
    auto effect = Create(c.className);
    const TPropInfo& info = Property(*effect, c.property);
    info.SetFloat(*effect, c.value);
    EXPECT_EQ(info.GetFloat(*effect), float(c.stored)) << Describe(c);
  }
}

// "$80102030" is accepted as the same colour and reads back in # form. Text that does not parse,
// such as "gold", becomes #00000000. Bevel Size and Reflection Offset keep negative values as
// given.
TEST(EffectProperties, ColoursAreCompared32BitAndBadTextIsTransparentBlack) {
  TlxGlowEffect glow(nullptr);
  glow.SetGlowColor("#80102030");
  EXPECT_EQ(glow.GlowColor(), "#80102030");
  glow.SetGlowColor("$80102030");  // the same colour in other text
  EXPECT_EQ(glow.GlowColor(), "#80102030");
  glow.SetGlowColor("gold");
  EXPECT_EQ(glow.GlowColor(), "#00000000");
  TlxBevelEffect bevel(nullptr);
  bevel.SetSize(-3);
  EXPECT_EQ(bevel.Size(), -3);
  TlxReflectionEffect reflection(nullptr);
  reflection.SetOffset(-7);
  EXPECT_EQ(reflection.Offset(), -7);
}

// Every float is written, whatever its value; integers and Enabled only when they differ from
// their defaults, colours always.
TEST(EffectProperties, StreamsEveryFloatAndColourAndTheIntegersThatDiffer) {
  // written is the exact, ordered list that probe::WrittenProperties must report. change runs
  // before probing, and an empty change means the effect keeps all its defaults.
  struct Case {
    std::string className;
    std::vector<std::string> written;
    std::function<void(TlxEffect&)> change;
  };
  // At its defaults the bevel writes only Direction, its one float. The integer Size (default 10)
  // and Enabled appear only after they are changed, and they appear in the order Enabled, Trigger,
  // Direction, Size.
  const Case cases[] = {
      {"TlxShadowEffect", {"Distance", "Softness", "ShadowColor", "Opacity", "Direction"}, {}},
      {"TlxBlurEffect", {"Softness"}, {}},
      {"TlxGlowEffect", {"Softness", "GlowColor", "Opacity"}, {}},
      {"TlxInnerGlowEffect", {"Softness", "GlowColor", "Opacity"}, {}},
      {"TlxBevelEffect", {"Direction"}, {}},
      {"TlxBevelEffect",
       {"Enabled", "Trigger", "Direction", "Size"},
       [](TlxEffect& e) {
         e.SetEnabled(false);
         e.SetTrigger("IsMouseOver=true");
         static_cast<TlxBevelEffect&>(e).SetSize(3);
       }},
      {"TlxReflectionEffect", {"Opacity", "Length"}, {}},
      {"TlxReflectionEffect",
       {"Offset", "Opacity", "Length"},
       [](TlxEffect& e) { static_cast<TlxReflectionEffect&>(e).SetOffset(4); }},
  };
  for (const Case& c : cases) {
    auto effect = Create(c.className);
    // An empty std::function must not be called, so it is tested first.
    if (c.change) c.change(*effect);
    EXPECT_EQ(probe::WrittenProperties(*effect), c.written) << c.className;
  }
}

// Core scene classes and effect classes are both registered so that CreateObjectFromTextStream can
// create the class named in the text. On failure the streamed text is printed to show what was
// written.
TEST(EffectProperties, SurviveATextStreamRoundTrip) {
  RegisterCoreSceneClasses();
  RegisterEffectClasses();
  TlxShadowEffect shadow(nullptr);
  shadow.SetDistance(7.5f);
  shadow.SetSoftness(1.25f);
  shadow.SetShadowColor("#80FF0000");
  shadow.SetOpacity(0.25f);
  shadow.SetDirection(135);
  shadow.SetTrigger("IsFocused=true");
  TMemoryStream text;
  shadow.SaveToTextStream(text);
  TMemoryStream in(text.Bytes());
  std::unique_ptr<TlxObject> loaded(CreateObjectFromTextStream(nullptr, in));
  auto* copy = dynamic_cast<TlxShadowEffect*>(loaded.get());
  ASSERT_TRUE(copy) << text.Bytes();
  EXPECT_EQ(copy->Distance(), 7.5f);
  EXPECT_EQ(copy->Softness(), 1.25f);
  EXPECT_EQ(copy->ShadowColor(), "#80FF0000");
  EXPECT_EQ(copy->Opacity(), 0.25f);
  EXPECT_EQ(copy->Direction(), 135);
  EXPECT_EQ(copy->Trigger(), "IsFocused=true");
}

// Registering twice must still list each effect only once under "Effects", in the order given
// below.
TEST(EffectClasses, RegisterOnceUnderEffectsInTheirOrderWithTheirPaintingFlags) {
  RegisterEffectClasses();
  RegisterEffectClasses();
  std::vector<std::string> effects;
  for (const auto& [category, info] : SceneClassCategories())
    if (category == "Effects") effects.emplace_back(info->Name);
  const std::vector<std::string> order = {"TlxShadowEffect", "TlxBlurEffect",
                                          "TlxGlowEffect",   "TlxInnerGlowEffect",
                                          "TlxBevelEffect",  "TlxReflectionEffect"};
  EXPECT_EQ(effects, order);
  // Each pair is (SuppressObjectPaint, PaintAfterObject), in the same order as the classes. Blur
  // and bevel replace the object's own painting, and only the inner glow paints after the object.
  const std::vector<std::pair<bool, bool>> flags = {{false, false}, {true, false}, {false, false},
                                                    {false, true},  {true, false}, {false, false}};
  for (size_t i = 0; i < order.size(); ++i) {
    auto effect = Create(order[i]);
    ASSERT_TRUE(effect) << order[i];
    EXPECT_EQ(effect->SuppressObjectPaint(), flags[i].first) << order[i];
    EXPECT_EQ(effect->PaintAfterObject(), flags[i].second) << order[i];
  }
  EXPECT_TRUE(TlxInnerGlowEffect::StaticClass().InheritsFrom(TlxGlowEffect::StaticClass()));
}

}  // namespace
