/*
 * Edits the points of a gradient it owns, drawn as markers in a row under a strip. A left press on
 * a marker selects it and starts a drag: MouseMove follows the drag and MouseUp ends it, deleting
 * the point if it is released more than DropDistance below the editor. Every change of the
 * gradient, from here or from outside, comes back through its OnChange into GradientChanged, which
 * drops the cached strip bitmap that Paint rebuilds when next needed.
 */
#include "scene/controls/gradient_edit.h"

#include <algorithm>
#include <cmath>

#include "scene/controls/color_paint.h"
#include "scene/controls/color_picker.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/gradient.h"

namespace {

// The strip leaves this much room at either end, where the end markers reach.
constexpr float StripEnd = 10;
// The row of markers under the strip.
constexpr float MarkerRow = 10;
// Markers are squares of this side, centred on their point's offset along the strip.
constexpr float MarkerSize = 10;
// A marker dragged further than this beyond the editor shows it will be removed.
constexpr float DropDistance = 10;
// Every marker gets a black ring; the selected one also gets a white ring just outside it.
constexpr TlxColor Black = 0xFF000000;
constexpr TlxColor White = 0xFFFFFFFF;

}  // namespace

const TClassInfo& TlxGradientEdit::StaticClass() {
  using G = TlxGradientEdit;
  static const TClassInfo info = DescribeClass<G, TlxVisualObject>(
      "TlxGradientEdit", {
                             Published<&G::ColorPicker, &G::SetColorPicker>("ColorPicker"),
                             Published<&G::OnChange, &G::SetOnChange>("OnChange"),
                             Published<&G::OnSelectPoint, &G::SetOnSelectPoint>("OnSelectPoint"),
                         });
  return info;
}

TlxGradientEdit::TlxGradientEdit(TComponent* Owner)
    : TlxVisualObject(Owner), GradientValue(std::make_unique<TlxGradient>()) {
  // All edits to the points, including an outside Assign, reach GradientChanged through this
  // handler.
  GradientValue->OnChange = TNotifyEvent([this](TObject*) { GradientChanged(); });
  SetWidth(200);
  SetHeight(20);
  AutoCapture = true;
}

TlxGradientEdit::~TlxGradientEdit() = default;

int TlxGradientEdit::PointCount() const {
  return GradientValue->Points()->Count();
}

void TlxGradientEdit::SetColorPicker(TlxColorPicker* Value) {
  SetWatched(Picker, Value);
  if (!IsLoading()) ShowSelectedColor();
}

void TlxGradientEdit::ObjectDestroying(TlxObject* Object) {
  TlxVisualObject::ObjectDestroying(Object);
  if (Object == Picker) Picker = nullptr;
}

void TlxGradientEdit::ShowSelectedColor() {
  // Selected can lie past the points, for example 0 on an empty gradient, so the range is checked.
  if (Picker && Selected >= 0 && Selected < PointCount())
    Picker->SetColor((*GradientValue->Points())[Selected]->IntColor());
}

void TlxGradientEdit::SelectPoint(int Index) {
  if (Index == Selected) return;
  Selected = Index;
  SelectPointEvent(this);
  ShowSelectedColor();
  Repaint();
}

// Every change of the gradient: a fresh strip, the handlers told, the selected colour shown.
// A gradient given fewer points keeps the selection on one of them.
void TlxGradientEdit::GradientChanged() {
  StripPicture.reset();
  // With 3 points a Selected of 4 becomes 2; with none, max(-1, 0) gives 0, which
  // ShowSelectedColor's range check then skips.
  Selected = std::clamp(Selected, 0, std::max(PointCount() - 1, 0));
  ChangeEvent(this);
  ShowSelectedColor();
  Repaint();
}

// --- Geometry ---

TlxRect TlxGradientEdit::Strip() const {
  return {StripEnd, 0, Width() - StripEnd, Height() - MarkerRow};
}

TlxRect TlxGradientEdit::Marker(int Index) const {
  // Offset 0 centres the marker on the strip's left end and 1 on its right: at Width 200, offset
  // 0.5 gives x = 10 - 5 + 90 = 95, so the marker runs from 95 to 105.
  const float x = StripEnd - MarkerSize / 2 +
                  (*GradientValue->Points())[Index]->Offset() * (Width() - 2 * StripEnd);
  return {x, Height() - MarkerRow, x + MarkerSize, Height()};
}

float TlxGradientEdit::OffsetAt(float X) const {
  const float length = Width() - 2 * StripEnd;
  // A strip of zero length maps every X to 0: at Width 200, X = 100 gives 90 / 180 = 0.5, while X
  // = 5 clamps to 0.
  const float offset = length != 0 ? (X - StripEnd) / length : 0;
  return std::isnan(offset) ? 0 : std::clamp(offset, 0.0f, 1.0f);
}

int TlxGradientEdit::MarkerAt(float X, float Y) const {
  for (int i = 0; i < PointCount(); ++i)
    if (PointInRect({X, Y}, Marker(i))) return i;
  return -1;
}

