#include "scene/controls/list_box.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "scene/controls/list_box_content.h"
#include "scene/controls/list_box_item.h"
#include "scene/controls/scroll_bar.h"
#include "scene/core/bounds.h"
#include "scene/core/position.h"

namespace {

// The wheel delta that scrolls the items by one unit.
constexpr float WheelDivisor = 5;
// More columns than this never fit on a screen.
constexpr float MaxColumns = 10000;

// One axis of the list: the one it scrolls along (x in a horizontal list) or the one across.
// Rectangles and paddings alike are read through it: their start is left or top, their end
// right or bottom.
struct TAxis {
  bool X;
  float Start(const TlxRect& R) const { return X ? R.Left : R.Top; }
  float End(const TlxRect& R) const { return X ? R.Right : R.Bottom; }
  float Size(const TlxRect& R) const { return End(R) - Start(R); }
  float Of(const TlxPoint& P) const { return X ? P.X : P.Y; }
  float SizeOf(const TlxVisualObject& Object) const { return X ? Object.Width() : Object.Height(); }
  void SetSize(TlxVisualObject& Object, float Value) const {
    X ? Object.SetWidth(Value) : Object.SetHeight(Value);
  }
  // Start and end padding together.
  float Padding(const TlxVisualObject& Object) const {
    const TlxRect& p = Object.Padding()->Rect();
    return Start(p) + End(p);
  }
};

// Places Part (a style part anywhere below the list) over R, a rectangle in From's coordinates.
void PlaceOver(TlxVisualObject& Part, TlxVisualObject& From, const TlxRect& R) {
  TlxPoint at = From.LocalToAbsolute({R.Left, R.Top});
  if (Part.Parent() && Part.Parent()->IsVisual())
    at = static_cast<TlxVisualObject*>(Part.Parent())->AbsoluteToLocal(at);
  Part.SetBounds(at.X, at.Y, RectWidth(R), RectHeight(R));
}

// How many cells of Cell units fit into Room; at least one.
int CellsFitting(float Room, float Cell) {
  const float cells = std::trunc(Room / Cell);
  return cells >= 1 ? static_cast<int>(std::min(cells, MaxColumns)) : 1;
}

}  // namespace

const TClassInfo& TlxListBox::StaticClass() {
  using L = TlxListBox;
  static const TClassInfo info = DescribeClass<L, TlxControl>(
      "TlxListBox",
      {
          Published<&L::CanFocused, &L::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&L::ItemIndex, &L::SetItemIndex>("ItemIndex").DefaultValue(-1),
          Published<&L::OnChange, &L::SetOnChange>("OnChange"),
          Published<&L::DisableMouseWheel, &L::SetDisableMouseWheel>("DisableMouseWheel")
              .DefaultValue(false),
          Published<&L::ScrollBarSize, &L::SetScrollBarSize>("ScrollBarSize")
              .StoredWhen<&L::IsScrollBarSizeStored>(),
          Published<&L::Columns, &L::SetColumns>("Columns").DefaultValue(1),
          Published<&L::ItemWidth, &L::SetItemWidth>("ItemWidth")
              .StoredWhen<&L::IsItemWidthStored>(),
          Published<&L::ItemHeight, &L::SetItemHeight>("ItemHeight")
              .StoredWhen<&L::IsItemHeightStored>(),
          Published<&L::HideSelectionUnfocused, &L::SetHideSelectionUnfocused>(
              "HideSelectionUnfocused")
              .DefaultValue(true),
      });
  return info;
}

TlxListBox::TlxListBox(TComponent* Owner) : TlxControl(Owner) {
  SetWidth(100);
  SetHeight(100);
  SetCanFocused(true);
  AutoCapture = true;
  ContentObject = new TlxListBoxContent(*this);
  ContentObject->SetStored(false);
  ContentObject->SetLocked(true);
  TlxControl::AddObject(ContentObject);
}

TlxListBox::~TlxListBox() {
  if (ContentObject) ContentObject->ForgetList();
}

// --- Properties ---

