#pragma once
// TlxEllipse: the ellipse inscribed in the object; it is hit only inside that ellipse.

#include "scene/objects/shape.h"

class TlxEllipse : public TlxShape {
 public:
  explicit TlxEllipse(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  void Paint() override;
  bool PointInObject(float X, float Y) override;
};
