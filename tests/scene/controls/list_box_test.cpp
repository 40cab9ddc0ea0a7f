/*
 * Covers TlxListBox and its horizontal form. Items are added as children of the list but held and
 * numbered in its content object, which fills the list inside the style's background margins. The
 * items are laid out in rows or columns that become a grid when items are narrower than the
 * content. The list scrolls with a bar from its style when the items overflow. Selection follows
 * clicks, drags, keys and removal, and each change is reported through OnChange with the selected
 * item as sender. The fixture's style makes the selection marker visible around the items, so
 * pixels can show where it lies.
 */
#include <memory>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "runtime/stream.h"
#include "scene/controls/layout_classes.h"
#include "scene/controls/list_box.h"
#include "scene/controls/list_box_classes.h"
#include "scene/controls/list_box_content.h"
#include "scene/controls/list_box_item.h"
#include "scene/controls/scroll_bar.h"
#include "scene/core/position.h"

namespace {

// These match the style's item fill '#FFC0C0C0' and marker fill '#FF2060A0'.
constexpr uint32_t ItemColor = 0xFFC0C0C0, SelectedColor = 0xFF2060A0;

// A list style with a framed background, a scroll bar and an opaque selection marker painted
// under items that only fill their middle, so that the marker shows around them.
std::string ListStyles() {
  // The background's margins of 1 inset the content by one unit on every side, so a 100 x 100 list
  // has its content at (1, 1, 99, 99).
  const std::string list =
      ObjectText("TlxVisualObject", "listboxstyle",
                 "ClipChildren = True\r\n" +
                     ObjectText("TlxRectangle", "background",
                                "Align = vaContents\r\nMargins.Rect = '(1,1,1,1)'\r\n"
                                "Fill.Color = '#FFFFFFFF'\r\nStroke.Style = lxBrushNone\r\n") +
                     ObjectText("TlxScrollBar", "vscrollbar") +
                     ObjectText("TlxListBoxSelection", "selection"));
  const std::string selection =
      ObjectText("TlxRectangle", "listboxselectionstyle",
                 "Fill.Color = '#FF2060A0'\r\nStroke.Style = lxBrushNone\r\n");
  // The item's rectangle is padded by 4, so each item paints only its middle and leaves a 4-unit
  // ring where the marker below it can show.
  const std::string item =
      ObjectText("TlxVisualObject", "listboxitemstyle",
                 ObjectText("TlxRectangle", {},
                            "Align = vaClient\r\nPadding.Rect = '(4,4,4,4)'\r\n"
                            "Fill.Color = '#FFC0C0C0'\r\nStroke.Style = lxBrushNone\r\n"));
  return list + selection + item;
}

class ListBox : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterLayoutClasses();
    RegisterListBoxClasses();
    SetStyles(ListStyles());
  }

  // A list of Count items of Width x Height at (10, 10), Width x Height, settled.
  template <class List>
  List* MakeList(float Width, float Height, int Count, float ItemWidth = 60,
                 float ItemHeight = 19) {
    auto* list = Add<List>(10, 10, Width, Height);
    for (int i = 0; i < Count; ++i) {
      auto* item = new TlxListBoxItem(nullptr);
      item->SetBounds(0, 0, ItemWidth, ItemHeight);
      item->SetParent(list);
    }
    // The handler is attached after the items are added, so only changes made by the test are
    // recorded in Senders.
    list->SetOnChange(TNotifyEvent([this](TObject* Sender) { Senders.push_back(Sender); }));
    Settle();
    return list;
  }

  // The rectangle is given in the coordinates of the item's parent, the content.
  static TlxRect ItemRect(TlxListBox& List, int Index) {
    return List.ItemByIndex(Index)->GetParentRect();
  }
  static TlxScrollBar* Bar(TlxListBox& List) { return PartOf<TlxScrollBar>(List, "vscrollbar"); }

  std::vector<TObject*> Senders;
};

TEST_F(ListBox, HoldsItsItemsInItsContentAndNumbersThem) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  EXPECT_EQ(list->GetItemClassName(), "TlxListBoxItem");
  ASSERT_NE(list->Content(), nullptr);
  EXPECT_EQ(list->Content()->ChildrenCount(), 3);
  EXPECT_EQ(list->Count(), 3);
  // The content fills the list inside the background's margins.
  EXPECT_EQ(list->Content()->GetParentRect(), (TlxRect{1, 1, 99, 99}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // A vertical list gives each row of one item the whole width.
    EXPECT_EQ(ItemRect(*list, i), (TlxRect{0, 19.0f * i, 98, 19.0f * (i + 1)}));
  }
  // Three rows of 19 take 57 of the content's 98, so the list shows no scroll bar.
  EXPECT_FALSE(Bar(*list)->Visible());
}

