/*
 * Implements two editing handles. TlxSelection is a dashed frame with four round grips: a left
 * press in a grip starts a corner resize, a press elsewhere a move, and each move while the left
 * button is held moves or resizes it in its visual parent and fires TrackEvent; the release fires
 * ChangeEvent once. Moving with nothing held only updates which grips are hot. TlxSelectionPoint
 * is a fixed-size round handle centred on its position that follows the pointer while grabbed,
 * with the same track and change events.
 */
#include "scene/objects/selection.h"

#include <algorithm>
#include <cmath>

#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/position.h"

namespace {

constexpr TlxColor FrameColor = 0xFF1072C5;
constexpr TlxColor GripColor = 0xFFFFFFFF, HotGripColor = 0xFFFF0000;
// The absolute rectangle reaches this far beyond the selection, so grips are repainted.
constexpr float AbsoluteMargin = 5;
// Radius of a selection point's handle; the point is 2 × 3 = 6 units wide and high.
constexpr float PointRadius = 3;

void SetSolid(TlxBrush& Brush, TlxColor Color) {
  Brush.SetStyle(lxBrushSolid);
  Brush.SetSolidColor(Color);
}

TlxVisualObject* VisualParentOf(TlxObject& Object) {
  TlxObject* parent = Object.Parent();
  // Casts only after IsVisual answers true; a missing or non-visual parent gives nullptr, which
  // callers treat as no parent to clamp to or convert through.
  return parent && parent->IsVisual() ? static_cast<TlxVisualObject*>(parent) : nullptr;
}

}  // namespace

// --- Selection ---

const TClassInfo& TlxSelection::StaticClass() {
  using S = TlxSelection;
  static const TClassInfo info = DescribeClass<S, TlxVisualObject>(
      "TlxSelection",
      {
          Published<&S::ParentBounds, &S::SetParentBounds>("ParentBounds").DefaultValue(true),
          Published<&S::OnChange, &S::SetOnChange>("OnChange"),
          Published<&S::HideSelection, &S::SetHideSelection>("HideSelection").DefaultValue(false),
          Published<&S::MinSize, &S::SetMinSize>("MinSize").DefaultValue(15),
          Published<&S::OnTrack, &S::SetOnTrack>("OnTrack"),
          Published<&S::Proportional, &S::SetProportional>("Proportional").DefaultValue(false),
          Published<&S::GripSize, &S::SetGripSize>("GripSize"),
      });
  return info;
}

TlxSelection::TlxSelection(TComponent* Owner) : TlxVisualObject(Owner) {
  AutoCapture = true;
}

void TlxSelection::SetHideSelection(bool Value) {
  if (Value == Hidden) return;
  Hidden = Value;
  Repaint();
}

void TlxSelection::SetGripSize(float Value) {
  // NaN becomes 3 and other values are clamped, so 25 gives 20 and 0.5 gives 1.
  Value = std::isnan(Value) ? 3 : std::clamp(Value, 1.0f, 20.0f);
  if (Value == Grip) return;
  // GetUpdateRect grows by Grip / 2, so repainting before and after the change covers both the old
  // and the new grip area.
  Repaint();
  Grip = Value;
  InvalidateUpdateRect();
  Repaint();
}

TlxRect TlxSelection::GripRect(TlxSelectionCorner Corner) {
  const float x = Corner == lxGripTopRight || Corner == lxGripBottomRight ? Width() : 0;
  const float y = Corner == lxGripBottomLeft || Corner == lxGripBottomRight ? Height() : 0;
  // A square of half-side Grip centred on the corner; with Width 100, Height 50 and Grip 3 the
  // bottom-right grip is (97, 47, 103, 53).
  return {x - Grip, y - Grip, x + Grip, y + Grip};
}

TlxRect TlxSelection::GetAbsoluteRect() {
  TlxRect r = TlxVisualObject::GetAbsoluteRect();
  RectInflate(r, AbsoluteMargin, AbsoluteMargin);
  return r;
}

