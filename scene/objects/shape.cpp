/*
 * Builds the published property lists that shape subclasses combine into their class descriptions,
 * and implements the base shape. The shape owns a fill brush and a stroke brush. Their change
 * events, like each stroke setter, end in Restyle, which marks the effect bitmap stale and
 * repaints. Painting runs in pairs: BeforePaint loads the brushes and stroke geometry into the
 * canvas, the subclass draws, and AfterPaint sets the dash and thickness back to solid and 1.
 */
#include "scene/objects/shape.h"

#include "scene/core/brush.h"

std::vector<TPropInfo> ShapeStrokeProperties() {
  return {
      Published<&TlxShape::Stroke>("Stroke"),
      Published<&TlxShape::StrokeCap, &TlxShape::SetStrokeCap>("StrokeCap").DefaultValue(lxCapFlat),
      Published<&TlxShape::StrokeDash, &TlxShape::SetStrokeDash>("StrokeDash")
          .DefaultValue(lxDashSolid),
      Published<&TlxShape::StrokeJoin, &TlxShape::SetStrokeJoin>("StrokeJoin")
          .DefaultValue(lxJoinMiter),
      Published<&TlxShape::StrokeThickness, &TlxShape::SetStrokeThickness>("StrokeThickness")
          .StoredWhen<&TlxShape::IsStrokeThicknessStored>(),
  };
}

TPropInfo ShapeFillProperty() {
  return Published<&TlxShape::Fill>("Fill");
}

std::vector<TPropInfo> JoinProperties(std::initializer_list<std::vector<TPropInfo>> Lists) {
  std::vector<TPropInfo> all;
  // Lists are appended in the order given, each keeping its own order; passing no lists gives an
  // empty result.
  for (const auto& list : Lists)
    all.insert(all.end(), list.begin(), list.end());
  return all;
}

const TClassInfo& TlxShape::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxShape, TlxVisualObject>("TlxShape");
  return info;
}

TlxShape::TlxShape(TComponent* Owner, TlxColor FillColor, TlxBrushStyle StrokeStyle)
    : TlxVisualObject(Owner),
      FillBrush(std::make_unique<TlxBrush>(lxBrushSolid, FillColor)),
      StrokeBrush(std::make_unique<TlxBrush>(StrokeStyle, 0xFF000000)) {
  // The brushes are owned by this shape, so the captured this stays valid for as long as they can
  // raise the event.
  FillBrush->OnChange = TNotifyEvent([this](TObject*) { FillChanged(); });
  StrokeBrush->OnChange = TNotifyEvent([this](TObject*) { StrokeChanged(); });
}

TlxShape::~TlxShape() = default;

void TlxShape::Restyle() {
  InvalidateEffects();
  Repaint();
}

void TlxShape::FillChanged() {
  Restyle();
}

void TlxShape::StrokeChanged() {
  Restyle();
}

void TlxShape::SetStrokeThickness(float Value) {
  if (Value == Thickness) return;
  Thickness = Value;
  Restyle();
}

void TlxShape::SetStrokeCap(TlxStrokeCap Value) {
  if (Value == Cap) return;
  Cap = Value;
  Restyle();
}

void TlxShape::SetStrokeJoin(TlxStrokeJoin Value) {
  if (Value == Join) return;
  Join = Value;
  Restyle();
}

void TlxShape::SetStrokeDash(TlxStrokeDash Value) {
  if (Value == Dash) return;
  Dash = Value;
  Restyle();
}

TlxRect TlxShape::ShapeRect() {
  TlxRect r = GetLocalRect();
  // With thickness 4 the rectangle shrinks by 2 on each side, so 100 x 50 becomes 96 x 46. With
  // stroke style none, the rectangle is returned whole.
  if (StrokeBrush->Style() != lxBrushNone) RectInflate(r, -Thickness / 2, -Thickness / 2);
  return r;
}

void TlxShape::BeforePaint() {
  TlxVisualObject::BeforePaint();
  TlxCanvas* canvas = GetCanvas();
  // Without a canvas there is nothing to configure; the base BeforePaint has already run.
  if (!canvas) return;
  canvas->Fill()->Assign(*FillBrush);
  canvas->Stroke()->Assign(*StrokeBrush);
  canvas->SetStrokeThickness(Thickness);
  canvas->SetStrokeCap(Cap);
  canvas->SetStrokeJoin(Join);
  canvas->SetStrokeDash(Dash);
}

void TlxShape::AfterPaint() {
  TlxVisualObject::AfterPaint();
  if (TlxCanvas* canvas = GetCanvas()) {
    // Cap and join are left as they were set, since each shape's BeforePaint sets them again
    // before drawing.
    canvas->SetStrokeDash(lxDashSolid);
    canvas->SetStrokeThickness(1);
  }
}
