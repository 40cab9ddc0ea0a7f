/*
 * Exercises the track control with a style whose thumb part is a TlxThumb painted as a red bar.
 * The tests cover value snapping, range clamping, thumb geometry, dragging, page presses, keys,
 * and styles without a usable thumb. AddTrack wires OnChange and OnTracking to separate counters,
 * so tests can tell reported changes from live drag updates. The expected thumb length is the
 * track length times ViewportSize / (range + ViewportSize), with a minimum of 12. The thumb starts
 * at Value / range times the remaining travel.
 */
#include <vector>

#include "scene/controls/layout_fixture.h"
#include "scene/controls/thumb.h"
#include "scene/controls/track.h"
#include "scene/core/bounds.h"
#include "scene/objects/rectangle.h"

namespace {

// Opaque red in ARGB, the same as the thumbstyle fill, so pixel checks can find the thumb.
constexpr uint32_t Red = 0xFFFF0000;

// A track whose style holds a thumb, and a thumb drawn as a red bar.
constexpr const char* TrackStyle =
    "  object TlxLayout\n    ResourceName = 'trackstyle'\n"
    "    object TlxThumb\n      ResourceName = 'thumb'\n    end\n"
    "  end\n"
    "  object TlxRectangle\n    ResourceName = 'thumbstyle'\n    HitTest = False\n"
    "    Fill.Color = '#FFFF0000'\n    Stroke.Style = lxBrushNone\n  end\n";

class Tracks : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    // The style is set before any track is added, so each AddTrack picks it up.
    UseStyle(TrackStyle);
  }

  // A styled track of 200 x 20 at (0, 50), with its range and value.
  TlxTrack* AddTrack(float Max = 1, float ViewportSize = 0.1f, float Value = 0) {
    auto* track = Add<TlxTrack>(Root, 0, 50, 200, 20);
    track->SetMax(Max);
    track->SetViewportSize(ViewportSize);
    track->SetValue(Value);
    track->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    track->OnTracking = TNotifyEvent([this](TObject*) { ++TrackingChanges; });
    Settle();
    return track;
  }

  // Returns null when the "thumb" resource is absent or belongs to another class, because the cast
  // is a pointer dynamic_cast.
  static TlxThumb* ThumbOf(TlxTrack* Track) {
    return dynamic_cast<TlxThumb*>(Track->FindResource("thumb"));
  }

  int Changes = 0;
  int TrackingChanges = 0;
};

struct SnapCase {
  float Frequency, Value, Expected;
};

TEST_F(Tracks, ValuesSnapToTheFrequencyTiesToEvenAndStayInsideTheRange) {
  const SnapCase cases[] = {{0.25f, 0.3f, 0.25f}, {0.25f, 0.9f, 1}, {0, 0.3f, 0.3f}, {0, 1.7f, 1},
                            {0, -0.5f, 0},        {0.5f, 0.75f, 1}, {0.5f, 0.25f, 0}};
  TlxTrack* track = AddTrack();
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Frequency << " " << c.Value);
    // Each case first restores an unsnapped 0.5 with no frequency, so nothing left over from the
    // previous case carries into the next.
    track->SetFrequency(0);
    track->SetValue(0.5f);
    track->SetFrequency(c.Frequency);
    // Ties snap to the even multiple. 0.75 under 0.5 lies between 1×0.5 and 2×0.5 and goes to 1,
    // while 0.25 lies between 0 and 1×0.5 and goes to 0. With a frequency of 0 only the 0..1 clamp
    // applies.
    track->SetValue(c.Value);
    EXPECT_FLOAT_EQ(track->Value(), c.Expected);
  }
  // A new frequency snaps the value the track holds.
  track->SetFrequency(0);
  track->SetValue(0.3f);
  // Setting the frequency snaps the held 0.3 down to 0.25.
  track->SetFrequency(0.25f);
  EXPECT_FLOAT_EQ(track->Value(), 0.25f);
}

