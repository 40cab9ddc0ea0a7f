// The progress bar's indicator: the share of the groove's inside that the value has reached.

#include "scene/controls/progress_bar.h"
#include "control_fixture.h"
#include "scene/controls/further_control_classes.h"

namespace {

class ProgressBar : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterFurtherControlClasses();
    // A groove whose inside is 100 wide and 40 high on a 106 x 46 bar: margins of 2, the
    // indicators padded by 1.
    const std::string indicator = "Align = vaLeft\r\nPadding.Rect = '(1,1,1,1)'\r\n";
    SetStyles(ObjectText(
        "TlxVisualObject", "progressbarstyle",
        ObjectText("TlxRectangle", "Track",
                   "Align = vaContents\r\nMargins.Rect = '(2,2,2,2)'\r\n" +
                       ObjectText("TlxRectangle", "hindicator", indicator) +
                       ObjectText("TlxRectangle", "vindicator",
                                  "Align = vaBottom\r\nPadding.Rect = '(1,1,1,1)'\r\n"))));
    Bar = Add<TlxProgressBar>(10, 10, 106, 46);
    Settle();
  }

  TlxVisualObject& Part(std::string_view Name) const {
    return *PartOf<TlxVisualObject>(*Bar, Name);
  }

  TlxProgressBar* Bar = nullptr;
};

struct IndicatorCase {
  const char* Name;
  float Min, Max, Value;
  float Width;
  bool Visible;
};

TEST_F(ProgressBar, TheIndicatorFillsTheShareOfTheGroovesInsideThatTheValueReached) {
  const IndicatorCase cases[] = {
      {"Half", 0, 100, 50, 50, true},
      {"OneUnitIsTooShortToShow", 0, 100, 1, 1, false},
      {"Full", 0, 100, 100, 100, true},
      {"OffsetRange", 200, 300, 275, 75, true},
      {"BeyondMaxStaysInTheGroove", 0, 100, 250, 100, true},
      {"BelowMinIsEmpty", 0, 100, -30, 0, false},
  };
  for (const IndicatorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bar->SetMin(c.Min);
    Bar->SetMax(c.Max);
    Bar->SetValue(c.Value + 1);
    Bar->SetValue(c.Value);
    EXPECT_FLOAT_EQ(Part("hindicator").Width(), c.Width);
    EXPECT_EQ(Part("hindicator").Visible(), c.Visible);
    EXPECT_FALSE(Part("vindicator").Visible());
  }
}

TEST_F(ProgressBar, ARangeChangeShowsAtTheNextValueOrRealignment) {
  Bar->SetValue(50);
  Bar->SetMax(200);
  EXPECT_FLOAT_EQ(Part("hindicator").Width(), 50);
  Bar->SetWidth(306);  // a groove inside of 300, a quarter of it reached
  Settle();
  EXPECT_FLOAT_EQ(Part("hindicator").Width(), 75);
  Bar->SetValue(150);
  EXPECT_FLOAT_EQ(Part("hindicator").Width(), 225);
  // An empty or upside-down range leaves the indicator as it was.
  Bar->SetMax(0);
  Bar->SetValue(20);
  EXPECT_FLOAT_EQ(Part("hindicator").Width(), 225);
}

TEST_F(ProgressBar, AVerticalBarGrowsItsOtherIndicatorUpwards) {
  Bar->SetOrientation(lxVertical);
  Bar->SetValue(25);
  EXPECT_FLOAT_EQ(Part("vindicator").Height(), 10);  // a quarter of the 40 inside
  EXPECT_TRUE(Part("vindicator").Visible());
  EXPECT_FALSE(Part("hindicator").Visible());
  Bar->SetBoundValue(TVariant(1e300));
  EXPECT_FLOAT_EQ(Part("vindicator").Height(), 40);
  EXPECT_EQ(Bar->GetBoundValue().AsFloat(), Bar->Value());
}

}  // namespace
