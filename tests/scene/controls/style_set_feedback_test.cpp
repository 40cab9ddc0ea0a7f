// The shipped styles answer the pointer and the keyboard and come back to rest: every look a
// state brings goes again with the state, in both style sets, after any way of leaving it.

#include <memory>
#include <string>

#include "runtime/class_registry.h"
#include "runtime/properties.h"
#include "scene/controls/button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/style_set_support.h"
#include "scene/core/bounds.h"
#include "scene/core/brush.h"
#include "scene/core/gradient.h"
#include "scene/core/number_text.h"
#include "scene/core/resources.h"
#include "scene/core/scene_fixture.h"
#include "scene/core/style_lookup.h"
#include "scene/objects/shape.h"

namespace {

using namespace style_sets;

// Longer than every state animation of the styles.
constexpr double AnimationsDoneMs = 400;

std::string BrushLook(TlxBrush& Brush) {
  std::string look = Brush.Color();
  if (Brush.Style() == lxBrushGradient)
    for (int i = 0; i < Brush.Gradient()->Points()->Count(); ++i)
      look += "/" + (*Brush.Gradient()->Points())[i]->Color();
  return look;
}

// What the parts of a control's style copy show: colours, opacity, turn and spacing.
std::string LookOf(TlxControl& Control) {
  std::string look;
  ForEachObject(*Control.StyleObject(), [&](TlxObject& Object) {
    auto* visual = dynamic_cast<TlxVisualObject*>(&Object);
    if (!visual) return;
    look += Object.ResourceName() + " " + FloatToText(visual->Opacity()) + " " +
            FloatToText(visual->RotateAngle()) + " " + RectToText(visual->Padding()->Rect());
    if (auto* shape = dynamic_cast<TlxShape*>(visual))
      look += " " + BrushLook(*shape->Fill()) + " " + BrushLook(*shape->Stroke());
    look += "\n";
  });
  return look;
}

class StyleFeedback : public SceneFixture, public ::testing::WithParamInterface<std::string_view> {
 protected:
  static void SetUpTestSuite() { Offered = std::make_unique<TDefaultStyleOffered>(); }
  static void TearDownTestSuite() { Offered.reset(); }
  static inline std::unique_ptr<TDefaultStyleOffered> Offered;

  void SetUp() override {
    SceneFixture::SetUp();
    RegisterEverySceneClass();
    if (GetParam() != DefaultSet) {
      auto* styles = new TlxResources(Form);
      styles->Resource()->SetText(StyleSetBytes(GetParam()));
      Scene->SetStyle(styles);
    }
  }

  template <class T>
  T* Add(float X, float Y, float Width, float Height) {
    auto* control = new T(nullptr);
    control->SetBounds(X, Y, Width, Height);
    control->SetParent(Root);
    control->ApplyStyle();
    Wait();
    return control;
  }
  void Wait() { Backend->AdvanceTime(AnimationsDoneMs); }
  void MoveTo(float X, float Y) {
    Window->MouseMove(X, Y);
    Wait();
  }
  void Press(float X, float Y) {
    Window->MouseDown(mbLeft, X, Y);
    Wait();
  }
  void Release(float X, float Y) {
    Window->MouseUp(mbLeft, X, Y);
    Wait();
  }
};

TEST_P(StyleFeedback, AButtonShowsHoverPressAndFocusAndComesBackToRest) {
  auto* button = Add<TlxButton>(20, 20, 100, 26);
  // A press would focus the button; its focus look is checked on its own below.
  button->SetCanFocused(false);
  const std::string rest = LookOf(*button);
  MoveTo(70, 33);
  const std::string hovered = LookOf(*button);
  EXPECT_NE(hovered, rest);
  Press(70, 33);
  EXPECT_NE(LookOf(*button), hovered);
  Release(70, 33);
  EXPECT_EQ(LookOf(*button), hovered) << "released";
  MoveTo(180, 120);
  EXPECT_EQ(LookOf(*button), rest) << "left";
  MoveTo(70, 33);
  Press(70, 33);
  MoveTo(180, 120);
  Release(180, 120);
  // The scene hears that the pointer has left with its next movement after the release.
  MoveTo(182, 122);
  EXPECT_EQ(LookOf(*button), rest) << "dragged off and released outside";
  button->SetCanFocused(true);
  button->SetFocus();
  Wait();
  EXPECT_NE(LookOf(*button), rest);
  Scene->SetFocused(nullptr);
  Wait();
  EXPECT_EQ(LookOf(*button), rest) << "focus gone";
}

TEST_P(StyleFeedback, ACheckBoxShowsItsStateAndLeavesNoPressBehind) {
  auto* box = Add<TlxCheckBox>(20, 60, 140, 22);
  box->SetCanFocused(false);
  const std::string unchecked = LookOf(*box);
  // Pressed, dragged off and released outside: nothing changes.
  MoveTo(40, 71);
  Press(40, 71);
  MoveTo(180, 130);
  Release(180, 130);
  MoveTo(182, 132);
  EXPECT_EQ(LookOf(*box), unchecked);
  ASSERT_FALSE(box->IsChecked());
  // Clicked: checked, and no trace of the press once the pointer has gone.
  for (const bool checked : {true, false}) {
    MoveTo(40, 71);
    Press(40, 71);
    Release(40, 71);
    MoveTo(180, 130);
    ASSERT_EQ(box->IsChecked(), checked);
    if (checked) {
      EXPECT_NE(LookOf(*box), unchecked);
    } else {
      EXPECT_EQ(LookOf(*box), unchecked);
    }
  }
}

// A click on a checked radio button leaves it checked and announces nothing on release; the
// press must not stay drawn.
TEST_P(StyleFeedback, ARadioButtonThatStaysCheckedLeavesNoPressBehind) {
  const TClassInfo* info = FindClass("TlxRadioButton");
  if (!info) GTEST_SKIP() << "TlxRadioButton is not part of the library yet";
  auto* radio = dynamic_cast<TlxControl*>(info->Create(nullptr));
  ASSERT_NE(radio, nullptr);
  radio->SetBounds(20, 60, 140, 22);
  radio->SetCanFocused(false);
  radio->SetParent(Root);
  SetOrdProp(*radio, "IsChecked", 1);
  radio->ApplyStyle();
  Wait();
  const std::string checked = LookOf(*radio);
  MoveTo(40, 71);
  Press(40, 71);
  Release(40, 71);
  MoveTo(180, 130);
  EXPECT_EQ(GetOrdProp(*radio, "IsChecked"), 1);
  EXPECT_EQ(LookOf(*radio), checked);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StyleFeedback, ::testing::Values(DefaultSet, MainWindowSet),
                         SetName());

}  // namespace
