/*
 * Tests a scroll bar's value clamping and how it hands its range to the track and step buttons it
 * finds by resource name in its style. Each bar is 200 x 18 at (0, 50) under the fixture's root
 * and counts OnChange calls, so y 59 is the bar's middle row. Tests that need parts call UseStyle
 * before AddBar so that the new bar is styled from it. Parts of an unexpected class stay as they
 * are, and the bar still works.
 */
#include "scene/controls/scroll_bar.h"
#include "scene/controls/button.h"
#include "scene/controls/button_classes.h"
#include "scene/controls/layout_fixture.h"
#include "scene/controls/thumb.h"
#include "scene/controls/track.h"

namespace {

// A bar whose style has a track for each orientation; the tracks hold red thumbs.
constexpr const char* BarStyle =
    "  object TlxLayout\n    ResourceName = 'scrollbarstyle'\n"
    "    object TlxTrack\n      ResourceName = 'htrack'\n      Align = vaClient\n    end\n"
    "    object TlxTrack\n      ResourceName = 'vtrack'\n      Align = vaClient\n    end\n"
    "  end\n"
    "  object TlxLayout\n    ResourceName = 'trackstyle'\n"
    "    object TlxThumb\n      ResourceName = 'thumb'\n    end\n"
    "  end\n"
    "  object TlxRectangle\n    ResourceName = 'thumbstyle'\n    HitTest = False\n"
    "    Fill.Color = '#FFFF0000'\n  end\n";

class ScrollBars : public LayoutFixture {
 protected:
  // A bar of 200 x 18 at (0, 50).
  TlxScrollBar* AddBar() {
    auto* bar = Add<TlxScrollBar>(Root, 0, 50, 200, 18);
    bar->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Settle();
    return bar;
  }
  static TlxTrack* Track(TlxScrollBar* Bar, const char* Part) {
    return dynamic_cast<TlxTrack*>(Bar->FindResource(Part));
  }

