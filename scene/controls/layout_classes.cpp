/*
 * Registers the layout and scroll classes, and the tab control, once per process: a static flag
 * makes any later call return at once. Classes passed to RegisterSceneClasses go under the named
 * group, while thumbs and scroll layouts go through RegisterClass alone.
 */
#include "scene/controls/layout_classes.h"

#include "runtime/class_registry.h"
#include "scene/controls/grid.h"
#include "scene/controls/layout.h"
#include "scene/controls/scaled_layout.h"
#include "scene/controls/scroll_bar.h"
#include "scene/controls/scroll_box.h"
#include "scene/controls/scroll_layout.h"
#include "scene/controls/tab_control.h"
#include "scene/controls/tab_item.h"
#include "scene/controls/thumb.h"
#include "scene/controls/track.h"

void RegisterLayoutClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Layout", {&TlxLayout::StaticClass(), &TlxScaledLayout::StaticClass(),
                                  &TlxScrollBox::StaticClass(), &TlxGrid::StaticClass()});
  RegisterSceneClasses("Controls", {&TlxScrollBar::StaticClass(), &TlxTrack::StaticClass(),
                                    &TlxTabControl::StaticClass()});
  // Tab items sit in a group of their own, apart from the tab control.
  RegisterSceneClasses("Items", {&TlxTabItem::StaticClass()});
  // Parts of other controls' styles: streams create them, designers do not offer them.
  RegisterClass(TlxThumb::StaticClass());
  RegisterClass(TlxScrollLayout::StaticClass());
}
