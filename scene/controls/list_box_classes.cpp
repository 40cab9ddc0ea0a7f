/*
 * Registers the popup box and both list boxes under "Controls", and the item and selection marker
 * under "Items".
 */
#include "scene/controls/list_box_classes.h"

#include "scene/controls/list_box.h"
#include "scene/controls/list_box_item.h"
#include "scene/controls/popup_box.h"

void RegisterListBoxClasses() {
  static bool registered = false;
  // The static flag makes every later call return at once.
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Controls", {&TlxPopupBox::StaticClass(), &TlxListBox::StaticClass(),
                                    &TlxHorzListBox::StaticClass()});
  RegisterSceneClasses("Items",
                       {&TlxListBoxItem::StaticClass(), &TlxListBoxSelection::StaticClass()});
}
