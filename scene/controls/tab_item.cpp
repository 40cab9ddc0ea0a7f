/*
 * One caption of a tab control: it keeps its page, the number the control gives it and its
 * selected state. Changing the page or the size asks the parent tab control to realign, and its
 * own Realign places the page below the caption, inside the control's margins and the page's
 * padding. A left release selects its number.
 */
#include "scene/controls/tab_item.h"

#include "scene/controls/tab_control.h"
#include "scene/core/bounds.h"

namespace {
constexpr float TabHeight = 20;
}  // namespace

const TClassInfo& TlxTabItem::StaticClass() {
  using T = TlxTabItem;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxTabItem", {
                        Published<&T::Layout, &T::SetLayout>("Layout"),
                        Published<&T::IsSelected>("IsSelected").NotStored(),
                    });
  return info;
}

TlxTabItem::TlxTabItem(TComponent* Owner) : TlxTextControl(Owner) {
  SetHeight(TabHeight);
}

TlxTabControl* TlxTabItem::TabControl() const {
  // nullptr when the parent is not a tab control; every step that needs the control is then
  // skipped.
  return dynamic_cast<TlxTabControl*>(Parent());
}

void TlxTabItem::SetLayout(TlxVisualObject* Value) {
  if (Value == Page) return;
  SetWatched(Page, Value);
  if (IsLoading()) return;
  if (TlxTabControl* tabs = TabControl()) tabs->Realign();
}

void TlxTabItem::SetSelected(bool Value) {
  Selected = Value;
  Trigger("IsSelected");
}

void TlxTabItem::BindStyle() {
  TlxTextControl::BindStyle();
  const TlxTabControl* tabs = TabControl();
  // Looked up through TabByIndex, because a hidden tab may still hold the selected number.
  SetSelected(tabs && tabs->TabByIndex(tabs->ItemIndex()) == this);
}

void TlxTabItem::Resized() {
  TlxTextControl::Resized();
  if (TlxTabControl* tabs = TabControl()) tabs->Realign();
}

void TlxTabItem::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (TlxTabControl* tabs = TabControl()) tabs->SetItemIndex(IndexValue);
}

void TlxTabItem::Realign() {
  TlxTextControl::Realign();
  TlxTabControl* tabs = TabControl();
  // The flag keeps a nested call from placing the page again while SetBounds runs.
  if (PlacingPage || !Page || !tabs || IsLoading()) return;
  PlacingPage = true;
  const TlxRect frame = tabs->Margins()->Rect();
  const TlxRect pad = Page->Padding()->Rect();
  // For a caption 20 high in a 200 by 200 control, with no margins or padding, the page covers (0,
  // 20) with size 200 by 180.
  Page->SetBounds(frame.Left + pad.Left, Height() + frame.Top + pad.Top,
                  tabs->Width() - frame.Left - frame.Right - pad.Left - pad.Right,
                  tabs->Height() - Height() - frame.Top - frame.Bottom - pad.Top - pad.Bottom);
  PlacingPage = false;
}

void TlxTabItem::ObjectDestroying(TlxObject* Object) {
  TlxTextControl::ObjectDestroying(Object);
  if (Object == Page) Page = nullptr;
}