// --- Painting ---

void TlxGradientEdit::Paint() {
  TlxCanvas& canvas = *GetCanvas();
  const float opacity = GetAbsoluteOpacity();
  const TlxRect strip = Strip();
  if (!StripPicture) {
    const TlxGradient& gradient = *GradientValue;
    StripPicture = lx::detail::ColorField(
        Width(), Height() - MarkerRow,
        [&gradient](float X, float) { return gradient.InterpolateColor(X); });
  }
  canvas.Stroke()->SetStyle(lxBrushNone);
  lx::detail::PaintCheckerboard(canvas, strip, opacity);
  canvas.DrawBitmap(*StripPicture,
                    {0, 0, float(StripPicture->Width()), float(StripPicture->Height())}, strip,
                    opacity, false);
  PaintMarkers(canvas, opacity);
}

void TlxGradientEdit::PaintMarkers(TlxCanvas& Canvas, float Opacity) {
  Canvas.Stroke()->SetStyle(lxBrushSolid);
  Canvas.SetStrokeThickness(0);
  Canvas.Fill()->SetStyle(lxBrushSolid);
  for (int i = 0; i < PointCount(); ++i) {
    // A point dragged off the editor vanishes, to show that it is about to be removed.
    if (i == Selected && DraggedOff) continue;
    TlxRect marker = Marker(i);
    // The dot sits 1 unit inside the marker; the white ring of the selected point is drawn at full
    // size, outside the black one.
    RectInflate(marker, -1, -1);
    Canvas.Fill()->SetSolidColor((*GradientValue->Points())[i]->IntColor());
    Canvas.FillEllipse(marker, Opacity);
    Canvas.Stroke()->SetSolidColor(Black);
    Canvas.DrawEllipse(marker, Opacity);
    if (i != Selected) continue;
    RectInflate(marker, 1, 1);
    Canvas.Stroke()->SetSolidColor(White);
    Canvas.DrawEllipse(marker, Opacity);
  }
}

// --- Input ---

void TlxGradientEdit::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (const int hit = MarkerAt(X, Y); hit >= 0) {
    SelectPoint(hit);
    SelectPointEvent(this);
    Pressing = true;
    Repaint();
  } else if (Y > 0 && Y < Height() - MarkerRow) {
    AddPointAt(X);
  }
}

// The new point goes between the two points around it, in the colour the strip shows there.
// It is not dragged by the press that made it.
void TlxGradientEdit::AddPointAt(float X) {
  const float offset = OffsetAt(X);
  TlxGradientPoints& points = *GradientValue->Points();
  // There must be two points to insert between.
  if (points.Count() < 2) return;
  int index = -1;
  // Finds the first point after point 0 that lies past the offset: with points at 0, 0.5 and 1 and
  // offset 0.7, the new point takes index 2 and the old point 2 moves to 3.
  for (int p = 1; p < points.Count() && index < 0; ++p)
    if (points[p]->Offset() > offset) index = p;
  // An offset at or past the offset of every point after the first adds nothing.
  if (index < 0) return;
  const TlxColor color = GradientValue->InterpolateColor(offset);
  TlxGradientPoint* point = points.Add();
  point->SetIndex(index);
  point->SetIntColor(color);
  point->SetOffset(offset);
  Selected = index;
  SelectPointEvent(this);
  GradientChanged();
}

void TlxGradientEdit::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxVisualObject::MouseMove(Shift, X, Y, Dx, Dy);
  if (Pressing && Shift.Contains(ssLeft)) DragSelectedTo(X, Y);
}

void TlxGradientEdit::DragSelectedTo(float X, float Y) {
  TlxGradientPoints& points = *GradientValue->Points();
  if (Selected < 0 || Selected >= points.Count()) return;
  const bool away = Y < -DropDistance || Y > Height() + DropDistance;
  DraggedOff = away && points.Count() >= 2 && Selected > 0 && Selected < points.Count() - 1;
  TlxGradientPoint& point = *points[Selected];
  point.SetOffset(OffsetAt(X));
  // A point that passes a neighbour swaps one place per move event, which keeps the points in
  // offset order.
  if (Selected + 1 < points.Count() && point.Offset() > points[Selected + 1]->Offset())
    point.SetIndex(++Selected);
  else if (Selected > 0 && point.Offset() < points[Selected - 1]->Offset())
    point.SetIndex(--Selected);
  GradientChanged();
}

void TlxGradientEdit::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseUp(Button, Shift, X, Y);
  DraggedOff = false;
  // Only a release below the editor removes the point, and the last remaining point is never
  // removed.
  if (Pressing && Y > Height() + DropDistance && PointCount() > 1) RemoveSelected();
  Pressing = false;
  Repaint();
}

void TlxGradientEdit::RemoveSelected() {
  if (Selected < 0 || Selected >= PointCount()) return;
  GradientValue->Points()->Delete(Selected);
  // Selection moves to the point before; removing point 0 leaves 0 selected.
  Selected = std::max(Selected - 1, 0);
  GradientChanged();
}
