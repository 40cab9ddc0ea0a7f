// Radio buttons: one checked member per group of siblings with the same GroupName.

#include <string>
#include <vector>

#include "control_fixture.h"
#include "scene/controls/further_control_classes.h"
#include "scene/controls/radio_button.h"

namespace {

// Three format buttons stack 22 apart in the root, a size button stands beside them, and a fourth
// format button sits in another parent. The tests show that this fourth button stays checked, so a
// group forms only among siblings.
class RadioGroup : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterFurtherControlClasses();
    SetStyles(CaptionStyle("radiobuttonstyle", 1));
    auto* other = Add<TlxVisualObject>(0, 100, 200, 50);
    for (int i = 0; i < 3; ++i)
      Format.push_back(Radio(10, 5 + 22.0f * i, "format"));
    Size = Radio(140, 5, "size");
    Elsewhere = Radio(10, 5, "format", other);
    // Checked before Changes is cleared so that its own change is not logged.
    Elsewhere->SetIsChecked(true);
    Changes.clear();
    Settle();
  }

  TlxRadioButton* Radio(float X, float Y, const std::string& Group, TlxObject* Parent = nullptr) {
    auto* radio = Add<TlxRadioButton>(X, Y, 120, 20, Parent);
    radio->SetGroupName(Group);
    // Each button logs itself, which lets the tests compare the order in which buttons reported.
    radio->SetOnChange(TNotifyEvent([this, radio](TObject*) { Changes.push_back(radio); }));
    return radio;
  }
  void ClickOn(TlxRadioButton& Radio) {
    // (20, 10) lies inside the 120 x 20 button; the move comes first so the button sees the
    // pointer over it before the click.
    const TlxPoint at = Radio.LocalToAbsolute({20, 10});
    Window->MouseMove(at.X, at.Y);
    Window->Click(at.X, at.Y);
  }
  std::vector<bool> Checked() const {
    std::vector<bool> checked;
    for (TlxRadioButton* radio : Format)
      checked.push_back(radio->IsChecked());
    return checked;
  }

  std::vector<TlxRadioButton*> Format;
  TlxRadioButton* Size = nullptr;
  TlxRadioButton* Elsewhere = nullptr;
  std::vector<TlxRadioButton*> Changes;
};

TEST_F(RadioGroup, CheckingOneUnchecksTheOthersOfItsGroupOnly) {
  // Size is checked first so the log starts with it, and checking format buttons can then be seen
  // to leave it alone.
  Size->SetIsChecked(true);
  ClickOn(*Format[0]);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
  ClickOn(*Format[1]);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Size->IsChecked());
  EXPECT_TRUE(Elsewhere->IsChecked());
  // Each change is reported once, by the button that changed; the member unchecked reports
  // before the one checked.
  EXPECT_EQ(Changes, (std::vector<TlxRadioButton*>{Size, Format[0], Format[0], Format[1]}));
  EXPECT_EQ(HeardBy(*Format[1], {"IsChecked"}),
            (std::vector<std::string>{"IsChecked", "IsChecked"}));
}

TEST_F(RadioGroup, AClickOnTheCheckedOneLeavesItChecked) {
  ClickOn(*Format[2]);
  Changes.clear();
  ClickOn(*Format[2]);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Changes.empty());
  // Alone in its group it stays checked as well; setting it off is refused too.
  ClickOn(*Size);
  ClickOn(*Size);
  Size->SetIsChecked(false);
  EXPECT_TRUE(Size->IsChecked());
}

TEST_F(RadioGroup, APressDraggedOffAndReleasedOutsideChecksNothing) {
  const TlxPoint at = Format[1]->LocalToAbsolute({20, 10});
  Window->MouseMove(at.X, at.Y);
  Window->MouseDown(mbLeft, at.X, at.Y);
  EXPECT_TRUE(Format[1]->IsPressed());
  // 40 below the pressed point is outside the 20-high button, so the button stops showing pressed.
  Window->MouseMove(at.X, at.Y + 40, {ssLeft});
  EXPECT_FALSE(Format[1]->IsPressed());
  Window->MouseUp(mbLeft, at.X, at.Y + 40);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
  // IsPressed is announced on the press and again when the pointer leaves.
  EXPECT_EQ(HeardBy(*Format[1], {"IsPressed"}),
            (std::vector<std::string>{"IsPressed", "IsPressed"}));
}

TEST_F(RadioGroup, SpaceChecksTheFocusedOneAndTheBoundValueIsTheState) {
  Format[2]->SetFocus();
  // Space checks only the focused button and leaves the other two unchecked.
  Window->PressKey(vk::Space);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, false, true}));
  // A true bound value checks Format[0] and so unchecks Format[2].
  Format[0]->SetBoundValue(TVariant(true));
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(Format[0]->GetBoundValue().AsBool());
}

}  // namespace
