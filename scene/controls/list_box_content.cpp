#include "scene/controls/list_box_content.h"

#include "scene/controls/list_box.h"
#include "scene/controls/list_box_item.h"

TlxListBoxContent::TlxListBoxContent(TlxListBox& List) : TlxScrollLayout(nullptr), List(&List) {}

void TlxListBoxContent::RemoveObject(TlxObject* Object) {
  // An item being destroyed is no longer of its class here: it is known by its address.
  const bool selected = List && Object == List->SelectedItem();
  TlxScrollLayout::RemoveObject(Object);
  if (selected && List && !List->IsDestroying()) List->SelectedItemRemoved();
}
