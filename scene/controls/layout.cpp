/*
 * Turns HitTest off at construction and publishes false as HitTest's default, which matches the
 * constructor.
 */
#include "scene/controls/layout.h"

const TClassInfo& TlxLayout::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxLayout, TlxVisualObject>(
      "TlxLayout",
      {Published<&TlxLayout::HitTest, &TlxLayout::SetHitTest>("HitTest").DefaultValue(false)});
  return info;
}

TlxLayout::TlxLayout(TComponent* Owner) : TlxVisualObject(Owner) {
  SetHitTest(false);
}
