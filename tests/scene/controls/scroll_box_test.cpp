/*
 * Tests a scroll box: which bars show for a given content size, how bar values move the content
 * layout, clipping of painting and hits, the mouse wheel, its style copy, and streaming. Children
 * added to the box go into its Content, whose position is minus the bars' values. The fixture's
 * bar style is an empty layout, so pixels where the bars lie show what the box paints below them.
 * The cases show that each shown bar takes 18 units from the view.
 */
#include <memory>
#include <string>

#include "runtime/stream.h"
#include "scene/controls/layout_fixture.h"
#include "scene/controls/scroll_bar.h"
#include "scene/controls/scroll_box.h"
#include "scene/controls/scroll_layout.h"
#include "scene/objects/rectangle.h"

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Blue = 0xFF0000FF;

class ScrollBoxes : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    // Bars that draw nothing: what shows where they lie is what the box paints below them.
    UseStyle("  object TlxLayout\n    ResourceName = 'scrollbarstyle'\n  end\n");
  }
  TlxScrollBox* AddScrollBox(float Width, float Height) {
    return Add<TlxScrollBox>(Root, 0, 0, Width, Height);
  }
};

struct ExtentCase {
  const char* Name;
  float BoxWidth, BoxHeight, ChildWidth, ChildHeight;
  bool AutoHide;
  bool HorizontalShown, VerticalShown;
  bool HorizontalNeeded, VerticalNeeded;
  float HorizontalView, VerticalView;
};

// Each ExtentCase is one box holding one child at (0, 0).
class ScrollBoxExtent : public ScrollBoxes, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(ScrollBoxExtent, ShowsTheBarsTheContentNeedsAndLetsThemViewWhatIsLeft) {
  const ExtentCase& c = GetParam();
  TlxScrollBox* box = AddScrollBox(c.BoxWidth, c.BoxHeight);
  box->SetAutoHide(c.AutoHide);
  AddBox(box, 0, 0, c.ChildWidth, c.ChildHeight);
  TlxScrollBar* h = box->HScrollBar();
  TlxScrollBar* v = box->VScrollBar();
  EXPECT_EQ(h->Visible(), c.HorizontalShown);
  EXPECT_EQ(v->Visible(), c.VerticalShown);
  EXPECT_EQ(h->Enabled(), c.HorizontalNeeded);
  EXPECT_EQ(v->Enabled(), c.VerticalNeeded);
  EXPECT_FLOAT_EQ(h->ViewportSize(), c.HorizontalView);
  EXPECT_FLOAT_EQ(v->ViewportSize(), c.VerticalView);
  EXPECT_EQ(box->Content()->Position()->Point(), (TlxPoint{0, 0}));
  const TlxRect view = box->ViewportRect();
  // A shown bar takes 18 from the view across it, even when it is disabled.
  EXPECT_EQ(RectWidth(view), c.BoxWidth - (c.VerticalShown ? 18 : 0));
  EXPECT_EQ(RectHeight(view), c.BoxHeight - (c.HorizontalShown ? 18 : 0));
  // The content spans the children and at least the view.
  EXPECT_EQ(box->Content()->Width(), std::max(RectWidth(view), c.ChildWidth));
  EXPECT_EQ(box->Content()->Height(), std::max(RectHeight(view), c.ChildHeight));
}

// In TheVerticalBarCanMakeTheHorizontalOneNeeded the 190-wide child fits in 200, but its 300
// height needs the vertical bar. That leaves 182 across, so the horizontal bar is needed too and
// the view is 182 x 82. Without AutoHide both bars show disabled and still take 18 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBoxExtent,
    ::testing::Values(ExtentCase{"ChildrenThatFitNeedNoBars", 610, 507, 515, 431, true, false,
                                 false, false, false, 610, 507},
                      ExtentCase{"AnEnlargedPictureNeedsBothEachViewingLessTheOther", 610, 507,
                                 1030, 862, true, true, true, true, true, 592, 489},
                      ExtentCase{"AWideChildNeedsOnlyTheHorizontalBar", 200, 100, 300, 50, true,
                                 true, false, true, false, 200, 82},
                      ExtentCase{"TheVerticalBarCanMakeTheHorizontalOneNeeded", 200, 100, 190, 300,
                                 true, true, true, true, true, 182, 82},
                      ExtentCase{"WithoutAutoHideUnneededBarsShowDisabled", 200, 100, 150, 50,
                                 false, true, true, false, false, 182, 82}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ScrollBoxes, ScrollingMovesTheContentAndAShrinkingContentTakesTheViewBack) {
  TlxScrollBox* box = AddScrollBox(100, 100);
  // 82 wide is the box's 100 less the vertical bar, so only that bar is needed; the red strip lies
  // at 150..170 in the child.
  TFilledBox* child = AddBox(box, 0, 0, 82, 300, Blue);
  AddBox(child, 0, 150, 82, 20, Red);
  EXPECT_EQ(Pixel(40, 60), Blue);
  box->VScrollBar()->SetValue(100);
  EXPECT_EQ(box->Content()->Position()->Y(), -100);
  // Scrolled by 100, view y 60 shows content y 160, which is inside the red strip.
  EXPECT_EQ(Pixel(40, 60), Red);

  box->VScrollBar()->SetValue(200);
  child->SetHeight(150);
  box->Realign();
  // At 150 high in a 100-high view, the most the bar can take is 50, so the value 200 is pulled
  // back to 50 on realign.
  EXPECT_FLOAT_EQ(box->VScrollBar()->Value(), 50);
  EXPECT_EQ(box->Content()->Position()->Y(), -50);
}

