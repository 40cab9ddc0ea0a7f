/*
 * Paints an ellipse that fills the shape's rectangle, and tests points against that ellipse.
 */
#include "scene/objects/ellipse.h"

const TClassInfo& TlxEllipse::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxEllipse, TlxShape>(
      "TlxEllipse", JoinProperties({{ShapeFillProperty()}, ShapeStrokeProperties()}));
  return info;
}

TlxEllipse::TlxEllipse(TComponent* Owner) : TlxShape(Owner, 0xFFE0E0E0, lxBrushSolid) {}

void TlxEllipse::Paint() {
  TlxCanvas& canvas = *GetCanvas();
  const TlxRect r = ShapeRect();
  canvas.FillEllipse(r, GetAbsoluteOpacity());
  canvas.DrawEllipse(r, GetAbsoluteOpacity());
}

bool TlxEllipse::PointInObject(float X, float Y) {
  const float w = Width(), h = Height();
  // A zero width or height has no inside, and this also keeps the divisions below from dividing by
  // zero.
  if (w * h == 0) return false;
  const TlxPoint p = AbsoluteToLocal({X, Y});
  // Each axis is mapped onto −1..1: in a 100 × 50 ellipse the local point (75, 25) gives dx = 0.5
  // and dy = 0, which is inside.
  const float dx = (2 * p.X - w) / w, dy = (2 * p.Y - h) / h;
  return dx * dx + dy * dy <= 1;
}
