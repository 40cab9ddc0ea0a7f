// The angle button: a dial turned by dragging round its centre, snapped by Frequency, whose
// style's "tick" shows the angle and whose texts show it in degrees.

#include <string>

#include "control_fixture.h"
#include "scene/controls/angle_button.h"
#include "scene/controls/further_control_classes.h"
#include "scene/objects/text.h"

namespace {

class AngleButton : public ControlFixture {
 protected:
  static constexpr float CentreX = 60, CentreY = 60;

  void SetUp() override {
    ControlFixture::SetUp();
    RegisterFurtherControlClasses();
    SetStyles(ObjectText("TlxVisualObject", "anglebuttonstyle",
                         ObjectText("TlxRectangle", "tick", "Align = vaCenter\r\n") +
                             ObjectText("TlxText", "tracktext", "Align = vaClient\r\n") +
                             ObjectText("TlxText", "text", "Align = vaClient\r\n")));
    Dial = Add<TlxAngleButton>(CentreX - 20, CentreY - 20, 40, 40);
    Dial->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Settle();
  }

  TlxText& Text(std::string_view Name) const { return *PartOf<TlxText>(*Dial, Name); }
  // Drags from the right of the centre through straight up to straight left.
  void DragRound() {
    Window->MouseMove(CentreX + 10, CentreY);
    Window->MouseDown(mbLeft, CentreX + 10, CentreY);
    Window->MouseMove(CentreX + 10, CentreY - 10, {ssLeft});
    Window->MouseMove(CentreX, CentreY - 10, {ssLeft});
    TrackTextWhileDragging = Text("tracktext").Opacity();
    Window->MouseMove(CentreX - 10, CentreY, {ssLeft});
    Window->MouseUp(mbLeft, CentreX - 10, CentreY);
  }

  TlxAngleButton* Dial = nullptr;
  int Changes = 0;
  float TrackTextWhileDragging = -1;
};

TEST_F(AngleButton, FrequencySnapsTheValueToItsNearestMultiple) {
  const struct {
    float Frequency, Set, Taken;
  } cases[] = {{15, 22, 15}, {15, 23, 30}, {15, -8, -15}, {0, 22.5f, 22.5f}, {90, 135, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Set);
    Dial->SetValue(1000);
    Dial->SetFrequency(c.Frequency);
    Dial->SetValue(c.Set);
    EXPECT_EQ(Dial->Value(), c.Taken);
  }
}

TEST_F(AngleButton, DraggingRoundTheCentreTurnsTheTickAndReportsEveryChangeWhileTracking) {
  DragRound();
  // Straight left is where the angles meet; it counts as -180.
  EXPECT_FLOAT_EQ(Dial->Value(), -180);
  EXPECT_FLOAT_EQ(PartOf<TlxVisualObject>(*Dial, "tick")->RotateAngle(), 180);
  // 45, 90, -180 while dragging; the release adds one since the value differs from the start.
  EXPECT_EQ(Changes, 4);
  EXPECT_EQ(TrackTextWhileDragging, 0);
}

TEST_F(AngleButton, WithoutTrackingOneReportFollowsTheDragAndTheTrackTextShowsMeanwhile) {
  Dial->SetTracking(false);
  DragRound();
  EXPECT_FLOAT_EQ(Dial->Value(), -180);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(TrackTextWhileDragging, 1);
  EXPECT_EQ(Text("tracktext").Text(), u"-180\u00B0");
  EXPECT_EQ(Text("tracktext").Opacity(), 0);
  // A drag that comes back to where it started reports nothing.
  Window->MouseMove(CentreX - 10, CentreY);
  Window->MouseDown(mbLeft, CentreX - 10, CentreY);
  Window->MouseMove(CentreX, CentreY + 10, {ssLeft});
  Window->MouseMove(CentreX - 10, CentreY, {ssLeft});
  Window->MouseUp(mbLeft, CentreX - 10, CentreY);
  EXPECT_EQ(Changes, 1);
}

TEST_F(AngleButton, ShowValueShowsTheRoundedAngleInTheText) {
  EXPECT_FALSE(Text("text").Visible());
  Dial->SetShowValue(true);
  Dial->SetValue(44.6f);
  EXPECT_TRUE(Text("text").Visible());
  EXPECT_EQ(Text("text").Opacity(), 1);
  EXPECT_EQ(Text("text").Text(), u"45\u00B0");
  Dial->SetValue(-0.4f);
  EXPECT_EQ(Text("text").Text(), u"0\u00B0");
}

}  // namespace
