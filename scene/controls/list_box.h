#pragma once
// TlxListBox: a list of TlxListBoxItem children laid out in a grid inside a clipping content
// object, one of them selected. Its style supplies a "background" whose margins frame the
// items, a "vscrollbar" that scrolls them and a "selection" marker. The selection follows
// clicks, drags across the items, the arrow keys, Home and End; the wheel scrolls.
// TlxListBox runs top to bottom in rows of Columns items; TlxHorzListBox runs left to right
// in columns of Columns items.

#include <vector>

#include "scene/controls/control.h"

class TlxListBoxContent;
class TlxListBoxItem;
class TlxListBoxSelection;
class TlxScrollBar;

class TlxListBox : public TlxControl {
 public:
  explicit TlxListBox(TComponent* Owner);
  ~TlxListBox() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The selected item's index; -1 for none. Raises OnChange with the item (nullptr for none)
  // as the sender whenever it changes.
  int ItemIndex() const { return ItemIndexValue; }
  void SetItemIndex(int Value);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  bool DisableMouseWheel() const { return WheelDisabled; }
  void SetDisableMouseWheel(bool Value) { WheelDisabled = Value; }
  // The thickness of the scroll bar; at least 1.
  float ScrollBarSize() const { return BarSize; }
  void SetScrollBarSize(float Value);
  // Items per row (per column in a horizontal list); at least 1. Recomputed by the layout
  // while the items have a fixed size across the list.
  int Columns() const { return ColumnsValue; }
  void SetColumns(int Value);
  // When not 0, the size every item is given.
  float ItemWidth() const { return ItemWidthValue; }
  void SetItemWidth(float Value);
  float ItemHeight() const { return ItemHeightValue; }
  void SetItemHeight(float Value);
  // The selection marker shows only while the list has the keyboard focus.
  bool HideSelectionUnfocused() const { return HideUnfocused; }
  void SetHideSelectionUnfocused(bool Value);
  bool IsScrollBarSizeStored() const { return BarSize != 16; }
  bool IsItemWidthStored() const { return ItemWidthValue != 0; }
  bool IsItemHeightStored() const { return ItemHeightValue != 0; }

  // The items, in order.
  int Count() const;
  // The item the layout numbered Index, or nullptr.
  TlxListBoxItem* ItemByIndex(int Index) const;
  // Layout waits until the last EndUpdate.
  void BeginUpdate() { ++UpdateCount; }
  void EndUpdate();
  // Frees every item.
  void Clear();
  // The object that holds the items.
  TlxListBoxContent* Content() const { return ContentObject; }
  // The area the items show in: the list less the margins of its style's "background" part,
  // or less its own margins without one.
  TlxRect ContentRect();

  // Items and selection markers go into the content; anything else stays with the list.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  std::string GetItemClassName() const override { return "TlxListBoxItem"; }
  void ApplyStyle() override;
  void Realign() override;
  void EnterFocus() override;
  void KillFocus() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) override;
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;

  // The item selected now; it stays selected when items before it come or go.
  TlxListBoxItem* SelectedItem() const { return Selected; }
  // Called by the content when the selected item left it: the list selects again (the item
  // now at that place, or the last one) and raises OnChange.
  void SelectedItemRemoved();

 protected:
  // Whether the list runs left to right (scrolling horizontally).
  virtual bool Horizontal() const { return false; }
  void BindStyle() override;

 private:
  std::vector<TlxListBoxItem*> Items() const;
  TlxScrollBar* ScrollBarPart() const;
  TlxListBoxSelection* SelectionPart() const;
  // The scroll bar while it is shown; its value scrolls the items.
  TlxScrollBar* ShownScrollBar() const;
  void ApplyBarThickness();
  void LayOutItems();
  // Sizes the items for Room across the list and groups them; the length of each group.
  std::vector<float> GroupItems(const std::vector<TlxListBoxItem*>& Items, float Room);
  // Shows the scroll bar when needed; the rest of R for the items.
  TlxRect PlaceScrollBar(const TlxRect& R, float Total, size_t Count);
  void KeepSelectedItem(const std::vector<TlxListBoxItem*>& Items);
  void PlaceItems(const std::vector<TlxListBoxItem*>& Items, const std::vector<float>& Groups,
                  const TlxRect& Rest);
  // Shows, places and announces the current selection (the setter's work after storing).
  void SelectionChanged();
  void ScrollIntoView(TlxListBoxItem& Item);
  bool ShowsSelection() const;
  void PlaceSelection(TlxListBoxSelection& Selection, TlxListBoxItem& Item);
  TlxListBoxItem* ItemAtPoint(float X, float Y);
  // The index a navigation key leads to; false for keys the list does not handle.
  bool KeyTarget(TKeyCode Key, int& Target) const;

  TlxListBoxContent* ContentObject = nullptr;
  int ItemIndexValue = -1;
  // Only compared with the items, never followed after the item left.
  TlxListBoxItem* Selected = nullptr;
  bool PressedOnList = false;
  TNotifyEvent ChangeEvent;
  bool WheelDisabled = false;
  float BarSize = 16;
  int ColumnsValue = 1;
  float ItemWidthValue = 0;
  float ItemHeightValue = 0;
  int UpdateCount = 0;
  bool HideUnfocused = true;
  bool Aligning = false;
  bool AttachingStyle = false;
  // The selected item left while updates were held; the list chooses again at EndUpdate.
  bool SelectionLost = false;
};

class TlxHorzListBox : public TlxListBox {
 public:
  explicit TlxHorzListBox(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

 protected:
  bool Horizontal() const override { return true; }
};
