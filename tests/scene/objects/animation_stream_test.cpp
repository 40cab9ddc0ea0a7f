/*
 * Checks how the animation classes register and how they pass through the text stream format. Text
 * saves an object tree as text, and FromText reads one back through the class registry. This is
 * why the fixture registers the animation classes and TBrushBox first. Round trips compare the
 * properties read back, and for key animations also the text written again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/stream.h"
#include "scene/core/gradient.h"
#include "scene/core/path_data.h"
#include "scene/core/persistence_probe.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/key_animations.h"
#include "scene/objects/path_animation.h"
#include "scene/objects/property_animations.h"

namespace {

class AnimationStreams : public AnimationFixture {
 protected:
  static std::string Text(TlxObject& Object) {
    TMemoryStream text;
    Object.SaveToTextStream(text);
    return text.Bytes();
  }
  static std::unique_ptr<TlxObject> FromText(const std::string& Text) {
    TMemoryStream text(Text);
    // The object read back has no owner, so the unique_ptr holds it.
    return std::unique_ptr<TlxObject>(CreateObjectFromTextStream(nullptr, text));
  }
};

TEST_F(AnimationStreams, TheKindsRegisterUnderAnimationsInOrder) {
  std::vector<std::string> names;
  for (const auto& [category, info] : SceneClassCategories())
    if (category == "Animations") names.emplace_back(info->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"TlxColorAnimation", "TlxGradientAnimation",
                                             "TlxFloatAnimation", "TlxRectAnimation",
                                             "TlxBitmapAnimation", "TlxColorKeyAnimation",
                                             "TlxFloatKeyAnimation", "TlxPathAnimation"}));
  for (const std::string& name : names)
    EXPECT_TRUE(FindClass(name)) << name;
  RegisterAnimationClasses();  // a second call adds nothing
  // Eight entries after the second call show that registering twice does not duplicate the
  // category list.
  EXPECT_EQ(std::count_if(SceneClassCategories().begin(), SceneClassCategories().end(),
                          [](const auto& entry) { return entry.first == "Animations"; }),
            8);
}

TEST_F(AnimationStreams, AFreshAnimationWritesOnlyWhatHasNoDefault) {
  const struct {
    const char* Class;
    std::vector<std::string> Written;
  } cases[] = {
      {"TlxColorAnimation", {"Duration", "StartValue", "StopValue"}},
      {"TlxGradientAnimation", {"Duration", "StartValue", "StopValue"}},
      {"TlxFloatAnimation", {"Duration", "StartValue", "StopValue"}},
      {"TlxRectAnimation", {"Duration", "StartValue", "StopValue"}},
      {"TlxBitmapAnimation", {"Duration", "StartValue", "StopValue"}},
      {"TlxColorKeyAnimation", {"Duration", "Keys"}},
      {"TlxFloatKeyAnimation", {"Duration", "Keys"}},
      {"TlxPathAnimation", {"Duration", "Path"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Class);
    // Each class is made through the registry by name, as the reader would make it.
    std::unique_ptr<TPersistent> animation(FindClass(c.Class)->Create(nullptr));
    auto* typed = dynamic_cast<TlxAnimation*>(animation.get());
    ASSERT_TRUE(typed);
    // Every kind starts at 0.2 s, yet Duration is still among the written properties.
    EXPECT_EQ(typed->Duration(), 0.2f);
    EXPECT_EQ(probe::WrittenProperties(*animation), c.Written);
  }
}

TEST_F(AnimationStreams, AKeyAnimationSurvivesItsTextForm) {
  TBrushBox box(nullptr);
  auto* bob = new TlxFloatKeyAnimation(nullptr);
  bob->SetParent(&box);
  bob->SetPropertyName("Position.Y");
  bob->SetTrigger("IsDragOver=true");
  bob->SetLoop(true);
  bob->SetDuration(0.8f);
  bob->SetInterpolation(lxInterpolationBounce);
  bob->SetAnimationType(lxAnimationInOut);
  // Keys 0, 0.5 and 1 carry 391, 385 and 391, so index 1 is the middle key checked after reading.
  for (auto [key, value] : {std::pair{0.0f, 391.0f}, {0.5f, 385.0f}, {1.0f, 391.0f}}) {
    auto* item = static_cast<TlxFloatKey*>(bob->Keys()->Add());
    item->SetKey(key);
    item->SetValue(value);
  }
  const std::string text = Text(box);
  // The dotted property path is written as a single quoted string.
  EXPECT_NE(text.find("PropertyName = 'Position.Y'"), std::string::npos) << text;

  std::unique_ptr<TlxObject> copy = FromText(text);
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->ChildrenCount(), 1);
  auto* read = dynamic_cast<TlxFloatKeyAnimation*>(copy->Children(0));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->PropertyName(), "Position.Y");
  EXPECT_EQ(read->Trigger(), "IsDragOver=true");
  EXPECT_TRUE(read->Loop());
  EXPECT_EQ(read->Duration(), 0.8f);
  EXPECT_EQ(read->Interpolation(), lxInterpolationBounce);
  EXPECT_EQ(read->AnimationType(), lxAnimationInOut);
  ASSERT_EQ(read->Keys()->Count(), 3);
  EXPECT_EQ(read->Key(1)->Key(), 0.5f);
  EXPECT_EQ(read->Key(1)->Value(), 385);
  // Writing the copy again reproduces the same text, so reading lost or reordered nothing.
  EXPECT_EQ(Text(*copy), text);
}

TEST_F(AnimationStreams, OwnedValuesSurviveTheTextForm) {
  TBrushBox box(nullptr);
  auto* gradient = new TlxGradientAnimation(nullptr);
  // After attaching, the first point of StopValue gets a colour away from its default, so the copy
  // has a distinct value to match.
  gradient->SetParent(&box);
  (*gradient->StopValue()->Points())[0]->SetIntColor(0xFF123456);
  auto* path = new TlxPathAnimation(nullptr);
  path->SetParent(&box);
  path->Path()->SetData("M 0,0 L 10,20 ");
  path->SetRotate(true);
  auto* colors = new TlxColorKeyAnimation(nullptr);
  colors->SetParent(&box);
  static_cast<TlxColorKey*>(colors->Keys()->Add())->SetValue("#80112233");

  std::unique_ptr<TlxObject> copy = FromText(Text(box));
  ASSERT_TRUE(copy);
  // Children come back in the order they were added: gradient, path, then colour keys.
  ASSERT_EQ(copy->ChildrenCount(), 3);
  auto* readGradient = dynamic_cast<TlxGradientAnimation*>(copy->Children(0));
  auto* readPath = dynamic_cast<TlxPathAnimation*>(copy->Children(1));
  auto* readColors = dynamic_cast<TlxColorKeyAnimation*>(copy->Children(2));
  ASSERT_TRUE(readGradient && readPath && readColors);
  EXPECT_EQ((*readGradient->StopValue()->Points())[0]->IntColor(), 0xFF123456u);
  EXPECT_EQ(readPath->Path()->Data(), "M 0,0 L 10,20 ");
  EXPECT_TRUE(readPath->Rotate());
  EXPECT_EQ(readColors->Key(0)->Value(), "#80112233");
}

TEST_F(AnimationStreams, OutOfRangeValuesAreTamedOnReading) {
  std::unique_ptr<TlxObject> box = FromText(
      "object TBrushBox\n"
      "  object TlxFloatKeyAnimation\n"
      "    Duration = -5\n"
      "    NoSuchProperty = 3\n"
      "    Keys = <\n"
      "      item\n"
      "        Key = 7\n"
      "        Value = 1\n"
      "      end\n"
      "      item\n"
      "        Key = -2\n"
      "      end>\n"
      "  end\n"
      "end\n");
  ASSERT_TRUE(box);
  ASSERT_EQ(box->ChildrenCount(), 1);
  auto* keys = dynamic_cast<TlxFloatKeyAnimation*>(box->Children(0));
  ASSERT_TRUE(keys);
  // A negative Duration reads as 0, and the unknown NoSuchProperty line is passed over without
  // failing the read.
  EXPECT_EQ(keys->Duration(), 0);
  ASSERT_EQ(keys->Keys()->Count(), 2);
  // Key 7 is brought down to 1 and key -2 up to 0. The second item has no Value line and is still
  // read.
  EXPECT_EQ(keys->Key(0)->Key(), 1);
  EXPECT_EQ(keys->Key(1)->Key(), 0);
}

}  // namespace
