/*
 * Describes and constructs the list item and the selection marker; both publish HitTest with a
 * default of false and turn it off in their constructors.
 */
#include "scene/controls/list_box_item.h"

namespace {

// Items and markers start without hit testing, and streams keep that start value.
TPropInfo HitTestOffByDefault() {
  return Published<&TlxVisualObject::HitTest, &TlxVisualObject::SetHitTest>("HitTest").DefaultValue(
      false);
}

}  // namespace

const TClassInfo& TlxListBoxItem::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TlxListBoxItem, TlxControl>("TlxListBoxItem", {HitTestOffByDefault()});
  return info;
}

TlxListBoxItem::TlxListBoxItem(TComponent* Owner) : TlxControl(Owner) {
  SetWidth(19);
  SetHeight(19);
  // Kept off to match the published default, so a stream that leaves HitTest out reads back an
  // item that ignores the pointer.
  SetHitTest(false);
}

const TClassInfo& TlxListBoxSelection::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxListBoxSelection, TlxControl>(
      "TlxListBoxSelection", {HitTestOffByDefault()});
  return info;
}

TlxListBoxSelection::TlxListBoxSelection(TComponent* Owner) : TlxControl(Owner) {
  SetHitTest(false);
}