const TlxRect& TlxSelection::GetUpdateRect() {
  GrownUpdateRect = TlxVisualObject::GetUpdateRect();
  RectInflate(GrownUpdateRect, Grip / 2, Grip / 2);
  return GrownUpdateRect;
}

bool TlxSelection::PointInObject(float X, float Y) {
  if (TlxVisualObject::PointInObject(X, Y)) return true;
  const TlxPoint p = AbsoluteToLocal({X, Y});
  // Grips reach outside the frame, so a press on their outer half still hits the selection.
  for (int corner = lxGripTopLeft; corner <= lxGripBottomLeft; ++corner)
    if (PointInRect(p, GripRect(TlxSelectionCorner(corner)))) return true;
  return false;
}

void TlxSelection::Paint() {
  if (Hidden) return;
  TlxCanvas& canvas = *GetCanvas();
  const float opacity = GetAbsoluteOpacity();
  canvas.Fill()->SetStyle(lxBrushNone);
  SetSolid(*canvas.Stroke(), FrameColor);
  canvas.SetStrokeThickness(1);
  canvas.SetStrokeDash(lxDashDash);
  TlxRect frame = GetLocalRect();
  RectInflate(frame, -0.5f, -0.5f);
  canvas.DrawRect(frame, 0, 0, AllCorners, opacity, lxCornerRound);
  canvas.SetStrokeDash(lxDashSolid);
  for (TlxSelectionCorner corner :
       {lxGripTopLeft, lxGripTopRight, lxGripBottomLeft, lxGripBottomRight}) {
    SetSolid(*canvas.Fill(), Hot[corner] ? HotGripColor : GripColor);
    canvas.FillEllipse(GripRect(corner), opacity);
    canvas.DrawEllipse(GripRect(corner), opacity);
  }
}

void TlxSelection::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseDown(Button, Shift, X, Y);
  // PressPoint is in local units, the same space as GripRect, and serves as the grab offset for
  // the whole drag.
  PressPoint = {X, Y};
  if (Button != mbLeft) return;
  Drag = dragMove;
  for (TlxSelectionCorner corner :
       {lxGripTopLeft, lxGripTopRight, lxGripBottomRight, lxGripBottomLeft})
    if (PointInRect(PressPoint, GripRect(corner))) {
      // Grips are tested in this order and the first hit wins where grips overlap on a small
      // selection.
      Drag = dragCorner;
      DragCorner = corner;
      break;
    }
}

void TlxSelection::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxVisualObject::MouseMove(Shift, X, Y, Dx, Dy);
  const TlxPoint p{X, Y};
  if (Shift.Empty()) return UpdateHotGrips(p);
  if (!Shift.Contains(ssLeft) || Drag == dragNone) return;
  if (Drag == dragMove)
    Move(p);
  else
    Resize(p);
  TrackEvent(this);
}

void TlxSelection::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseUp(Button, Shift, X, Y);
  if (Drag == dragNone) return;
  Drag = dragNone;
  ChangeEvent(this);
}

void TlxSelection::MouseLeave() {
  TlxVisualObject::MouseLeave();
  std::fill(std::begin(Hot), std::end(Hot), false);
  Repaint();
}

void TlxSelection::UpdateHotGrips(const TlxPoint& P) {
  for (int corner = lxGripTopLeft; corner <= lxGripBottomLeft; ++corner) {
    const bool hot = PointInRect(P, GripRect(TlxSelectionCorner(corner)));
    if (hot == Hot[corner]) continue;
    Hot[corner] = hot;
    Repaint();
  }
}

TlxPoint TlxSelection::ParentSize() const {
  TlxVisualObject* parent = VisualParentOf(const_cast<TlxSelection&>(*this));
  return parent ? TlxPoint{parent->Width(), parent->Height()} : TlxPoint{};
}