TEST_F(Tracks, TheRangeKeepsMaxAboveMinAndTheViewportInsideTheRange) {
  TlxTrack* track = AddTrack(1, 0.5f, 1);
  // Lowering Max below the viewport of 0.5 shrinks the viewport to 0.4, and the value is clamped
  // to 0.4 as well.
  track->SetMax(0.4f);
  EXPECT_FLOAT_EQ(track->ViewportSize(), 0.4f);
  EXPECT_FLOAT_EQ(track->Value(), 0.4f);
  track->SetMax(-1);
  // A negative Max is raised to Min + 0.001. A Min of 5 likewise pushes Max to 5.001 and lifts the
  // value to 5.
  EXPECT_FLOAT_EQ(track->Max(), 0.001f);
  track->SetMin(5);
  EXPECT_FLOAT_EQ(track->Max(), 5.001f);
  EXPECT_FLOAT_EQ(track->Value(), 5);
}

struct ThumbCase {
  const char* Name;
  TlxOrientation Orientation;
  float Max, ViewportSize, Value;
  TlxRect GrooveMargins;
  TlxRect Expected;  // the thumb part's bounds in the track
};

class ThumbPlacement : public Tracks, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ThumbPlacement, TheThumbShowsTheViewportAgainstTheRange) {
  const ThumbCase& c = GetParam();
  TlxTrack* track = AddTrack(c.Max, c.ViewportSize, c.Value);
  // The vertical cases are resized to 20 × 200 before the orientation is switched.
  if (c.Orientation == lxVertical) track->SetBounds(0, 0, 20, 200);
  track->SetOrientation(c.Orientation);
  // The groove margins are set on the style object, and Realign applies them.
  track->StyleObject()->Margins()->SetRect(c.GrooveMargins);
  track->Realign();
  TlxThumb* thumb = ThumbOf(track);
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->Track(), track);
  EXPECT_EQ(thumb->GetParentRect(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbPlacement,
    ::testing::Values(
        ThumbCase{"HalfTheTrackAtTheStart", lxHorizontal, 1, 1, 0, {}, {0, 0, 100, 20}},
        ThumbCase{"HalfTheTrackInTheMiddle", lxHorizontal, 1, 1, 0.5f, {}, {50, 0, 150, 20}},
        ThumbCase{
            "ATinyViewportStillGivesTwelveUnits", lxHorizontal, 1, 0.001f, 0, {}, {0, 0, 12, 20}},
        ThumbCase{"AtTheEndTheShortThumbEndsWithTheTrack",
                  lxHorizontal,
                  1,
                  0.001f,
                  1,
                  {},
                  {188, 0, 200, 20}},
        ThumbCase{"AnEmptyRangeFillsTheTrack", lxHorizontal, 0, 0.1f, 0, {}, {0, 0, 200, 20}},
        ThumbCase{"VerticalRunsDown", lxVertical, 1, 1, 0.5f, {}, {0, 50, 20, 150}},
        ThumbCase{
            "TheGroovesMarginsInsetTheThumb", lxHorizontal, 1, 1, 0, {3, 2, 3, 2}, {3, 2, 97, 18}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Under the formula the thumb spans 0..100 of the 200 units, leaving 100 units of travel. Tracking
// is off, so moves update the value and OnTracking, but OnChange waits for release.
TEST_F(Tracks, DraggingTheThumbMovesTheValueAsFarAsThePointerWentAndReportsOnRelease) {
  TlxTrack* track = AddTrack(1, 1, 0);
  track->SetTracking(false);
  // In a groove with margins the thumb sits 3 units in; grabbing it must not move it.
  track->StyleObject()->Margins()->SetRect({3, 2, 3, 2});
  track->Realign();
  Settle();
  Window->MouseDown(mbLeft, 50, 60);
  Window->MouseMove(50, 60);
  EXPECT_FLOAT_EQ(track->Value(), 0);
  // Moving 20 and then 40 units right gives 40/100 of the range, or 0.4. The vertical wobble is
  // ignored, and only the two moves that changed the value count as tracking.
  Window->MouseMove(70, 61);
  Window->MouseMove(90, 62);
  EXPECT_FLOAT_EQ(track->Value(), 0.4f);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(TrackingChanges, 2);
  EXPECT_TRUE(ThumbOf(track)->IsDragging());
  Window->MouseUp(mbLeft, 90, 62);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(ThumbOf(track)->IsDragging());
  // The thumb follows: its red now starts 40 units further right.
  EXPECT_EQ(Pixel(42, 60), 0xFFFFFFFF);
  EXPECT_EQ(Pixel(44, 60), Red);
}

TEST_F(Tracks, APressBesideTheThumbMovesAPageTowardsThePointer) {
  // Each press beside the thumb moves the value one viewport (0.5) towards the pointer. By the
  // third press the thumb covers 133..200, which includes x = 150, so the value stays at 1. That
  // press reports nothing, which is why there are only four changes.
  TlxTrack* track = AddTrack(1, 0.5f, 0);
  // The thumb is a third of the track: 0 .. 67.
  const struct {
    float X, Expected;
  } presses[] = {{150, 0.5f}, {150, 1}, {150, 1}, {20, 0.5f}, {20, 0}};
  for (const auto& p : presses) {
    Window->Click(p.X, 60);
    EXPECT_FLOAT_EQ(track->Value(), p.Expected) << p.X;
  }
  EXPECT_EQ(Changes, 4);
}

TEST_F(Tracks, KeysMoveTheFocusedTrackAndReportEachStrokeWithoutTracking) {
  TlxTrack* track = AddTrack(1, 0.1f, 0);
  track->SetFrequency(0.25f);
  track->SetTracking(false);
  track->SetFocus();
  const struct {
    TKeyCode Key;
    float Expected;
  } strokes[] = {{vk::End, 1},      {vk::Home, 0}, {vk::Right, 0.25f}, {vk::Down, 0.5f},
                 {vk::Left, 0.25f}, {vk::Up, 0},   {vk::Up, 0}};
  for (const auto& s : strokes) {
    // End and Home jump to Max and Min. The arrow keys step by the frequency, with Right and Down
    // increasing the value and Left and Up decreasing it. The final Up at 0 still counts, making 7
    // changes, whereas Return counts nothing.
    Window->PressKey(s.Key);
    EXPECT_FLOAT_EQ(track->Value(), s.Expected) << s.Key;
  }
  EXPECT_EQ(Changes, 7);
  Window->PressKey(vk::Return);
  EXPECT_EQ(Changes, 7);
  // Without a frequency the arrows move a hundredth of the range.
  track->SetFrequency(0);
  Window->PressKey(vk::Right);
  EXPECT_FLOAT_EQ(track->Value(), 0.01f);
}

TEST_F(Tracks, AStyleWithoutAThumbOrWithAThumbOfAnotherClassLeavesAWorkingPlainTrack) {
  // The first style has no thumb part at all. The second has one of the wrong class, with a width
  // of 7.
  for (const char* style : {"  object TlxLayout\n    ResourceName = 'trackstyle'\n  end\n",
                            "  object TlxLayout\n    ResourceName = 'trackstyle'\n"
                            "    object TlxRectangle\n      ResourceName = 'thumb'\n"
                            "      Width = 7\n    end\n  end\n"}) {
    UseStyle(style);
    TlxTrack* track = AddTrack(1, 0.1f, 0);
    ASSERT_NE(track->StyleObject(), nullptr);
    // A part of the wrong class is left where the style put it.
    auto* part = dynamic_cast<TlxVisualObject*>(track->FindResource("thumb"));
    // When no part exists the comparison is 7 against 7, so it only constrains the wrong-class
    // style.
    EXPECT_EQ(part ? part->Width() : 7, 7);
    track->SetFocus();
    Window->PressKey(vk::End);
    Window->Click(10, 60);
    // End goes to 1, and a press at x = 10, left of the thumb area, pages back by 0.1. So key and
    // press handling still work without a thumb.
    EXPECT_FLOAT_EQ(track->Value(), 0.9f);
    // Each track is deleted before the next style is tried.
    delete track;
  }
}

}  // namespace