void TlxListBox::SetScrollBarSize(float Value) {
  if (!(Value >= 1)) Value = 1;
  if (Value == BarSize) return;
  BarSize = Value;
  ApplyBarThickness();
  Realign();
}

void TlxListBox::SetColumns(int Value) {
  Value = std::max(Value, 1);
  if (Value == ColumnsValue) return;
  ColumnsValue = Value;
  Realign();
}

void TlxListBox::SetItemWidth(float Value) {
  if (Value == ItemWidthValue) return;
  ItemWidthValue = Value;
  Realign();
}

void TlxListBox::SetItemHeight(float Value) {
  if (Value == ItemHeightValue) return;
  ItemHeightValue = Value;
  Realign();
}

void TlxListBox::SetHideSelectionUnfocused(bool Value) {
  if (Value == HideUnfocused) return;
  HideUnfocused = Value;
  Realign();
}

// --- Items ---

std::vector<TlxListBoxItem*> TlxListBox::Items() const {
  std::vector<TlxListBoxItem*> items;
  if (!ContentObject) return items;
  for (int i = 0; i < ContentObject->ChildrenCount(); ++i)
    if (auto* item = dynamic_cast<TlxListBoxItem*>(ContentObject->Children(i)))
      items.push_back(item);
  return items;
}

int TlxListBox::Count() const {
  return static_cast<int>(Items().size());
}

TlxListBoxItem* TlxListBox::ItemByIndex(int Index) const {
  if (Index < 0) return nullptr;
  for (TlxListBoxItem* item : Items())
    if (item->Index() == Index) return item;
  return nullptr;
}

void TlxListBox::EndUpdate() {
  if (UpdateCount == 0 || --UpdateCount > 0) return;
  Realign();
  if (std::exchange(SelectionLost, false)) SelectedItemRemoved();
}

void TlxListBox::Clear() {
  BeginUpdate();
  std::vector<TlxListBoxItem*> items = Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    delete *it;
  EndUpdate();
}

void TlxListBox::SelectedItemRemoved() {
  Selected = nullptr;
  if (UpdateCount > 0) {
    SelectionLost = true;
    return;
  }
  ItemIndexValue = std::min(ItemIndexValue, Count() - 1);
  SelectionChanged();
}

void TlxListBox::AddObject(TlxObject* Object) {
  const bool listed =
      dynamic_cast<TlxListBoxItem*>(Object) || dynamic_cast<TlxListBoxSelection*>(Object);
  if (ContentObject && listed && !AttachingStyle)
    ContentObject->AddObject(Object);  // the content realigns the list around it
  else
    TlxControl::AddObject(Object);
}

void TlxListBox::RemoveObject(TlxObject* Object) {
  if (Object == ContentObject) ContentObject = nullptr;
  TlxControl::RemoveObject(Object);
}

// --- Style ---

void TlxListBox::ApplyStyle() {
  // The style copy is the list's own child, whatever its class.
  AttachingStyle = true;
  try {
    TlxControl::ApplyStyle();
  } catch (...) {
    AttachingStyle = false;
    throw;
  }
  AttachingStyle = false;
}

TlxScrollBar* TlxListBox::ScrollBarPart() const {
  return StylePart<TlxScrollBar>("vscrollbar");
}

TlxScrollBar* TlxListBox::ShownScrollBar() const {
  TlxScrollBar* bar = ScrollBarPart();
  return bar && bar->Visible() ? bar : nullptr;
}

// A marker the designer put among the items serves when the style has none.
TlxListBoxSelection* TlxListBox::SelectionPart() const {
  if (auto* selection = StylePart<TlxListBoxSelection>("selection")) return selection;
  return ContentObject
             ? dynamic_cast<TlxListBoxSelection*>(ContentObject->FindResource("selection"))
             : nullptr;
}

void TlxListBox::BindStyle() {
  if (TlxScrollBar* bar = ScrollBarPart()) {
    bar->SetOnChange(TNotifyEvent([this](TObject*) { Realign(); }));
    bar->SetLocked(true);
    // The list places the bar itself, beside its items.
    bar->SetAlign(vaNone);
    ApplyBarThickness();
  }
  Realign();
}