void TlxSelection::Move(const TlxPoint& P) {
  TlxPoint position = Position()->Point();
  // Adds the pointer's offset from the press point, both in local units, to the position in the
  // parent.
  position.X += P.X - PressPoint.X;
  position.Y += P.Y - PressPoint.Y;
  if (KeepInParent && VisualParentOf(*this)) {
    const TlxPoint parent = ParentSize();
    // max is applied last, so a selection wider or taller than its parent is pinned to 0 on that
    // axis.
    position.X = std::max(0.0f, std::min(position.X, parent.X - Width()));
    position.Y = std::max(0.0f, std::min(position.Y, parent.Y - Height()));
  }
  Position()->SetPoint(position);
}

TlxPoint TlxSelection::ToParent(const TlxPoint& Local) {
  const TlxPoint absolute = LocalToAbsolute(Local);
  TlxVisualObject* parent = VisualParentOf(*this);
  return parent ? parent->AbsoluteToLocal(absolute) : absolute;
}

TlxPoint TlxSelection::ParentToOwnUnits(TlxPoint Delta) {
  TlxVector v{Delta.X, Delta.Y, 0};
  // Goes through absolute space, from parent-local to absolute and then to this object's local
  // units, so the transforms of both objects apply to the delta.
  if (TlxVisualObject* parent = VisualParentOf(*this)) v = parent->LocalToAbsoluteVector(v);
  v = AbsoluteToLocalVector(v);
  return {v.X, v.Y};
}

void TlxSelection::Resize(const TlxPoint& P) {
  TlxPoint q = ToParent(P);
  if (KeepInParent && VisualParentOf(*this)) {
    const TlxPoint parent = ParentSize();
    // The upper bound is kept at 0 or above so that clamp gets a valid range when the parent size
    // is negative.
    q = {std::clamp(q.X, 0.0f, std::max(parent.X, 0.0f)),
         std::clamp(q.Y, 0.0f, std::max(parent.Y, 0.0f))};
  }
  // Repainting here and again after SetBounds covers the old and the new area.
  Repaint();
  // The edges that move the position keep the grab offset, so the grip stays under the
  // pointer; the edges that only change the size follow the pointer.
  const TlxPoint origin{q.X - PressPoint.X, q.Y - PressPoint.Y};
  TlxPoint position = Position()->Point();
  float width = Width(), height = Height();
  switch (DragCorner) {
    case lxGripTopLeft: {
      // Top-left: the size grows by how far the top-left moved up and left, in own units, and the
      // position jumps to origin.
      const TlxPoint grow = ParentToOwnUnits({position.X - origin.X, position.Y - origin.Y});
      width += grow.X;
      height += grow.Y;
      position = origin;
      break;
    }
    case lxGripTopRight:
      width = ParentToOwnUnits({q.X - position.X, 0}).X;
      height += ParentToOwnUnits({0, position.Y - origin.Y}).Y;
      position.Y = origin.Y;
      break;
    case lxGripBottomRight: {
      // Example: position (10, 10) and a pointer at (110, 60) in the parent give a 100 × 50 size
      // when neither object is transformed.
      const TlxPoint size = ParentToOwnUnits({q.X - position.X, q.Y - position.Y});
      width = size.X;
      height = size.Y;
      break;
    }
    case lxGripBottomLeft:
      width += ParentToOwnUnits({position.X - origin.X, 0}).X;
      position.X = origin.X;
      height = ParentToOwnUnits({0, q.Y - position.Y}).Y;
      break;
  }
  if (Square) {
    // Example: 100 × 60 gives side 80; a left grip moves position.X by +20 and a top grip moves
    // position.Y by −20, so the opposite corner stays put.
    const float side = std::nearbyint((width + height) / 2);
    if (DragCorner == lxGripTopLeft || DragCorner == lxGripBottomLeft) position.X += width - side;
    if (DragCorner == lxGripTopLeft || DragCorner == lxGripTopRight) position.Y += height - side;
    width = height = side;
  }
  // The minimum is applied after the position is chosen and does not move it, so a size raised
  // here grows right and down from that position.
  width = std::max(width, float(MinimumSize));
  height = std::max(height, float(MinimumSize));
  SetBounds(position.X, position.Y, width, height);
  Repaint();
}

