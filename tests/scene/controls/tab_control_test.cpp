/*
 * Tests a tab control holding four tabs of different widths, each given a page box of its own
 * colour, under a small style where the frame is light grey and a tab's fill is animated from grey
 * to green while it is selected. SetUp builds the control and its tabs, counts change
 * notifications in Changes, and the helpers read tab selection and page visibility back as vectors
 * in tab order. The tests check layout by position and pixel colour, selection by index, click and
 * arrow key, renumbering when tabs are hidden or destroyed, and that switching still works when
 * style parts have unexpected classes.
 */
#include <vector>

#include "scene/controls/layout_fixture.h"
#include "scene/controls/tab_control.h"
#include "scene/controls/tab_item.h"
#include "scene/objects/animation_classes.h"

namespace {

// Grey and Green are the start and stop values of the tab style's colour animations, so a pixel
// inside a tab shows whether that tab is selected.
constexpr uint32_t Grey = 0xFF808080;
constexpr uint32_t Green = 0xFF00FF00;
// One colour per page, so the pixel at (100, 80) tells which page is drawn on top.
constexpr uint32_t PageColors[] = {0xFFFF0000, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF};

// A frame and tabs that turn green while selected.
constexpr const char* TabStyle =
    "  object TlxRectangle\n    ResourceName = 'tabcontrolstyle'\n"
    "    Fill.Color = '#FFC0C0C0'\n    Stroke.Style = lxBrushNone\n  end\n"
    "  object TlxRectangle\n    ResourceName = 'tabitemstyle'\n"
    "    Fill.Color = '#FF808080'\n    Stroke.Style = lxBrushNone\n"
    "    object TlxColorAnimation\n      Duration = 0.1\n      Trigger = 'IsSelected=true'\n"
    "      StartValue = '#FF808080'\n      StopValue = '#FF00FF00'\n"
    "      PropertyName = 'Fill.Color'\n    end\n"
    "    object TlxColorAnimation\n      Duration = 0.1\n      Trigger = 'IsSelected=false'\n"
    "      StartValue = '#FF00FF00'\n      StopValue = '#FF808080'\n"
    "      PropertyName = 'Fill.Color'\n    end\n"
    "  end\n";

class TabControls : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    RegisterAnimationClasses();
    UseStyle(TabStyle);
    Tabs = Add<TlxTabControl>(Root, 0, 0, 400, 140);
    Tabs->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    const float widths[] = {70, 58, 93, 58};
    for (int i = 0; i < 4; ++i) {
      TlxTabItem* tab = Add<TlxTabItem>(Tabs, 0, 0, widths[i], 24);
      tab->SetLayout(AddBox(Tabs, 0, 0, 10, 10, PageColors[i]));
      Items.push_back(tab);
    }
  }

  // Which tabs say they are selected and which pages show.
  std::vector<bool> SelectedTabs() const {
    std::vector<bool> selected;
    for (TlxTabItem* tab : Items)
      selected.push_back(tab->IsSelected());
    return selected;
  }
  std::vector<bool> VisiblePages() const {
    std::vector<bool> visible;
    for (TlxTabItem* tab : Items)
      visible.push_back(tab->Layout()->Visible());
    return visible;
  }

  TlxTabControl* Tabs = nullptr;
  std::vector<TlxTabItem*> Items;
  int Changes = 0;
};

TEST_F(TabControls, TabsLineUpInTheStripAndTheFrameAndPageLieBelowIt) {
  Tabs->SetItemIndex(0);
  Settle();
  // Each tab starts where the one before it ends: 0, 0+70=70, 70+58=128, 128+93=221.
  const float expectedX[] = {0, 70, 128, 221};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Items[i]->Position()->Point(), (TlxPoint{expectedX[i], 0})) << i;
    EXPECT_EQ(Items[i]->Height(), 24) << i;
    EXPECT_EQ(Items[i]->Index(), i);
  }
  ASSERT_NE(Tabs->StyleObject(), nullptr);
  // Frame and page take the control's rectangle below the 24-high tab strip.
  EXPECT_EQ(Tabs->StyleObject()->GetParentRect(), (TlxRect{0, 24, 400, 140}));
  EXPECT_EQ(Items[0]->Layout()->GetParentRect(), (TlxRect{0, 24, 400, 140}));
  // The visible page lies over the frame.
  EXPECT_EQ(Pixel(100, 80), PageColors[0]);
  // The shown page is the last child, so it is drawn over the frame.
  EXPECT_EQ(Tabs->Children(Tabs->ChildrenCount() - 1), Items[0]->Layout());
}

