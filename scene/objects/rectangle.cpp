/*
 * Registers the published properties of two shapes and paints them: TlxRectangle with its own
 * radii, corner set and corner type, and TlxRoundRect as a pill through PaintPill, whose radius
 * follows the height. Both fill and then stroke with the same geometry, so the outline lines up
 * with the fill. Both default constructors pass a solid stroke style to the shape base, and
 * subclasses can pass another through the protected constructors.
 */
#include "scene/objects/rectangle.h"

const TClassInfo& TlxRectangle::StaticClass() {
  using R = TlxRectangle;
  // Corners is written out only when it differs from AllCorners, and CornerType is omitted when it
  // equals lxCornerRound.
  static const TClassInfo info = DescribeClass<R, TlxShape>(
      "TlxRectangle",
      JoinProperties(
          {{ShapeFillProperty()},
           ShapeStrokeProperties(),
           {
               Published<&R::XRadius, &R::SetXRadius>("xRadius"),
               Published<&R::YRadius, &R::SetYRadius>("yRadius"),
               Published<&R::Corners, &R::SetCorners>("Corners").StoredWhen<&R::AreCornersStored>(),
               Published<&R::CornerType, &R::SetCornerType>("CornerType")
                   .DefaultValue(lxCornerRound),
           }}));
  return info;
}

TlxRectangle::TlxRectangle(TComponent* Owner) : TlxRectangle(Owner, lxBrushSolid) {}

TlxRectangle::TlxRectangle(TComponent* Owner, TlxBrushStyle StrokeStyle)
    : TlxShape(Owner, 0xFFE0E0E0, StrokeStyle) {}

void TlxRectangle::SetXRadius(float Value) {
  // An equal value returns early, so setting the same radius again causes no restyle.
  if (Value == RadiusX) return;
  RadiusX = Value;
  Restyle();
}

void TlxRectangle::SetYRadius(float Value) {
  if (Value == RadiusY) return;
  RadiusY = Value;
  Restyle();
}

void TlxRectangle::SetCorners(TlxCorners Value) {
  if (Value == CornerSet) return;
  CornerSet = Value;
  Repaint();
}

void TlxRectangle::SetCornerType(TlxCornerType Value) {
  if (Value == Type) return;
  Type = Value;
  Restyle();
}

void TlxRectangle::Paint() {
  TlxCanvas& canvas = *GetCanvas();
  const TlxRect r = ShapeRect();
  const float opacity = GetAbsoluteOpacity();
  canvas.FillRect(r, RadiusX, RadiusY, CornerSet, opacity, Type);
  canvas.DrawRect(r, RadiusX, RadiusY, CornerSet, opacity, Type);
}

void PaintPill(TlxCanvas& Canvas, const TlxRect& R, TlxCorners Corners, float Opacity) {
  // Example: a 120 by 30 rectangle gets radius 15 on both axes, so its short sides become half
  // circles.
  const float radius = RectHeight(R) / 2;
  Canvas.FillRect(R, radius, radius, Corners, Opacity, lxCornerRound);
  Canvas.DrawRect(R, radius, radius, Corners, Opacity, lxCornerRound);
}

const TClassInfo& TlxRoundRect::StaticClass() {
  using R = TlxRoundRect;
  static const TClassInfo info = DescribeClass<R, TlxShape>(
      "TlxRoundRect", JoinProperties({{ShapeFillProperty()},
                                      ShapeStrokeProperties(),
                                      {Published<&R::Corners, &R::SetCorners>("Corners")
                                           .StoredWhen<&R::AreCornersStored>()}}));
  return info;
}

TlxRoundRect::TlxRoundRect(TComponent* Owner) : TlxRoundRect(Owner, lxBrushSolid) {}

TlxRoundRect::TlxRoundRect(TComponent* Owner, TlxBrushStyle StrokeStyle)
    : TlxShape(Owner, 0xFFE0E0E0, StrokeStyle) {}

void TlxRoundRect::SetCorners(TlxCorners Value) {
  if (Value == CornerSet) return;
  CornerSet = Value;
  Repaint();
}

void TlxRoundRect::Paint() {
  PaintPill(*GetCanvas(), ShapeRect(), CornerSet, GetAbsoluteOpacity());
}