// --- Selection point ---

const TClassInfo& TlxSelectionPoint::StaticClass() {
  using P = TlxSelectionPoint;
  static const TClassInfo info = DescribeClass<P, TlxVisualObject>(
      "TlxSelectionPoint",
      {
          Published<&P::OnChange, &P::SetOnChange>("OnChange"),
          Published<&P::OnTrack, &P::SetOnTrack>("OnTrack"),
          Published<&P::ParentBounds, &P::SetParentBounds>("ParentBounds").DefaultValue(true),
      });
  return info;
}

TlxSelectionPoint::TlxSelectionPoint(TComponent* Owner) : TlxVisualObject(Owner) {
  AutoCapture = true;
  // These calls size the point to 2 × PointRadius = 6 on both axes, whatever the argument.
  SetWidth(0);
  SetHeight(0);
}

void TlxSelectionPoint::SetWidth(float) {
  TlxVisualObject::SetWidth(2 * PointRadius);
}

void TlxSelectionPoint::SetHeight(float) {
  TlxVisualObject::SetHeight(2 * PointRadius);
}

const TlxRect& TlxSelectionPoint::GetUpdateRect() {
  GrownUpdateRect = TlxVisualObject::GetUpdateRect();
  // The handle is painted from −PointRadius to +PointRadius around the local origin, half outside
  // the 6 × 6 bounds, so the update area grows by the radius.
  RectInflate(GrownUpdateRect, PointRadius, PointRadius);
  return GrownUpdateRect;
}

bool TlxSelectionPoint::PointInObject(float X, float Y) {
  const TlxPoint p = AbsoluteToLocal({X, Y});
  return std::fabs(p.X) < PointRadius && std::fabs(p.Y) < PointRadius;
}

void TlxSelectionPoint::Paint() {
  TlxCanvas& canvas = *GetCanvas();
  canvas.SetStrokeThickness(1);
  SetSolid(*canvas.Stroke(), FrameColor);
  SetSolid(*canvas.Fill(), IsMouseOver() ? HotGripColor : GripColor);
  const TlxRect handle{-PointRadius, -PointRadius, PointRadius, PointRadius};
  canvas.FillEllipse(handle, GetAbsoluteOpacity());
  canvas.DrawEllipse(handle, GetAbsoluteOpacity());
}

void TlxSelectionPoint::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) Grabbed = true;
}

void TlxSelectionPoint::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxVisualObject::MouseMove(Shift, X, Y, Dx, Dy);
  TlxVisualObject* parent = VisualParentOf(*this);
  if (!Grabbed || !parent) return;
  // The pointer is taken into parent units and becomes the new position, so the handle's centre
  // follows the pointer.
  TlxPoint p = parent->AbsoluteToLocal(LocalToAbsolute({X, Y}));
  if (KeepInParent)
    p = {std::clamp(p.X, 0.0f, std::max(parent->Width(), 0.0f)),
         std::clamp(p.Y, 0.0f, std::max(parent->Height(), 0.0f))};
  Position()->SetPoint(p);
  TrackEvent(this);
}

void TlxSelectionPoint::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxVisualObject::MouseUp(Button, Shift, X, Y);
  if (!Grabbed) return;
  Grabbed = false;
  ChangeEvent(this);
}

void TlxSelectionPoint::MouseEnter() {
  TlxVisualObject::MouseEnter();
  // Paint picks the grip colour from IsMouseOver, so entering and leaving need a repaint.
  Repaint();
}

void TlxSelectionPoint::MouseLeave() {
  TlxVisualObject::MouseLeave();
  Repaint();
}
