// The shipped style sets read through the reflection with nothing skipped, and their trees
// are sound: style parts let the pointer through, and every animation reaches a property of
// its own kind.

#include <string>
#include <vector>

#include "runtime/properties.h"
#include "scene/controls/control.h"
#include "scene/controls/style_set_support.h"
#include "scene/core/bounds.h"
#include "scene/core/gradient.h"
#include "scene/core/visual_object.h"
#include "scene/objects/property_animations.h"

namespace {

using namespace style_sets;

class StyleSets : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override { RegisterEverySceneClass(); }

  std::unique_ptr<TlxObject> Read() {
    std::vector<std::string> problems;
    auto root = ReadStrictly(TextToBinary(StyleSetBytes(GetParam())), problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    return root;
  }
};

TEST_P(StyleSets, ReadThroughTheReflectionWithNothingSkipped) {
  const auto root = Read();
  ASSERT_NE(root, nullptr);
  EXPECT_GT(root->ChildrenCount(), 0);
}

// Parts that could be hit would take the clicks meant for their control and would never hear
// its triggers; only controls nested in a style (scroll bars, thumbs, buttons) are hit.
TEST_P(StyleSets, EveryPartThatIsNoControlLetsThePointerThrough) {
  const auto root = Read();
  ASSERT_NE(root, nullptr);
  for (TlxObject* style : StyleObjects(*root)) {
    ForEachObject(*style, [&](TlxObject& Object) {
      auto* visual = dynamic_cast<TlxVisualObject*>(&Object);
      if (visual && !dynamic_cast<TlxControl*>(visual)) {
        EXPECT_FALSE(visual->HitTest()) << Object.ClassName() << " '" << Object.ResourceName()
                                        << "' in " << style->ResourceName();
      }
    });
  }
}

// The kind of property each animation kind can write.
bool Fits(const TlxObject& Animation, const TPropInfo& Property) {
  if (dynamic_cast<const TlxColorAnimation*>(&Animation))
    return Property.Kind == tkString || Property.Kind == tkInteger;
  if (dynamic_cast<const TlxFloatAnimation*>(&Animation)) return Property.Kind == tkFloat;
  if (dynamic_cast<const TlxGradientAnimation*>(&Animation))
    return Property.Kind == tkClass && &Property.PropClass() == &TlxGradient::StaticClass();
  if (dynamic_cast<const TlxRectAnimation*>(&Animation))
    return Property.Kind == tkClass && &Property.PropClass() == &TlxBounds::StaticClass();
  return false;
}

// A misspelt path animates nothing and says nothing; the style would silently lose its
// feedback.
TEST_P(StyleSets, EveryAnimationReachesAPropertyOfItsKind) {
  const auto root = Read();
  ASSERT_NE(root, nullptr);
  int animations = 0;
  ForEachObject(*root, [&](TlxObject& Object) {
    auto* animation = dynamic_cast<TlxPropertyAnimation*>(&Object);
    if (!animation) return;
    ++animations;
    const TPropertyRef target = FindPropertyPath(*animation->Parent(), animation->PropertyName());
    const std::string where = std::string(animation->ClassName()) + " of '" +
                              animation->PropertyName() + "' under " +
                              std::string(animation->Parent()->ClassName()) + " '" +
                              animation->Parent()->ResourceName() + "'";
    ASSERT_TRUE(target) << where;
    EXPECT_TRUE(Fits(*animation, *target.Info)) << where;
  });
  EXPECT_GT(animations, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StyleSets, ::testing::ValuesIn(AllSets), SetName());

// The window layout embeds the application's sets in their binary form, made by lxconvert at
// build time; it must hold the same tree as the text.
TEST(ApplicationStyleSets, BinaryFormHoldsTheTreeOfTheText) {
  RegisterEverySceneClass();
  for (const std::string_view set : {MainWindowSet, MainWindowExtrasSet}) {
    std::vector<std::string> problems;
    const auto fromText = ReadStrictly(TextToBinary(StyleSetBytes(set)), problems);
    const auto fromBinary = ReadStrictly(StyleSetBytes(set, ".lxbin"), problems);
    EXPECT_TRUE(problems.empty()) << set << ": " << ::testing::PrintToString(problems);
    ASSERT_TRUE(fromText && fromBinary) << set;
    TMemoryStream text, binary;
    fromText->SaveToBinStream(text);
    fromBinary->SaveToBinStream(binary);
    EXPECT_EQ(text.Bytes(), binary.Bytes()) << set;
  }
}

}  // namespace
