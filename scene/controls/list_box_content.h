#pragma once
// TlxListBoxContent: the clipping object that holds a list box's items. Besides realigning
// the list when its children change, as every scroll layout does, it tells the list when the
// selected item leaves it, so that the list can choose again and say so.

#include "scene/controls/scroll_layout.h"

class TlxListBox;

class TlxListBoxContent : public TlxScrollLayout {
 public:
  explicit TlxListBoxContent(TlxListBox& List);

  // The list box goes first: from then on nothing is reported to it.
  void ForgetList() { List = nullptr; }

  void RemoveObject(TlxObject* Object) override;

 private:
  TlxListBox* List;
};