TEST_F(ListBox, AHorizontalListGivesEachItemTheContentsHeight) {
  // The content is 298 x 89. Each 60-wide item takes one column at the full height of 89, giving
  // one row.
  auto* list = MakeList<TlxHorzListBox>(300, 91, 3);
  EXPECT_EQ(list->Resource(), "listboxstyle");
  EXPECT_EQ(list->Columns(), 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ItemRect(*list, i), (TlxRect{60.0f * i, 0, 60.0f * (i + 1), 89}));
  list->SetFocus();
  list->SetItemIndex(0);
  Window->PressKey(vk::Right);
  EXPECT_EQ(list->ItemIndex(), 1);
  Window->PressKey(vk::Left);
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBox, AHorizontalListTooLongScrollsAndShowsItsLastItemWhole) {
  // Five 60-wide items need 300 across a content of 198, so the bar appears with Max 300 and a
  // viewport of 198. It is 16 high along the content's bottom, at window y 84..100, and the items
  // get 89 less 16, which is 73.
  auto* list = MakeList<TlxHorzListBox>(200, 91, 5);  // 300 units of items in 198
  TlxScrollBar* bar = Bar(*list);
  ASSERT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Orientation(), lxHorizontal);
  EXPECT_EQ(bar->Height(), 16);
  EXPECT_EQ(bar->Max(), 300);
  EXPECT_EQ(bar->ViewportSize(), 198);
  // Along the bottom of the content, which leaves the items the rest of the height.
  EXPECT_EQ(bar->GetAbsoluteRect(), (TlxRect{11, 84, 209, 100}));
  EXPECT_EQ(ItemRect(*list, 0), (TlxRect{0, 0, 60, 73}));
  list->SetFocus();
  // End selects item 4 and scrolls to 300 less 198, which is 102. Item 4's 240..300 then shows at
  // 138..198, whole.
  Window->PressKey(vk::End);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(bar->Value(), 102);
  EXPECT_EQ(ItemRect(*list, 4), (TlxRect{138, 0, 198, 73}));
  Window->PressKey(vk::Home);
  EXPECT_EQ(bar->Value(), 0);
  // The wheel scrolls by a fifth of its delta.
  Window->Wheel(-120, 100, 40);
  EXPECT_EQ(bar->Value(), 24);
  list->SetDisableMouseWheel(true);
  Window->Wheel(-120, 100, 40);
  EXPECT_EQ(bar->Value(), 24);
}

TEST_F(ListBox, SelectsTheItemClickedOrDraggedOverAndKeepsItBesideTheItems) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  // Window y 35 is content y 24, inside the second row (19..38).
  Window->Click(50, 35);  // the second row
  EXPECT_EQ(list->ItemIndex(), 1);
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], list->ItemByIndex(1));
  // The marker shows around the item while the list has the focus.
  EXPECT_EQ(Pixel(13, 31), SelectedColor);
  EXPECT_EQ(Pixel(50, 35), ItemColor);
  // Content y 84 lies below the three rows (0..57), so the click selects nothing new and the index
  // stays.
  Window->Click(50, 95);  // below the last item
  EXPECT_EQ(list->ItemIndex(), 1);
  // The drag starts in row 0 at content y 4 and ends in row 2 at content y 44. It selects each row
  // in turn, adding three changes to the click's one.
  Window->Drag(50, 15, 50, 55);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(Senders.size(), 4u);  // the drag went through all three
}

TEST_F(ListBox, SettingTheSameIndexRaisesNothingAndMinusOneHidesTheSelection) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  list->SetHideSelectionUnfocused(false);
  list->SetItemIndex(2);
  // Setting the index it already has reports no change.
  list->SetItemIndex(2);
  EXPECT_EQ(Senders.size(), 1u);
  auto* selection = PartOf<TlxListBoxSelection>(*list, "selection");
  ASSERT_NE(selection, nullptr);
  EXPECT_TRUE(selection->Visible());
  // Item 2 spans content y 38..57. In the window that is 49..68, and the marker spans the
  // content's 98 width from x 11 to 109.
  EXPECT_EQ(selection->GetAbsoluteRect(), (TlxRect{11, 49, 109, 68}));
  list->SetItemIndex(-1);
  EXPECT_FALSE(selection->Visible());
  ASSERT_EQ(Senders.size(), 2u);
  // Clearing the selection is reported with a null sender.
  EXPECT_EQ(Senders[1], nullptr);
  list->SetItemIndex(7);  // past the end: the last item
  EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListBox, HidesItsSelectionWhileUnfocusedUnlessToldOtherwise) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  auto* other = Add<TlxListBox>(120, 10, 50, 50);
  auto* selection = PartOf<TlxListBoxSelection>(*list, "selection");
  list->SetItemIndex(0);
  // The list has not had the focus yet, so its selection is hidden by default.
  EXPECT_FALSE(selection->Visible());
  list->SetFocus();
  EXPECT_TRUE(selection->Visible());
  other->SetFocus();
  EXPECT_FALSE(selection->Visible());
  list->SetHideSelectionUnfocused(false);
  EXPECT_TRUE(selection->Visible());
}

struct KeyCase {
  const char* Name;
  bool Horizontal;
  int Start;
  TKeyCode Key;
  int Expected;
};