void TlxListBox::ApplyBarThickness() {
  TlxScrollBar* bar = ScrollBarPart();
  if (!bar) return;
  bar->SetOrientation(Horizontal() ? lxHorizontal : lxVertical);
  TAxis{!Horizontal()}.SetSize(*bar, BarSize);
}

TlxRect TlxListBox::ContentRect() {
  auto* background = StylePart<TlxVisualObject>("background");
  return (background ? background->Margins() : Margins())->MarginRect(GetLocalRect());
}

// --- Layout ---

void TlxListBox::Realign() {
  if (IsDestroying() || Aligning || UpdateCount > 0) return;
  TlxControl::Realign();
  if (IsLoading() || !ContentObject) return;
  Aligning = true;
  try {
    LayOutItems();
  } catch (...) {
    Aligning = false;
    throw;
  }
  Aligning = false;
}

// Items go in groups of Columns: a column each in a horizontal list, a row each in a
// vertical one. Along the list every group is as long as its longest item; across it the
// groups share the room left beside the scroll bar.
void TlxListBox::LayOutItems() {
  const TAxis along{Horizontal()}, across{!Horizontal()};
  const TlxRect r = ContentRect();
  ContentObject->SetBounds(r.Left, r.Top, RectWidth(r), RectHeight(r));
  const std::vector<TlxListBoxItem*> items = Items();
  const TlxRect& padding = Padding()->Rect();
  const float room = across.Size(r) - across.Start(padding) - across.End(padding);
  std::vector<float> groups = GroupItems(items, room);
  // A scroll bar narrows the room across the list, which may take a column from each group,
  // so the groups are formed for the room the bar leaves when one is needed.
  auto total = [&groups] { return std::accumulate(groups.begin(), groups.end(), 0.0f); };
  if (ScrollBarPart() && along.Size(r) < total()) groups = GroupItems(items, room - BarSize);
  const TlxRect rest = PlaceScrollBar(r, total(), items.size());
  KeepSelectedItem(items);
  PlaceItems(items, groups, rest);
}

std::vector<float> TlxListBox::GroupItems(const std::vector<TlxListBoxItem*>& Items, float Room) {
  const TAxis along{Horizontal()}, across{!Horizontal()};
  const float alongSize = Horizontal() ? ItemWidthValue : ItemHeightValue;
  const float acrossSize = Horizontal() ? ItemHeightValue : ItemWidthValue;
  if (acrossSize != 0) ColumnsValue = CellsFitting(Room, acrossSize);
  for (TlxListBoxItem* item : Items) {
    if (acrossSize != 0) across.SetSize(*item, acrossSize);
    if (alongSize != 0) along.SetSize(*item, alongSize);
  }
  std::vector<float> groups;
  for (size_t first = 0; first < Items.size(); first += ColumnsValue) {
    const size_t end = std::min(Items.size(), first + ColumnsValue);
    float extent = 0;
    for (size_t i = first; i < end; ++i)
      extent = std::max(extent, along.SizeOf(*Items[i]) + along.Padding(*Items[i]));
    for (size_t i = first; i < end; ++i)
      along.SetSize(*Items[i], extent - along.Padding(*Items[i]));
    groups.push_back(extent);
  }
  return groups;
}

// The bar shows along the far side of the content (the bottom of a horizontal list, the right
// of a vertical one) while the items are longer than the content; it takes its strip from the
// room the items have across the list.
TlxRect TlxListBox::PlaceScrollBar(const TlxRect& R, float Total, size_t Count) {
  const TAxis along{Horizontal()}, across{!Horizontal()};
  TlxRect rest = R;
  TlxScrollBar* bar = ScrollBarPart();
  if (!bar) return rest;
  bar->SetVisible(along.Size(R) < Total);
  if (!bar->Visible()) return rest;
  ApplyBarThickness();
  bar->SetMax(Total);
  bar->SetViewportSize(along.Size(R));
  if (Count > 0) bar->SetSmallChange(Total / Count);
  const float thickness = across.SizeOf(*bar);
  const TlxRect strip = Horizontal() ? TlxRect{R.Left, R.Bottom - thickness, R.Right, R.Bottom}
                                     : TlxRect{R.Right - thickness, R.Top, R.Right, R.Bottom};
  PlaceOver(*bar, *this, strip);
  (Horizontal() ? rest.Bottom : rest.Right) -= thickness;
  return rest;
}

