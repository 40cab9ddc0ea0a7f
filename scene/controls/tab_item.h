#pragma once
// TlxTabItem: one caption in the strip of a tab control. It names the page (Layout) shown
// while it is selected and announces "IsSelected" to its style. A left release over it
// selects it.

#include "scene/controls/text_control.h"

class TlxTabControl;

class TlxTabItem : public TlxTextControl {
 public:
  explicit TlxTabItem(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The page shown while this tab is selected; forgotten when that object is destroyed.
  TlxVisualObject* Layout() const { return Page; }
  void SetLayout(TlxVisualObject* Value);
  bool IsSelected() const { return Selected; }
  // Stores the state and announces it to the style (set by the tab control).
  void SetSelected(bool Value);
  // The position among the visible tabs of the tab control (numbered by its realignment).
  int Index() const { return IndexValue; }
  void SetIndex(int Value) { IndexValue = Value; }

  // Places the page below the strip of the tab control.
  void Realign() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void ObjectDestroying(TlxObject* Object) override;

 protected:
  // A fresh style copy shows whether the tab is selected.
  void BindStyle() override;
  // The tabs after a resized one move along.
  void Resized() override;

 private:
  TlxTabControl* TabControl() const;

  TlxVisualObject* Page = nullptr;
  int IndexValue = 0;
  bool Selected = false;
  bool PlacingPage = false;
};