  int Changes = 0;
};

TEST_F(ScrollBars, TheValueStaysWithinTheRangeLessTheViewportAsTheRangeChanges) {
  TlxScrollBar* bar = AddBar();
  bar->SetValue(5);
  // The default range has max 1 and viewport 0.1, so 5 is clamped to 1 - 0.1 = 0.9; the repeated
  // call moves nothing and fires no change.
  EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
  bar->SetValue(5);
  EXPECT_EQ(Changes, 1);
  bar->SetValue(-1);
  EXPECT_FLOAT_EQ(bar->Value(), 0);

  bar->SetMax(-1);
  // A max below the min is lifted to 0.001, and the viewport shrinks to fit that range.
  EXPECT_FLOAT_EQ(bar->Max(), 0.001f);
  EXPECT_FLOAT_EQ(bar->ViewportSize(), 0.001f);

  bar->SetMax(1);
  bar->SetViewportSize(0.1f);
  bar->SetValue(0.9f);
  // A shrinking range takes the value with it: the view never lies beyond the end.
  bar->SetMax(0.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
  bar->SetMin(0.45f);
  EXPECT_FLOAT_EQ(bar->ViewportSize(), 0.05f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.45f);
  // Five changes, one per move of the value: 0.9, 0, 0.9, 0.4 and 0.45. The range-only calls that
  // leave the value alone fire none.
  EXPECT_EQ(Changes, 5);
}

TEST_F(ScrollBars, TheTrackOfTheBarsOrientationShowsAndMovesTheValue) {
  UseStyle(BarStyle);
  TlxScrollBar* bar = AddBar();
  TlxTrack* horizontal = Track(bar, "htrack");
  TlxTrack* vertical = Track(bar, "vtrack");
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(horizontal->Visible());
  EXPECT_FALSE(vertical->Visible());
  EXPECT_FALSE(horizontal->CanFocused());
  // The track takes the bar's range less the viewport as its max.
  EXPECT_FLOAT_EQ(horizontal->Max(), 0.9f);
  EXPECT_FLOAT_EQ(horizontal->ViewportSize(), 0.1f);

  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(horizontal->Value(), 0.5f);
  EXPECT_EQ(Changes, 1);
  Settle();
  // The thumb is a tenth of the bar, at 100 .. 120: dragging it 20 units moves a tenth.
  Window->Drag(110, 59, 130, 59);
  EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
  // A press beside the thumb pages back by the viewport.
  Window->Click(20, 59);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);

  bar->SetOrientation(lxVertical);
  EXPECT_FALSE(horizontal->Visible());
  EXPECT_TRUE(vertical->Visible());
  EXPECT_EQ(vertical->Orientation(), lxVertical);
  EXPECT_FLOAT_EQ(vertical->Value(), 0.5f);
}

TEST_F(ScrollBars, StepButtonsOfTheBarsOrientationMoveBySmallChangeUpToTheEnds) {
  RegisterButtonClasses();
  UseStyle(
      "  object TlxLayout\n    ResourceName = 'scrollbarstyle'\n"
      "    object TlxButton\n      ResourceName = 'leftbutton'\n      Align = vaLeft\n"
      "      Width = 18\n    end\n"
      "    object TlxButton\n      ResourceName = 'rightbutton'\n      Align = vaRight\n"
      "      Width = 18\n    end\n"
      "    object TlxButton\n      ResourceName = 'topbutton'\n      Align = vaTop\n"
      "      Height = 18\n    end\n"
      "    object TlxButton\n      ResourceName = 'bottombutton'\n      Align = vaBottom\n"
      "      Height = 18\n    end\n"
      "  end\n");
  TlxScrollBar* bar = AddBar();
  bar->SetValue(0.5f);
  // The left button spans 0..18 and the right one 182..200, so x 9 and x 191 hit their middles;
  // each step moves 0.05.
  const struct { float X, Expected; } clicks[] = {{9, 0.45f}, {191, 0.5f}, {191, 0.55f}};
  for (const auto& c : clicks) {
    Window->Click(c.X, 59);
    EXPECT_FLOAT_EQ(bar->Value(), c.Expected) << c.X;
  }
  bar->SetValue(0.88f);
  Window->Click(191, 59);
  Window->Click(191, 59);
  // 0.88 + 0.05 would pass 0.9 and is clamped, and the second click moves nothing. The six changes
  // are therefore 0.5, 0.45, 0.5, 0.55, 0.88 and 0.9.
  EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
  EXPECT_EQ(Changes, 6);

  // Also checks that each step button cannot take focus.
  auto shown = [bar](const char* Part) {
    auto* button = static_cast<TlxButton*>(bar->FindResource(Part));
    EXPECT_FALSE(button->CanFocused()) << Part;
    return button->Visible();
  };
  EXPECT_TRUE(shown("leftbutton") && shown("rightbutton"));
  EXPECT_FALSE(shown("topbutton") || shown("bottombutton"));
  bar->SetOrientation(lxVertical);
  EXPECT_FALSE(shown("leftbutton") || shown("rightbutton"));
  EXPECT_TRUE(shown("topbutton") && shown("bottombutton"));
}

TEST_F(ScrollBars, PartsOfTheWrongClassLeaveTheBarWorkingAndTheirObjectsAlone) {
  UseStyle(
      "  object TlxLayout\n    ResourceName = 'scrollbarstyle'\n"
      "    object TlxRectangle\n      ResourceName = 'htrack'\n    end\n"
      "    object TlxLayout\n      ResourceName = 'leftbutton'\n    end\n"
      "  end\n");
  TlxScrollBar* bar = AddBar();
  ASSERT_NE(bar->StyleObject(), nullptr);
  bar->SetOrientation(lxVertical);
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.3f);
  // Vertical orientation leaves both of them visible, because they are not the classes the bar
  // drives.
  for (const char* part : {"htrack", "leftbutton"})
    EXPECT_TRUE(static_cast<TlxVisualObject*>(bar->FindResource(part))->Visible()) << part;
}

}  // namespace