TEST_F(TabControls, SelectingATabShowsItsPageAloneAndReportsEachChangeOnce) {
  Tabs->SetItemIndex(2);
  EXPECT_EQ(SelectedTabs(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Changes, 1);
  // Selecting the tab already selected must not count as a change.
  Tabs->SetItemIndex(2);
  EXPECT_EQ(Changes, 1);

  // A left release over a tab selects it.
  Window->Click(80, 10);
  EXPECT_EQ(Tabs->ItemIndex(), 1);
  EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Pixel(100, 80), PageColors[1]);
  // Right clicks select nothing, not even over another tab.
  Window->Click(80, 10, mbRight);
  Window->Click(20, 10, mbRight);
  EXPECT_EQ(Tabs->ItemIndex(), 1);

  // The focused tab control steps through its tabs with the arrow keys, not past the ends.
  Tabs->SetFocus();
  for (TKeyCode key : {vk::Right, vk::Right, vk::Right, vk::Left})
    Window->PressKey(key);
  // From tab 1: Right to 2, Right to 3, Right stays at the last tab, Left back to 2.
  EXPECT_EQ(Tabs->ItemIndex(), 2);
  // One change from SetItemIndex, one from the click and three from the keys; the blocked Right
  // adds none.
  EXPECT_EQ(Changes, 5);

  // A number without a tab selects nothing and shows no page.
  Tabs->SetItemIndex(7);
  EXPECT_EQ(SelectedTabs(), (std::vector<bool>(4, false)));
  EXPECT_EQ(VisiblePages(), (std::vector<bool>(4, false)));
}

TEST_F(TabControls, HidingATabRenumbersTheOthersAndTheSelectionFollowsTheNumber) {
  Tabs->SetItemIndex(1);
  Items[1]->SetVisible(false);
  Tabs->Realign();
  // With tab 1 hidden, the later tabs move up one number and Items[2] moves to x=70, right after
  // the 70-wide first tab; the selection stays at number 1, so it now falls on Items[2].
  EXPECT_EQ(Items[2]->Index(), 1);
  EXPECT_EQ(Items[3]->Index(), 2);
  EXPECT_EQ(Items[2]->Position()->X(), 70);
  EXPECT_EQ(Tabs->TabByIndex(1), Items[2]);
  EXPECT_EQ(SelectedTabs(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(VisiblePages(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(TabControls, DestroyingAPageClearsTheLayoutOfItsTabAndDestroyingATabClosesTheStrip) {
  Tabs->SetItemIndex(0);
  delete Items[0]->Layout();
  EXPECT_EQ(Items[0]->Layout(), nullptr);
  Tabs->SetItemIndex(1);
  Tabs->SetItemIndex(0);
  // With no page left for tab 0, the frame's fill colour from TabStyle shows through.
  EXPECT_EQ(Pixel(100, 80), 0xFFC0C0C0);

  delete Items[1];
  // Deleting a tab closes its gap in the strip just as hiding one does.
  EXPECT_EQ(Items[2]->Position()->X(), 70);
  EXPECT_EQ(Items[2]->Index(), 1);
}

TEST_F(TabControls, TheSelectedTabsStyleHearsIsSelected) {
  Tabs->SetItemIndex(0);
  Settle();
  // Lets the 0.1-long colour animations finish.
  Backend->AdvanceTime(200);
  // (10, 10) lies in the first tab and (80, 10) in the second.
  EXPECT_EQ(Pixel(10, 10), Green);
  EXPECT_EQ(Pixel(80, 10), Grey);
  Window->Click(80, 10);
  Backend->AdvanceTime(200);
  EXPECT_EQ(Pixel(10, 10), Grey);
  EXPECT_EQ(Pixel(80, 10), Green);
}

TEST_F(TabControls, TabsWhoseStylePartsAreOfTheWrongClassStillSwitch) {
  // Both style parts are layouts, and 'text' is a rectangle rather than a text object.
  UseStyle(
      "  object TlxLayout\n    ResourceName = 'tabcontrolstyle'\n  end\n"
      "  object TlxLayout\n    ResourceName = 'tabitemstyle'\n"
      "    object TlxRectangle\n      ResourceName = 'text'\n    end\n"
      "    object TlxRectangle\n      ResourceName = 'foreground'\n    end\n  end\n");
  Tabs->SetItemIndex(0);
  Settle();
  ASSERT_NE(Items[2]->StyleObject(), nullptr);
  Items[2]->SetText(u"Front");
  // x=150 lies in the third tab, which spans 128 to 221.
  Window->Click(150, 10);
  EXPECT_EQ(Tabs->ItemIndex(), 2);
  EXPECT_EQ(Pixel(100, 80), PageColors[2]);
}

}  // namespace
