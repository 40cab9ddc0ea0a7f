#pragma once
// TlxTabControl: a strip of TlxTabItem captions along its top and, below them, the page of the
// selected tab (ItemIndex) inside the frame its style draws. Tabs and pages are all direct
// children; only the selected tab's page is visible.

#include <string>
#include <vector>

#include "scene/controls/control.h"

class TlxTabItem;

class TlxTabControl : public TlxControl {
 public:
  explicit TlxTabControl(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The selected tab's number among the visible tabs; -1 for none.
  int ItemIndex() const { return ItemIndexValue; }
  void SetItemIndex(int Value);
  // Raised after the selection changed.
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  // The visible tab numbered Index; nullptr when there is none.
  TlxTabItem* TabByIndex(int Index) const;

  // Numbers the tabs, lines them up, places the frame and shows the selected page.
  void Realign() override;
  // A new tab or page takes its place at once, and the tabs close up behind a removed one.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Left and Right select the neighbouring tabs of a focused tab control.
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;
  std::string GetItemClassName() const override { return "TlxTabItem"; }

 protected:
  void BindStyle() override;

 private:
  std::vector<TlxTabItem*> TabItems() const;
  // Numbers the visible tabs and returns the height of the strip.
  float NumberTabs(const std::vector<TlxTabItem*>& Tabs);
  void PlaceFrame(float Strip);
  void PlaceTabs(const std::vector<TlxTabItem*>& Tabs, float Strip);

  int ItemIndexValue = -1;
  TNotifyEvent ChangeEvent;
  bool Aligning = false;
};
