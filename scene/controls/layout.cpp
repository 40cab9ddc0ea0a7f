#include "scene/controls/layout.h"

const TClassInfo& TlxLayout::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxLayout, TlxVisualObject>("TlxLayout");
  return info;
}

TlxLayout::TlxLayout(TComponent* Owner) : TlxVisualObject(Owner) {
  SetHitTest(false);
}