// The selected item keeps its selection wherever the items before it moved it; an index past
// the items falls back to the last one.
void TlxListBox::KeepSelectedItem(const std::vector<TlxListBoxItem*>& Items) {
  if (auto it = std::find(Items.begin(), Items.end(), Selected); it != Items.end())
    ItemIndexValue = static_cast<int>(it - Items.begin());
  ItemIndexValue = std::min(ItemIndexValue, static_cast<int>(Items.size()) - 1);
  Selected = nullptr;
}

void TlxListBox::PlaceItems(const std::vector<TlxListBoxItem*>& Items,
                            const std::vector<float>& Groups, const TlxRect& Rest) {
  const TAxis along{Horizontal()}, across{!Horizontal()};
  const float acrossSize = Horizontal() ? ItemHeightValue : ItemWidthValue;
  const float cell = acrossSize != 0 ? acrossSize : across.Size(Rest) / ColumnsValue;
  TlxScrollBar* bar = ShownScrollBar();
  const float scrolled = bar ? bar->Value() : 0;
  TlxListBoxSelection* selection = SelectionPart();
  float groupStart = 0;
  for (size_t index = 0; index < Items.size(); ++index) {
    const size_t group = index / ColumnsValue, k = index % ColumnsValue;
    if (k == 0 && group > 0) groupStart += Groups[group - 1];
    TlxListBoxItem& item = *Items[index];
    const TlxRect& padding = item.Padding()->Rect();
    const float a = groupStart + along.Start(padding) - scrolled;
    const float c = k * cell + across.Start(padding);
    const float aSize = along.SizeOf(item), cSize = cell - across.Padding(item);
    if (Horizontal())
      item.SetBounds(a, c, aSize, cSize);
    else
      item.SetBounds(c, a, cSize, aSize);
    item.SetIndex(static_cast<int>(index));
    if (item.Index() != ItemIndexValue) continue;
    Selected = &item;
    if (selection) {
      PlaceSelection(*selection, item);
      selection->SetVisible(ShowsSelection());
    }
  }
  if (selection && !Selected) selection->SetVisible(false);
}

// --- Selection ---

void TlxListBox::SetItemIndex(int Value) {
  // A stream names the index before the items it loads.
  if (IsLoading()) {
    ItemIndexValue = Value;
    return;
  }
  Value = std::clamp(Value, -1, std::max(-1, Count() - 1));
  if (Value == ItemIndexValue) return;
  if (TlxListBoxItem* previous = ItemByIndex(ItemIndexValue)) previous->Repaint();
  ItemIndexValue = Value;
  SelectionChanged();
}

void TlxListBox::SelectionChanged() {
  TlxListBoxItem* item = ItemByIndex(ItemIndexValue);
  Selected = item;
  if (item) ScrollIntoView(*item);
  if (TlxListBoxSelection* selection = SelectionPart()) {
    selection->SetVisible(ItemIndexValue >= 0 && ShowsSelection());
    if (item) {
      PlaceSelection(*selection, *item);
      selection->Repaint();
      item->Repaint();
    }
  }
  ChangeEvent(item);
}

// Scrolls so that the item's cell shows whole, its start first when it is longer than the
// view.
void TlxListBox::ScrollIntoView(TlxListBoxItem& Item) {
  TlxScrollBar* bar = ShownScrollBar();
  if (!bar || !ContentObject) return;
  const TAxis along{Horizontal()};
  const TlxRect& padding = Item.Padding()->Rect();
  const float position = along.Of(Item.Position()->Point());
  const float start = position - along.Start(padding);
  const float end = position + along.SizeOf(Item) + along.End(padding);
  const float view = along.SizeOf(*ContentObject);
  if (start < 0)
    bar->SetValue(bar->Value() + start);
  else if (end > view)
    bar->SetValue(bar->Value() + std::min(end - view, start));
}