TEST_F(ScrollBoxes, TheContentIsClippedToTheViewportAndTheBoxForPaintingAndHitting) {
  TlxScrollBox* box = AddScrollBox(100, 100);
  // The box now spans 20..120, with its bars lying from 102 to 120.
  box->SetBounds(20, 20, 100, 100);
  TFilledBox* child = AddBox(box, 0, 0, 300, 300, Red);
  ASSERT_TRUE(box->VScrollBar()->Visible());
  EXPECT_EQ(Pixel(60, 60), Red);
  // Under the vertical and the horizontal bar, which draw nothing here.
  EXPECT_EQ(Pixel(112, 60), White);
  EXPECT_EQ(Pixel(60, 112), White);
  // Beside the box.
  EXPECT_EQ(Pixel(130, 60), White);
  EXPECT_EQ(Pixel(60, 130), White);
  // The corner between the bars shows no content and hits none.
  EXPECT_EQ(Pixel(112, 112), White);
  EXPECT_EQ(Scene->ObjectAtPoint(60, 60), child);
  // The corner hits the box itself, not the content below it.
  EXPECT_EQ(Scene->ObjectAtPoint(112, 112), box);
}

struct WheelCase {
  const char* Name;
  bool DisableMouseWheel, ChildHandlesWheel;
  float Expected;
};

class ScrollBoxWheel : public ScrollBoxes, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollBoxWheel, AWheelOverAChildScrollsTheBoxUnlessSomethingElseTakesIt) {
  const WheelCase& c = GetParam();
  TlxScrollBox* box = AddScrollBox(100, 100);
  box->SetDisableMouseWheel(c.DisableMouseWheel);
  TFilledBox* child = AddBox(box, 0, 0, 82, 300);
  if (c.ChildHandlesWheel)
    child->SetOnMouseWheel(TlxMouseWheelEvent(
        [](TObject*, TShiftState, int, TlxPoint, bool& Handled) { Handled = true; }));
  Settle();
  // A -120 delta at (40, 50) over the child scrolls 120 / 5 = 24 when nothing stops it.
  Window->Wheel(-120, 40, 50);
  EXPECT_FLOAT_EQ(box->VScrollBar()->Value(), c.Expected);
  EXPECT_EQ(box->Content()->Position()->Y(), -c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBoxWheel,
                         ::testing::Values(WheelCase{"ScrollsAFifthOfTheDelta", false, false, 24},
                                           WheelCase{"Disabled", true, false, 0},
                                           WheelCase{"HandledByTheChild", false, true, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ScrollBoxes, TheStyleCopyIsTheBoxsOwnChildAndBothBarsTakeTheScrollResource) {
  UseStyle(
      "  object TlxLayout\n    ResourceName = 'scrollbarstyle'\n  end\n"
      "  object TlxLayout\n    ResourceName = 'slimbar'\n  end\n"
      "  object TlxRectangle\n    ResourceName = 'scrollboxstyle'\n    HitTest = False\n  end\n");
  TlxScrollBox* box = AddScrollBox(100, 100);
  AddBox(box, 0, 0, 50, 300);
  Settle();
  ASSERT_NE(box->StyleObject(), nullptr);
  EXPECT_EQ(box->StyleObject()->Parent(), box);
  // The style copy sits among the box's own children, so Content holds only the added child.
  EXPECT_EQ(box->Content()->ChildrenCount(), 1);

  box->SetScrollResource("slimbar");
  // The 50-wide child fits, so the horizontal bar stays hidden under the new resource as well.
  EXPECT_FALSE(box->HScrollBar()->Visible());
  for (TlxScrollBar* bar : {box->HScrollBar(), box->VScrollBar()}) {
    EXPECT_EQ(bar->Resource(), "slimbar");
    ASSERT_NE(bar->StyleObject(), nullptr);
  }
}

TEST_F(ScrollBoxes, StreamsItsScrolledChildrenAsItsOwnAndTakesThemBackIntoItsContent) {
  TlxScrollBox* box = AddScrollBox(100, 100);
  auto* first = Add<TlxRectangle>(box, 0, 0, 50, 300);
  first->SetName("first");
  Add<TlxRectangle>(box, 60, 0, 50, 50);
  TMemoryStream text;
  box->SaveToTextStream(text);
  const std::string written = text.Bytes();
  // The bars and the content layout are made by the box, so neither is written.
  EXPECT_EQ(written.find("TlxScrollBar"), std::string::npos) << written;
  EXPECT_EQ(written.find("TlxScrollLayout"), std::string::npos) << written;

  text.SetPosition(0);
  std::unique_ptr<TlxObject> loaded(CreateObjectFromTextStream(nullptr, text));
  auto* copy = dynamic_cast<TlxScrollBox*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  // On load, the two rectangles go back into Content rather than among the box's own children.
  EXPECT_EQ(copy->ChildrenCount(), 3);
  EXPECT_EQ(copy->Content()->ChildrenCount(), 2);
  // New bounds realign the copy, and the 300-high child then needs the vertical bar.
  copy->SetBounds(0, 0, 100, 101);
  EXPECT_TRUE(copy->VScrollBar()->Visible());
}

}  // namespace
