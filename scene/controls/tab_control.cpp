/*
 * Lays out a tab control: each realignment numbers the visible tab items in child order, takes the
 * strip height from the tallest of them, sets the style's frame below the strip and lines the tabs
 * up from the left, showing only the page of the tab whose number equals ItemIndex. Selection
 * changes, added or removed children, style binding and mouse presses lead to Realign, and the
 * Aligning flag keeps it from re-entering while tabs and pages move.
 */
#include "scene/controls/tab_control.h"

#include <algorithm>

#include "scene/controls/tab_item.h"
#include "scene/core/bounds.h"

const TClassInfo& TlxTabControl::StaticClass() {
  using T = TlxTabControl;
  static const TClassInfo info = DescribeClass<T, TlxControl>(
      "TlxTabControl",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::ItemIndex, &T::SetItemIndex>("ItemIndex").DefaultValue(-1),
          Published<&T::OnChange, &T::SetOnChange>("OnChange"),
      });
  return info;
}

TlxTabControl::TlxTabControl(TComponent* Owner) : TlxControl(Owner) {
  SetBounds(0, 0, 200, 200);
  SetCanFocused(true);
  AutoCapture = true;
  SetClipChildren(true);
}

void TlxTabControl::SetItemIndex(int Value) {
  if (Value == ItemIndexValue) return;
  // Not checked against the tabs: a number no visible tab has leaves every page hidden and every
  // tab unselected.
  ItemIndexValue = Value;
  Realign();
  ChangeEvent(this);
}

std::vector<TlxTabItem*> TlxTabControl::TabItems() const {
  std::vector<TlxTabItem*> tabs;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (auto* tab = dynamic_cast<TlxTabItem*>(Children(i))) tabs.push_back(tab);
  return tabs;
}

// Hidden tabs keep their old numbers, which a visible tab may have taken: only visible tabs
// answer to a number.
TlxTabItem* TlxTabControl::TabByIndex(int Index) const {
  for (TlxTabItem* tab : TabItems())
    if (tab->Visible() && tab->Index() == Index) return tab;
  return nullptr;
}

void TlxTabControl::BindStyle() {
  Realign();
}

void TlxTabControl::AddObject(TlxObject* Object) {
  TlxControl::AddObject(Object);
  if (!IsLoading()) Realign();
}

void TlxTabControl::RemoveObject(TlxObject* Object) {
  TlxControl::RemoveObject(Object);
  if (!IsDestroying()) Realign();
}

void TlxTabControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseDown(Button, Shift, X, Y);
  Realign();
}

void TlxTabControl::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxControl::KeyDown(Key, KeyChar, Shift);
  int step = 0;
  if (Key == vk::Left) step = -1;
  if (Key == vk::Right) step = 1;
  // At the first tab, Left asks for number -1; no tab has it, so the key passes on untouched.
  if (step == 0 || !TabByIndex(ItemIndexValue + step)) return;
  SetItemIndex(ItemIndexValue + step);
  // Clearing the key marks it as handled.
  Key = 0;
}

void TlxTabControl::Realign() {
  TlxControl::Realign();
  // Moving tabs and pages can call back into Realign, for example through a tab's Resized, so a
  // nested call stops here.
  if (Aligning || IsLoading() || IsDestroying()) return;
  Aligning = true;
  try {
    const std::vector<TlxTabItem*> tabs = TabItems();
    const float strip = NumberTabs(tabs);
    PlaceFrame(strip);
    PlaceTabs(tabs, strip);
  } catch (...) {
    // The flag is reset before rethrowing, or no later realignment would run.
    Aligning = false;
    throw;
  }
  Aligning = false;
}

float TlxTabControl::NumberTabs(const std::vector<TlxTabItem*>& Tabs) {
  int next = 0;
  float strip = 0;
  for (TlxTabItem* tab : Tabs) {
    if (!tab->Visible()) continue;
    // Visible tabs A, hidden B, visible C become 0 and 1; B keeps whatever number it had.
    tab->SetIndex(next++);
    const TlxRect pad = tab->Padding()->Rect();
    // A tab 20 high with padding 2 above and 3 below needs a strip of 25.
    strip = std::max(strip, pad.Top + tab->Height() + pad.Bottom);
  }
  return strip;
}

void TlxTabControl::PlaceFrame(float Strip) {
  TlxVisualObject* frame = StyleObject();
  if (!frame) return;
  const TlxRect pad = frame->Padding()->Rect();
  frame->SetAlign(vaNone);
  // In a 200 by 200 control with a strip of 25 and frame padding 5 all round, the frame spans (5,
  // 30) to (195, 195).
  frame->SetBounds(pad.Left, Strip + pad.Top, Width() - pad.Left - pad.Right,
                   Height() - Strip - pad.Top - pad.Bottom);
  frame->BringToFront();
}

void TlxTabControl::PlaceTabs(const std::vector<TlxTabItem*>& Tabs, float Strip) {
  float x = 0;
  for (TlxTabItem* tab : Tabs) {
    const bool selected = tab->Visible() && tab->Index() == ItemIndexValue;
    TlxVisualObject* page = tab->Layout();
    if (!tab->Visible()) {
      // The page of a hidden tab hides with it, whatever number the tab kept.
      if (page) page->SetVisible(false);
    } else {
      const TlxRect pad = tab->Padding()->Rect();
      tab->SetAlign(vaNone);
      if (page) {
        page->SetAlign(vaNone);
        page->SetVisible(selected);
        page->SetDesignHide(!selected);
        page->SetClipChildren(true);
        if (selected) page->BringToFront();
      }
      // Every tab is as high as the strip less its own vertical padding; two 60-wide tabs with
      // padding 2 each side start at 2 and 66.
      tab->SetBounds(pad.Left + x, pad.Top, tab->Width(), Strip - pad.Top - pad.Bottom);
      tab->Realign();
      x += pad.Left + tab->Width() + pad.Right;
    }
    // Only a real change is passed on, since each call announces "IsSelected" to the style.
    if (tab->IsSelected() != selected) tab->SetSelected(selected);
  }
}
