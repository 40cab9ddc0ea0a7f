#pragma once
// TlxLayout: an invisible box that only groups and aligns its children. The pointer passes
// through it to what lies below.

#include "scene/core/visual_object.h"

class TlxLayout : public TlxVisualObject {
 public:
  explicit TlxLayout(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
