/*
 * Tests trigger strings, semicolon-separated Name=Value conditions that start an animation when a
 * state is announced on an instance. ApplyTrigger takes the instance and the announced name; the
 * animation starts only when the name is among the conditions and every condition that can be
 * evaluated holds. ButtonStyle builds four fill animations that hover and press switch between,
 * driven through the window's mouse and the box's pressed state. The last tests cover style parts
 * that pass announcements on and the form that waits until the started animations finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/objects/animation_fixture.h"
#include "scene/objects/property_animations.h"

namespace {

class AnimationTriggers : public AnimationFixture {
 protected:
  // Builds a Fill.Color animation with the given trigger and colour strings, left unstarted.
  TlxColorAnimation* ColorOnFill(TlxObject* Parent, const std::string& Trigger,
                                 const std::string& From, const std::string& To,
                                 bool Inverse = false) {
    auto* color = Animate<TlxColorAnimation>(Parent);
    color->SetPropertyName("Fill.Color");
    color->SetTrigger(Trigger);
    color->SetStartValue(From);
    color->SetStopValue(To);
    color->SetInverse(Inverse);
    return color;
  }
};

// One ApplyTrigger case: the trigger, the states set on the box beforehand, the name announced and
// whether the animation should start.
struct TriggerCase {
  const char* Trigger;
  bool Hovered;
  bool Pressed;
  const char* Announced;
  bool Starts;
};

TEST_F(AnimationTriggers, AllEvaluatedConditionsMustHold) {
  // Names and values ignore case and surrounding spaces; conditions naming no state or a
  // non-boolean property are skipped, but at least one must be evaluated; a value other than true
  // or false, a missing "=", an empty trigger or an announcement the trigger does not name start
  // nothing.
  const TriggerCase cases[] = {
      {"IsMouseOver=true", true, false, "IsMouseOver", true},
      {"IsMouseOver=true", false, false, "IsMouseOver", false},
      {"IsMouseOver=false", false, false, "IsMouseOver", true},
      {"IsMouseOver=true;IsPressed=false", true, false, "IsPressed", true},
      {"IsMouseOver=true;IsPressed=false", true, true, "IsPressed", false},
      // The last condition holds, yet the first failed: an effect would switch on here.
      {"IsMouseOver=true;IsPressed=false", false, false, "IsMouseOver", false},
      {"IsMouseOver=true;IsPressed=false", true, false, "IsFocused", false},
      {"ismouseover=TRUE", true, false, "IsMouseOver", true},
      {" IsMouseOver = true ", true, false, "ISMOUSEOVER", true},
      {"NoSuchState=true;IsMouseOver=true", true, false, "IsMouseOver", true},
      {"NoSuchState=true", true, false, "NoSuchState", false},
      {"Width=true;IsMouseOver=true", true, false, "IsMouseOver", true},
      {"IsMouseOver=maybe", true, false, "IsMouseOver", false},
      {"IsMouseOver", true, false, "IsMouseOver", false},
      {"", true, false, "IsMouseOver", false},
      {"IsMouseOver=true", true, false, "", false},
  };
  TBrushBox* box = AddBrushBox();
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(std::string(c.Trigger) + " / " + c.Announced);
    box->SetHovered(c.Hovered);
    box->SetPressed(c.Pressed);  // announced before the animation is there to hear it
    TlxColorAnimation* color = ColorOnFill(box, c.Trigger, "#FF000000", "#FFFFFFFF");
    // The box is the instance whose states the conditions read.
    color->ApplyTrigger(box, c.Announced);
    EXPECT_EQ(color->IsRunning(), c.Starts);
    delete color;
  }
}

TEST_F(AnimationTriggers, NoInstanceStartsNothing) {
  TlxColorAnimation* color =
      ColorOnFill(AddBrushBox(), "IsMouseOver=false", "#FF000000", "#FFFFFFFF");
  // IsMouseOver=false would hold for an idle box, yet with no instance to read it starts nothing.
  color->ApplyTrigger(nullptr, "IsMouseOver");
  EXPECT_FALSE(color->IsRunning());
}

// The four hover and press animations of a button's background in the default style.
class ButtonStyle : public AnimationTriggers {
 protected:
  void SetUp() override {
    AnimationTriggers::SetUp();
    Button = AddBrushBox(20, 20);
    Button->Fill()->SetColor("#FF505050");
    // Only the hover animation is kept, since the tests check it directly.
    Hover = ColorOnFill(Button, "IsMouseOver=true;IsPressed=false", "#FF505050", "#FF707070");
    // Leaving runs the hover colours in reverse, from 0x70 back to 0x50.
    ColorOnFill(Button, "IsMouseOver=false;IsPressed=false", "#FF505050", "#FF707070", true);
    ColorOnFill(Button, "IsMouseOver=false;IsPressed=true", "#FF404040", "#FF707070", true);
    ColorOnFill(Button, "IsMouseOver=true;IsPressed=true", "#FF707070", "#FF404040");
  }
  std::string Fill() const { return Button->Fill()->Color(); }
  // The grey level of the fill (its red channel).
  int Grey() const { return ColorRed(Button->Fill()->SolidColor()); }

  TBrushBox* Button = nullptr;
  TlxColorAnimation* Hover = nullptr;
};

TEST_F(ButtonStyle, HoverAndPressAnimateTheBackground) {
  Window->MouseMove(40, 40);
  EXPECT_TRUE(Button->IsMouseOver());
  Run(100);
  EXPECT_NEAR(Grey(), 0x60, 1);  // half way
  Run(150);
  EXPECT_EQ(Fill(), "#FF707070");
  EXPECT_EQ(Pixel(40, 40), 0xFF707070u);

  // Pressing while hovered runs the fourth animation from 0x70 down to 0x40.
  Button->SetPressed(true);
  Run(250);
  EXPECT_EQ(Fill(), "#FF404040");

  Button->SetPressed(false);  // the "IsPressed" announcement re-evaluates the hover trigger
  EXPECT_TRUE(Hover->IsRunning());
  Run(250);
  EXPECT_EQ(Fill(), "#FF707070");

  // Moving away with the button released runs the leave animation back to 0x50.
  Window->MouseMove(150, 120);
  EXPECT_FALSE(Button->IsMouseOver());
  Run(250);
  EXPECT_EQ(Fill(), "#FF505050");
  EXPECT_EQ(Pixel(40, 40), 0xFF505050u);
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(ButtonStyle, AnAnnouncementFirstStopsTheRunningTriggerAnimationsAtTheirEnd) {
  Window->MouseMove(40, 40);
  Run(100);
  EXPECT_NEAR(Grey(), 0x60, 1);
  Button->SetPressed(true);
  // Pressing announces IsPressed, which first stops the running hover animation.
  EXPECT_FALSE(Hover->IsRunning());
  // Hover ended at its stop value, where the press animation starts.
  EXPECT_EQ(Fill(), "#FF707070");
  // Only the press animation is on the list.
  EXPECT_EQ(Listed(), 1u);
}

TEST_F(AnimationTriggers, StylePartsPassAnnouncementsOnToTheirAnimations) {
  TBrushBox* control = AddBrushBox();
  TBrushBox* part = AddBrushBox();
  // A locked child that is not hit-testable counts as a style part of its parent.
  part->SetParent(control);
  part->SetLocked(true);
  part->SetHitTest(false);
  TlxColorAnimation* color = ColorOnFill(part, "IsPressed=true", "#FF000000", "#FFFFFFFF");
  control->SetPressed(true);
  EXPECT_TRUE(color->IsRunning());
  // The instance is the announcing control, not the part that holds the animation.
  control->SetPressed(false);
  EXPECT_FALSE(color->IsRunning());
  EXPECT_EQ(part->Fill()->Color(), "#FFFFFFFF");  // stopped at its end

  part->SetHitTest(true);  // a hit-testable child is no style part
  control->SetPressed(true);
  EXPECT_FALSE(color->IsRunning());
}

TEST_F(AnimationTriggers, TheWaitingFormReturnsWhenTheAnimationsHaveFinished) {
  TBrushBox* box = AddBrushBox();
  TlxColorAnimation* color = ColorOnFill(box, "IsPressed=false", "#FF000000", "#FFFFFFFF");
  const double before = Backend->NowMilliseconds();
  // Blocks while the backend clock moves until the started animation ends, so its pass shows as at
  // least 200 ms.
  box->StartTriggerAnimationsWait(box, "IsPressed");
  EXPECT_FALSE(color->IsRunning());
  EXPECT_EQ(box->Fill()->Color(), "#FFFFFFFF");
  EXPECT_GE(Backend->NowMilliseconds() - before, 200);
}

TEST_F(AnimationTriggers, TheWaitingFormSurvivesAnimationsFreedWhileItWaits) {
  TBrushBox* box = AddBrushBox();
  ColorOnFill(box, "IsPressed=false", "#FF000000", "#FFFFFFFF");
  TlxColorAnimation* second = ColorOnFill(box, "IsPressed=false", "#FF000000", "#FF808080");
  // A handler that runs while the first one is waited for frees the second one.
  const uint64_t timer = Backend->StartTimer(50, [&] {
    delete second;
    second = nullptr;
  });
  box->StartTriggerAnimationsWait(box, "IsPressed");
  // The timer is stopped once the wait returns, whether or not it fired.
  Backend->StopTimer(timer);
  // The timer fired during the wait and freed the second animation, and the first still ended at
  // white.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(box->Fill()->Color(), "#FFFFFFFF");
}

}  // namespace