bool TlxListBox::ShowsSelection() const {
  return !HideUnfocused || IsFocused();
}

void TlxListBox::PlaceSelection(TlxListBoxSelection& Selection, TlxListBoxItem& Item) {
  PlaceOver(Selection, *ContentObject, Item.GetParentRect());
}

void TlxListBox::EnterFocus() {
  TlxControl::EnterFocus();
  if (HideUnfocused && ItemIndexValue >= 0)
    if (TlxListBoxSelection* selection = SelectionPart()) selection->SetVisible(true);
}

void TlxListBox::KillFocus() {
  TlxControl::KillFocus();
  if (HideUnfocused)
    if (TlxListBoxSelection* selection = SelectionPart()) selection->SetVisible(false);
}

// --- Input ---

TlxListBoxItem* TlxListBox::ItemAtPoint(float X, float Y) {
  if (!ContentObject) return nullptr;
  const TlxPoint p = LocalToAbsolute({X, Y});
  if (!ContentObject->PointInObject(p.X, p.Y)) return nullptr;
  for (TlxListBoxItem* item : Items())
    if (item->Visible() && item->PointInObject(p.X, p.Y)) return item;
  return nullptr;
}

void TlxListBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (TlxListBoxItem* item = ItemAtPoint(X, Y)) SetItemIndex(item->Index());
  PressedOnList = true;
}

void TlxListBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!PressedOnList || !Shift.Contains(ssLeft)) return;
  if (TlxListBoxItem* item = ItemAtPoint(X, Y)) SetItemIndex(item->Index());
}

void TlxListBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) PressedOnList = false;
}

void TlxListBox::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  TlxControl::MouseWheel(Shift, WheelDelta, Handled);
  if (Handled || WheelDisabled) return;
  if (TlxScrollBar* bar = ShownScrollBar()) {
    bar->SetValue(bar->Value() - WheelDelta / WheelDivisor);
    Handled = true;
  }
}

// One step moves by an item along a row of the grid, a bigger step by a row (a column in a
// horizontal list).
bool TlxListBox::KeyTarget(TKeyCode Key, int& Target) const {
  const int last = Count() - 1, index = ItemIndexValue, columns = ColumnsValue;
  const bool horizontal = Horizontal();
  const TKeyCode stepBack = horizontal ? vk::Up : vk::Left;
  const TKeyCode stepOn = horizontal ? vk::Down : vk::Right;
  const TKeyCode rowBack = horizontal ? vk::Left : vk::Up;
  const TKeyCode rowOn = horizontal ? vk::Right : vk::Down;
  Target = index;
  if (Key == vk::End)
    Target = std::max(0, last + 1 - columns);
  else if (Key == vk::Home)
    Target = 0;
  else if (Key == stepBack && index > 0)
    Target = index - 1;
  else if (Key == rowBack && index > 0)
    Target = std::max(0, index - columns);
  else if (Key == stepOn && index < last)
    Target = index + 1;
  else if (Key == rowOn && index < last)
    Target = std::min(last, index + columns);
  return Key == vk::End || Key == vk::Home || Key == stepBack || Key == stepOn || Key == rowBack ||
         Key == rowOn;
}

void TlxListBox::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxControl::KeyDown(Key, KeyChar, Shift);
  if (Key == 0 || Count() == 0) return;
  int target = 0;
  if (!KeyTarget(Key, target)) return;
  Key = 0;
  SetItemIndex(target);
}

// --- Horizontal list ---

const TClassInfo& TlxHorzListBox::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxHorzListBox, TlxListBox>("TlxHorzListBox");
  return info;
}

TlxHorzListBox::TlxHorzListBox(TComponent* Owner) : TlxListBox(Owner) {
  SetResource("listboxstyle");
}