// Ten 30-unit cells in a 94-unit content give three per line, with lines of 0-2, 3-5, 6-8 and 9.
// In a vertical list Left and Right step by one and Up and Down by three, stopping at the ends. In
// a horizontal list those roles swap.
TEST_F(ListBox, ArrowKeysHomeAndEndMoveThroughTheGrid) {
  // Ten 30-unit items in grids of three: rows of a vertical list, columns of a horizontal one.
  const KeyCase cases[] = {
      {"vertical right", false, 4, vk::Right, 5},
      {"vertical left", false, 4, vk::Left, 3},
      {"vertical down", false, 4, vk::Down, 7},
      {"vertical down at end", false, 8, vk::Down, 9},
      {"vertical up", false, 4, vk::Up, 1},
      {"vertical up near top", false, 1, vk::Up, 0},
      {"vertical home", false, 5, vk::Home, 0},
      {"vertical end", false, 1, vk::End, 7},
      {"vertical none down", false, -1, vk::Down, 2},
      {"horizontal down", true, 4, vk::Down, 5},
      {"horizontal up", true, 4, vk::Up, 3},
      {"horizontal right", true, 4, vk::Right, 7},
      {"horizontal left", true, 4, vk::Left, 1},
      {"horizontal right at end", true, 9, vk::Right, 9},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TlxListBox* list = c.Horizontal
                           ? static_cast<TlxListBox*>(MakeList<TlxHorzListBox>(200, 96, 10, 30, 30))
                           : MakeList<TlxListBox>(96, 200, 10, 30, 30);
    // Sets the cell side across the list's direction, so three cells fit in a line.
    if (c.Horizontal)
      list->SetItemHeight(30);
    else
      list->SetItemWidth(30);
    EXPECT_EQ(list->Columns(), 3);
    list->SetFocus();
    list->SetItemIndex(c.Start);
    Window->PressKey(c.Key);
    EXPECT_EQ(list->ItemIndex(), c.Expected);
    // Each case builds and deletes its own list, so focus and selection do not carry over between
    // cases.
    delete list;
  }
}

// The content is 110 wide. Less the bar's 16 that leaves 94, room for three 30-unit columns. Ten
// items make four rows, 120 high, in a content 78 high, so the bar shows at x 105..121 along the
// content's right edge.
TEST_F(ListBox, AVerticalGridFitsItsColumnsAndScrollsDownTheRight) {
  auto* list = MakeList<TlxListBox>(112, 80, 10, 30, 30);
  list->SetItemWidth(30);
  EXPECT_EQ(list->Columns(), 3);  // 110 units less the 16 of the scroll bar
  TlxScrollBar* bar = Bar(*list);
  ASSERT_TRUE(bar->Visible());  // four rows of 30 in 78
  EXPECT_EQ(bar->Orientation(), lxVertical);
  EXPECT_EQ(bar->GetAbsoluteRect(), (TlxRect{105, 11, 121, 89}));
  EXPECT_EQ(bar->Max(), 120);
  EXPECT_EQ(ItemRect(*list, 4), (TlxRect{30, 30, 60, 60}));
  // Item 9's row spans 90..120. Scrolling by 120 less 78, which is 42, brings it to 48..78, the
  // content's bottom.
  list->SetItemIndex(9);
  EXPECT_EQ(bar->Value(), 42);
  EXPECT_EQ(ItemRect(*list, 9), (TlxRect{0, 48, 30, 78}));
}

TEST_F(ListBox, RemovingTheSelectedItemSelectsAgainAndSaysSo) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  list->SetItemIndex(2);
  // Removing the selected last item moves the selection to the new last item and reports that
  // item.
  delete list->ItemByIndex(2);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->ItemIndex(), 1);
  ASSERT_EQ(Senders.size(), 2u);
  EXPECT_EQ(Senders[1], list->ItemByIndex(1));
  // Another item's going leaves the selection on the same item, unannounced.
  TlxListBoxItem* selected = list->ItemByIndex(1);
  // Removing an item before the selection renumbers it from 1 to 0 but keeps the same item
  // selected.
  delete list->ItemByIndex(0);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->ItemByIndex(0), selected);
  EXPECT_EQ(Senders.size(), 2u);
  // Clear empties the list and reports the lost selection with a null sender.
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
  ASSERT_EQ(Senders.size(), 3u);
  EXPECT_EQ(Senders[2], nullptr);
}

TEST_F(ListBox, StreamsItsItemsAsItsOwnChildrenAndReadsThemBackIntoItsContent) {
  auto* list = MakeList<TlxListBox>(100, 100, 3);
  TMemoryStream text;
  // The items are written as the list's own children. When read back, they go into the copy's
  // content.
  list->SaveToTextStream(text);
  text.SetPosition(0);
  std::unique_ptr<TlxObject> read(CreateObjectFromTextStream(nullptr, text));
  auto* copy = dynamic_cast<TlxListBox*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->Content()->ChildrenCount(), 3);
  EXPECT_EQ(copy->ChildrenCount(), 1);  // the content, no style yet
}

}  // namespace
