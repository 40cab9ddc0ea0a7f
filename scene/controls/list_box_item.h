#pragma once
// TlxListBoxItem: one entry of a list box. The list lays its items out and numbers them; an
// item ignores the pointer itself, so that presses reach the list. TlxListBoxSelection: the
// marker a list box places over its selected item; it only shows its style.

#include "scene/controls/control.h"

class TlxListBoxItem : public TlxControl {
 public:
  explicit TlxListBoxItem(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The item's position among the list's items, as the list's layout last numbered it.
  int Index() const { return IndexValue; }
  void SetIndex(int Value) { IndexValue = Value; }

 private:
  int IndexValue = -1;
};

class TlxListBoxSelection : public TlxControl {
 public:
  explicit TlxListBoxSelection(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
