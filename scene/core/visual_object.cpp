/*
 * Base of the painted object tree. Each object keeps position, scale, rotation and size, builds a
 * local matrix from them, and caches derived state: absolute matrix, opacity, enabled state and
 * update rectangle, each with a stale flag that is set again down the subtree. Setters follow one
 * order: repaint the old area, store the value, invalidate caches, realign, then repaint the new
 * area, where Repaint reports the cached update rectangle to the scene. The scene host calls the
 * input methods with local coordinates, and they update state flags, fire triggers and raise the
 * events. Hit testing walks children from last to first.
 */
#include "scene/core/visual_object.h"

#include <algorithm>
#include <cmath>

#include "platform/menus.h"
#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/effect.h"
#include "scene/core/position.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxAlign>() {
  static const TEnumInfo info{
      "TlxAlign", {"vaNone",       "vaTopLeft",    "vaTopRight", "vaBottomLeft", "vaBottomRight",
                   "vaTop",        "vaLeft",       "vaRight",    "vaBottom",     "vaMostLeft",
                   "vaMostRight",  "vaClient",     "vaContents", "vaCenter",     "vaVertCenter",
                   "vaHorzCenter", "vaHorizontal", "vaVertical", "vaScale",      "vaFit"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxDragMode>() {
  static const TEnumInfo info{"TlxDragMode", {"lxDragManual", "lxDragAutomatic"}};
  return info;
}

namespace {

// Extends R by Other; empty rectangles (objects clipped away, zero sizes) add nothing.
void Unite(TlxRect& R, const TlxRect& Other) {
  if (RectIsEmpty(Other)) return;
  R = RectIsEmpty(R) ? Other : RectUnion(R, Other);
}

// The bounding box of R's corners mapped through M.
TlxRect MappedBounds(const TlxRect& R, const TlxMatrix& M) {
  const TlxPoint corners[4] = {
      {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
  TlxPoint mapped[4];
  for (int i = 0; i < 4; ++i) {
    const TlxVector v = VectorTransform(VectorFromPoint(corners[i]), M);
    mapped[i] = {v.X, v.Y};
  }
  return PointsBounds(mapped, 3);
}

}  // namespace

const TClassInfo& TlxVisualObject::StaticClass() {
  using V = TlxVisualObject;
  // The Is* states are published so that trigger texts can test them, and are not stored.
  // RotateAngle is stored only when the object is rotated, and Opacity only when it is
  // translucent.
  static const TClassInfo info = DescribeClass<V, TlxObject>(
      "TlxVisualObject",
      {
          Published<&V::IsMouseOver>("IsMouseOver").NotStored(),
          Published<&V::IsDragOver>("IsDragOver").NotStored(),
          Published<&V::IsFocused>("IsFocused").NotStored(),
          Published<&V::IsVisible>("IsVisible").NotStored(),
          Published<&V::Align, &V::SetAlign>("Align").DefaultValue(vaNone),
          Published<&V::Cursor, &V::SetCursor>("Cursor").DefaultValue(cr::Default),
          Published<&V::DragMode, &V::SetDragMode>("DragMode").DefaultValue(lxDragManual),
          Published<&V::DragDisableHighlight, &V::SetDragDisableHighlight>("DragDisableHighlight")
              .DefaultValue(false),
          Published<&V::Enabled, &V::SetEnabled>("Enabled").DefaultValue(true),
          Published<&V::Position>("Position"),
          Published<&V::RotateAngle, &V::SetRotateAngle>("RotateAngle").StoredWhen<&V::IsRotated>(),
          Published<&V::RotateCenter>("RotateCenter"),
          Published<&V::Locked, &V::SetLocked>("Locked").DefaultValue(false),
          Published<&V::Width, &V::SetWidth>("Width"),
          Published<&V::Height, &V::SetHeight>("Height"),
          Published<&V::Margins>("Margins"),
          Published<&V::Padding>("Padding"),
          Published<&V::Opacity, &V::SetOpacity>("Opacity").StoredWhen<&V::IsTranslucent>(),
          Published<&V::ClipChildren, &V::SetClipChildren>("ClipChildren").DefaultValue(false),
          Published<&V::ClipParent, &V::SetClipParent>("ClipParent").DefaultValue(false),
          Published<&V::HitTest, &V::SetHitTest>("HitTest").DefaultValue(true),
          Published<&V::Hint, &V::SetHint>("Hint"),
          Published<&V::ShowHint, &V::SetShowHint>("ShowHint").DefaultValue(false),
          Published<&V::CanClipped, &V::SetCanClipped>("CanClipped").DefaultValue(true),
          Published<&V::CanFocused, &V::SetCanFocused>("CanFocused").DefaultValue(false),
          Published<&V::PopupMenu, &V::SetPopupMenu>("PopupMenu"),
          Published<&V::Scale>("Scale"),
          Published<&V::Visible, &V::SetVisible>("Visible").DefaultValue(true),
          Published<&V::DesignHide, &V::SetDesignHide>("DesignHide").DefaultValue(false),
          Published<&V::OnDragEnter, &V::SetOnDragEnter>("OnDragEnter"),
          Published<&V::OnDragLeave, &V::SetOnDragLeave>("OnDragLeave"),
          Published<&V::OnDragOver, &V::SetOnDragOver>("OnDragOver"),
          Published<&V::OnDragDrop, &V::SetOnDragDrop>("OnDragDrop"),
          Published<&V::OnKeyDown, &V::SetOnKeyDown>("OnKeyDown"),
          Published<&V::OnKeyUp, &V::SetOnKeyUp>("OnKeyUp"),
          Published<&V::OnClick, &V::SetOnClick>("OnClick"),
          Published<&V::OnDblClick, &V::SetOnDblClick>("OnDblClick"),
          Published<&V::OnMouseDown, &V::SetOnMouseDown>("OnMouseDown"),
          Published<&V::OnMouseMove, &V::SetOnMouseMove>("OnMouseMove"),
          Published<&V::OnMouseUp, &V::SetOnMouseUp>("OnMouseUp"),
          Published<&V::OnMouseWheel, &V::SetOnMouseWheel>("OnMouseWheel"),
          Published<&V::OnMouseEnter, &V::SetOnMouseEnter>("OnMouseEnter"),
          Published<&V::OnMouseLeave, &V::SetOnMouseLeave>("OnMouseLeave"),
          Published<&V::OnPaint, &V::SetOnPaint>("OnPaint"),
      });
  return info;
}

TlxVisualObject::TlxVisualObject(TComponent* Owner)
    : TlxObject(Owner),
      PositionValue(std::make_unique<TlxPosition>()),
      RotateCenterValue(std::make_unique<TlxPosition>(TlxPoint{0.5f, 0.5f})),
      MarginsValue(std::make_unique<TlxBounds>()),
      PaddingValue(std::make_unique<TlxBounds>()),
      ScaleValue(std::make_unique<TlxPosition>(TlxPoint{1, 1})) {
  // IsVisual is what lets the scene and parents cast this object to TlxVisualObject.
  MarkVisual();
  // Position, rotation centre and scale changes all rebuild the matrix. A Margins change realigns
  // this object's children, and a Padding change realigns its parent's.
  PositionValue->OnChange = TNotifyEvent(this, &TlxVisualObject::PositionChanged);
  RotateCenterValue->OnChange = TNotifyEvent(this, &TlxVisualObject::PositionChanged);
  ScaleValue->OnChange = TNotifyEvent(this, &TlxVisualObject::PositionChanged);
  MarginsValue->OnChange = TNotifyEvent(this, &TlxVisualObject::MarginsChanged);
  PaddingValue->OnChange = TNotifyEvent(this, &TlxVisualObject::PaddingChanged);
}

TlxVisualObject::~TlxVisualObject() {
  // Mark the object as going before it repaints its area, so that the parent's removal of
  // this (by then partly destroyed) child does not touch it again.
  Destroying();
  Repaint();
  if (PopupMenuValue) PopupMenuValue->RemoveFreeNotification(this);
}

void TlxVisualObject::Loaded() {
  TlxObject::Loaded();
  // While loading, setters skip realigning and matrix work, so the matrix is built and the
  // children are aligned once here.
  LastAligned = {WidthValue, HeightValue};
  RebuildMatrix();
  if (ChildrenCount() > 0) Realign();
}

void TlxVisualObject::Notification(TComponent* Component, TOperation Operation) {
  TlxObject::Notification(Component, Operation);
  // This pairs with FreeNotification in SetPopupMenu, so a freed menu is never shown.
  if (Operation == opRemove && Component == PopupMenuValue) PopupMenuValue = nullptr;
}

// --- Property setters ---

void TlxVisualObject::SetAlign(TlxAlign Value) {
  if (Value == AlignValue) return;
  AlignValue = Value;
  RealignParent();
}

void TlxVisualObject::SetEnabled(bool Value) {
  if (Value == EnabledValue) return;
  EnabledValue = Value;
  InvalidateAbsoluteEnabled();
  InvalidateAbsoluteOpacity();
  Repaint();
}

void TlxVisualObject::SetRotateAngle(float Value) {
  Value = NormalizeAngle(Value);
  if (Value == Angle) return;
  Angle = Value;
  RebuildMatrix();
}

void TlxVisualObject::SetOpacity(float Value) {
  // Example: NaN becomes 1, 1.5 becomes 1 and -0.2 becomes 0.
  Value = std::isnan(Value) ? 1 : std::clamp(Value, 0.0f, 1.0f);
  if (Value == OpacityValue) return;
  OpacityValue = Value;
  InvalidateAbsoluteOpacity();
  Repaint();
}

void TlxVisualObject::SetClipChildren(bool Value) {
  if (Value == ClipChildrenValue) return;
  // The first repaint covers the area under the old clipping, and the second covers the area under
  // the new clipping.
  Repaint();
  ClipChildrenValue = Value;
  InvalidateUpdateRect();
  Repaint();
}

void TlxVisualObject::SetClipParent(bool Value) {
  if (Value == ClipParentValue) return;
  ClipParentValue = Value;
  if (TlxVisualObject* parent = VisualParent()) parent->Repaint();
}

void TlxVisualObject::SetPopupMenu(TPopupMenu* Value) {
  if (Value == PopupMenuValue) return;
  if (PopupMenuValue) PopupMenuValue->RemoveFreeNotification(this);
  PopupMenuValue = Value;
  if (Value) Value->FreeNotification(this);
}

void TlxVisualObject::SetVisible(bool Value) {
  if (Value == VisibleValue) return;
  // A hidden object adds nothing on Repaint, so the old area is repainted only while the object is
  // still visible.
  if (VisibleValue) Repaint();
  VisibleValue = Value;
  // Hiding gives the object's place back to its aligned siblings as showing takes it.
  if (AlignValue != vaNone && !IsLoading()) RealignParent();
  if (Value) {
    Repaint();
    Trigger("IsVisible");
  }
}

void TlxVisualObject::SetWidth(float Value) {
  if (Value == WidthValue) return;
  // Repainting before the change clears the area at the old size.
  Repaint();
  WidthValue = Value;
  SizeChanged();
}

void TlxVisualObject::SetHeight(float Value) {
  if (Value == HeightValue) return;
  Repaint();
  HeightValue = Value;
  SizeChanged();
}

void TlxVisualObject::SizeChanged() {
  // Loaded does this work once loading is done.
  if (IsLoading()) return;
  // The rotation centre is a fraction of the size.
  if (Angle != 0) RebuildMatrix();
  EffectStale = true;
  InvalidateUpdateRect();
  if (Scene()) {
    // Realigning needs a scene. Without one, only the caches are marked stale.
    if (AlignValue != vaNone) RealignParent();
    if (ChildrenCount() > 0) Realign();
  }
  Repaint();
  Resized();
}

void TlxVisualObject::StoreSize(float NewWidth, float NewHeight) {
  // Stores the size and marks caches stale, without realigning, repainting or notifying. Callers
  // do those steps.
  WidthValue = NewWidth;
  HeightValue = NewHeight;
  EffectStale = true;
  InvalidateUpdateRect();
}

void TlxVisualObject::SetBounds(float X, float Y, float AWidth, float AHeight) {
  const bool resized = AWidth != WidthValue || AHeight != HeightValue;
  if (resized) {
    Repaint();
    StoreSize(AWidth, AHeight);
  }
  // A rotated object is also moved when its size changes, because the rotation centre depends on
  // the size and MoveTo rebuilds the matrix.
  if (PositionValue->Point() != TlxPoint{X, Y} || (resized && Angle != 0)) MoveTo({X, Y});
  if (!resized || IsLoading()) return;
  if (AlignValue != vaNone) RealignParent();
  if (ChildrenCount() > 0) Realign();
  Repaint();
  Resized();
}

void TlxVisualObject::SetBoundsRect(const TlxRect& R) {
  float width = RectWidth(R), height = RectHeight(R);
  TlxPoint scale = ScaleValue->Point();
  // A negative extent flips the scale instead: a rectangle from x 10 to x 4 gives width 6 and a
  // negated scale X.
  if (width < 0) {
    width = -width;
    scale.X = -scale.X;
  }
  if (height < 0) {
    height = -height;
    scale.Y = -scale.Y;
  }
  Repaint();
  StoreSize(width, height);
  const TlxPoint centre = RotateCenterValue->Point();
  // The rotation centre point of R keeps its absolute place. Example: with centre 0.5, width 100,
  // scale 1 and the anchor at parent X 60, the position X is 60 - 50 = 10.
  TlxPoint anchor = LocalToAbsolute({R.Left + centre.X * width, R.Top + centre.Y * height});
  if (TlxVisualObject* parent = VisualParent()) anchor = parent->AbsoluteToLocal(anchor);
  // MovingQuietly stops both SetPoint calls from rebuilding the matrix, so it is rebuilt once
  // below.
  MovingQuietly = true;
  ScaleValue->SetPoint(scale);
  PositionValue->SetPoint(
      {anchor.X - centre.X * scale.X * width, anchor.Y - centre.Y * scale.Y * height});
  MovingQuietly = false;
  RebuildMatrix();
  if (ChildrenCount() > 0) Realign();
  if (AlignValue != vaNone) RealignParent();
}

void TlxVisualObject::PositionChanged(TObject*) {
  if (MovingQuietly || IsLoading()) return;
  RebuildMatrix();
}

void TlxVisualObject::MarginsChanged(TObject*) {
  Realign();
}

void TlxVisualObject::PaddingChanged(TObject*) {
  RealignParent();
}

void TlxVisualObject::MoveTo(const TlxPoint& P) {
  // MovingQuietly keeps PositionChanged from rebuilding during SetPoint, so the matrix is rebuilt
  // once below.
  MovingQuietly = true;
  PositionValue->SetPoint(P);
  MovingQuietly = false;
  RebuildMatrix();
}

void TlxVisualObject::RealignParent() {
  if (TlxVisualObject* parent = VisualParent()) parent->Realign();
}

TlxVisualObject* TlxVisualObject::VisualParent() const {
  TlxObject* parent = Parent();
  return parent && parent->IsVisual() ? static_cast<TlxVisualObject*>(parent) : nullptr;
}

// --- Matrices and caches ---

void TlxVisualObject::RebuildMatrix() {
  // Repainting before and after the rebuild covers both the old and the new area.
  if (!OffScreen) Repaint();
  const TlxPoint scale = ScaleValue->Point();
  const TlxPoint position = PositionValue->Point();
  TlxMatrix m = IdentityMatrix;
  m.M11 = scale.X;
  m.M22 = scale.Y;
  m.M31 = position.X;
  m.M32 = position.Y;
  if (Angle != 0) {
    const float cx = RotateCenterValue->X() * WidthValue;
    const float cy = RotateCenterValue->Y() * HeightValue;
    TlxMatrix toCentre = IdentityMatrix, back = IdentityMatrix;
    toCentre.M31 = -cx;
    toCentre.M32 = -cy;
    back.M31 = cx;
    back.M32 = cy;
    // With row vectors the leftmost matrix applies first: move the centre to the origin, rotate,
    // move it back, then scale and translate. Example: with size 100 by 50 and centre (0.5, 0.5),
    // the rotation turns about local point (50, 25).
    m = MatrixMultiply(
        MatrixMultiply(MatrixMultiply(toCentre, MatrixRotation(DegToRad(Angle))), back), m);
  }
  Local = m;
  InvalidateAbsoluteMatrix();
  InvalidateUpdateRect();
  if (!OffScreen) Repaint();
}

const TlxMatrix& TlxVisualObject::GetAbsoluteMatrix() {
  if (!AbsoluteStale) return Absolute;
  // The result is local, then the parent's children matrix, then the parent's absolute matrix,
  // computed up the chain and cached until InvalidateAbsoluteMatrix runs.
  if (TlxVisualObject* parent = VisualParent())
    Absolute = MatrixMultiply(MatrixMultiply(Local, parent->GetChildrenMatrix()),
                              parent->GetAbsoluteMatrix());
  else
    Absolute = Local;
  AbsoluteStale = false;
  if (!OffScreen) {
    EffectStale = true;
    Repaint();
  }
  return Absolute;
}

void TlxVisualObject::InvalidateAbsoluteMatrix() {
  AbsoluteStale = true;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (Children(i)->IsVisual())
      static_cast<TlxVisualObject*>(Children(i))->InvalidateAbsoluteMatrix();
}

float TlxVisualObject::GetAbsoluteOpacity() {
  if (!OpacityStale) return AbsoluteOpacity;
  TlxVisualObject* parent = VisualParent();
  // Example: a parent at 0.5 and this object at 0.8 give 0.4. Disabled deeper down, that becomes
  // 0.32.
  AbsoluteOpacity = parent ? parent->GetAbsoluteOpacity() * OpacityValue : OpacityValue;
  // Disabled objects are dimmed, except the root and its direct children.
  if (!GetAbsoluteEnabled() && Scene()) {
    TlxObject* root = Scene()->GetRoot();
    if (root != this && root != Parent()) AbsoluteOpacity *= 0.8f;
  }
  OpacityStale = false;
  return AbsoluteOpacity;
}

void TlxVisualObject::InvalidateAbsoluteOpacity() {
  OpacityStale = true;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (Children(i)->IsVisual())
      static_cast<TlxVisualObject*>(Children(i))->InvalidateAbsoluteOpacity();
}

bool TlxVisualObject::GetAbsoluteEnabled() {
  if (!EnabledStale) return AbsoluteEnabled;
  TlxVisualObject* parent = VisualParent();
  // False when this object or any visual ancestor is disabled.
  AbsoluteEnabled = EnabledValue && (!parent || parent->GetAbsoluteEnabled());
  EnabledStale = false;
  return AbsoluteEnabled;
}

void TlxVisualObject::InvalidateAbsoluteEnabled() {
  EnabledStale = true;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (Children(i)->IsVisual())
      static_cast<TlxVisualObject*>(Children(i))->InvalidateAbsoluteEnabled();
}

TlxPoint TlxVisualObject::GetAbsoluteScale() {
  // The product of this object's and every visual ancestor's scale, computed on each call.
  // Rotation and skew are left out. Example: 2 under a parent at 0.5 gives 1.
  TlxPoint s = ScaleValue->Point();
  for (TlxVisualObject* p = VisualParent(); p; p = p->VisualParent()) {
    s.X *= p->ScaleValue->X();
    s.Y *= p->ScaleValue->Y();
  }
  return s;
}

TlxRect TlxVisualObject::GetLocalRect() {
  return {0, 0, WidthValue, HeightValue};
}

TlxRect TlxVisualObject::GetBoundsRect() {
  return {0, 0, WidthValue, HeightValue};
}

TlxRect TlxVisualObject::GetParentRect() {
  const TlxPoint p = PositionValue->Point();
  return {p.X, p.Y, p.X + WidthValue, p.Y + HeightValue};
}

TlxRect TlxVisualObject::GetClipRect() {
  return {0, 0, WidthValue, HeightValue};
}

TlxRect TlxVisualObject::GetAbsoluteRect() {
  return MappedBounds(GetLocalRect(), GetAbsoluteMatrix());
}

TlxRect TlxVisualObject::GetEffectsRect() {
  const TlxRect local = GetLocalRect();
  TlxRect r = local;
  // Each enabled effect child widens the local rectangle by the area it draws.
  for (int i = 0; i < ChildrenCount(); ++i)
    if (auto* effect = dynamic_cast<TlxEffect*>(Children(i)))
      if (effect->Enabled()) r = RectUnion(r, effect->EffectRect(local));
  return r;
}

TlxPoint TlxVisualObject::AbsoluteToLocal(const TlxPoint& P) {
  // The absolute matrix is inverted on every call.
  TlxMatrix inverse = GetAbsoluteMatrix();
  MatrixInvert(inverse);
  const TlxVector v = VectorTransform(VectorFromPoint(P), inverse);
  return {v.X, v.Y};
}

TlxPoint TlxVisualObject::LocalToAbsolute(const TlxPoint& P) {
  const TlxVector v = VectorTransform(VectorFromPoint(P), GetAbsoluteMatrix());
  return {v.X, v.Y};
}

TlxVector TlxVisualObject::AbsoluteToLocalVector(const TlxVector& V) {
  TlxMatrix inverse = GetAbsoluteMatrix();
  MatrixInvert(inverse);
  // With a third component of 0, the translation row (M31, M32) drops out. Only scale, rotation
  // and skew apply.
  return VectorTransform({V.X, V.Y, 0}, inverse);
}

TlxVector TlxVisualObject::LocalToAbsoluteVector(const TlxVector& V) {
  return VectorTransform({V.X, V.Y, 0}, GetAbsoluteMatrix());
}

bool TlxVisualObject::PointInObject(float X, float Y) {
  const TlxPoint p = AbsoluteToLocal({X, Y});
  // The bounds are strict, so a point on an edge, such as local x = 0, is outside.
  return p.X > 0 && p.X < WidthValue && p.Y > 0 && p.Y < HeightValue;
}

// --- Update rectangle and repaint ---

const TlxRect& TlxVisualObject::GetUpdateRect() {
  if (!UpdateRectStale) return UpdateRect;
  TlxRect r = GetAbsoluteRect();
  // The absolute box is cut by the update rectangle of every clipping ancestor. Unless this object
  // clips its children, it then grows by its effects and its children's rectangles.
  if (Scene() && !IsLoading())
    for (TlxVisualObject* a = VisualParent(); a; a = a->VisualParent())
      if (a->ClipChildrenValue) RectIntersect(r, r, a->GetUpdateRect());
  if (!ClipChildrenValue) {
    if (HasEffects()) Unite(r, MappedBounds(GetEffectsRect(), GetAbsoluteMatrix()));
    for (int i = 0; i < ChildrenCount(); ++i)
      if (Children(i)->IsVisual())
        Unite(r, static_cast<TlxVisualObject*>(Children(i))->GetUpdateRect());
  }
  UpdateRect = r;
  UpdateRectStale = false;
  return UpdateRect;
}

void TlxVisualObject::MarkUpdateRectsStale() {
  UpdateRectStale = true;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (Children(i)->IsVisual()) static_cast<TlxVisualObject*>(Children(i))->MarkUpdateRectsStale();
}

void TlxVisualObject::InvalidateUpdateRect() {
  // Descendants clip against this object's rectangle; ancestors unite their children's.
  MarkUpdateRectsStale();
  for (TlxVisualObject* a = VisualParent(); a; a = a->VisualParent())
    a->UpdateRectStale = true;
}

bool TlxVisualObject::AncestorsVisible() const {
  for (const TlxVisualObject* o = this; o; o = o->VisualParent())
    if (!o->VisibleValue) return false;
  return true;
}

void TlxVisualObject::Repaint() {
  IlxScene* scene = Scene();
  // Nothing is reported without a scene, while hidden or off-screen, or while scene updates are
  // disabled.
  if (!scene || !VisibleValue || OffScreen || scene->GetDisableUpdate()) return;
  if (!AncestorsVisible()) return;
  const TlxRect& r = GetUpdateRect();
  if (!RectIsEmpty(r)) scene->AddUpdateRect(r);
}

// --- Tree ---

void TlxVisualObject::AddObject(TlxObject* Object) {
  TlxObject::AddObject(Object);
  auto* visual = Object->IsVisual() ? static_cast<TlxVisualObject*>(Object) : nullptr;
  if (visual) {
    // These caches depend on the new parent, so they are marked stale even while loading.
    visual->InvalidateAbsoluteMatrix();
    visual->InvalidateAbsoluteEnabled();
  }
  if (IsLoading()) return;
  InvalidateUpdateRect();
  if (HasEffects()) {
    EffectStale = true;
    Repaint();
  }
  if (!visual) return;
  visual->InvalidateAbsoluteOpacity();
  // Only an aligned child changes this object's layout.
  if (visual->AlignValue != vaNone) Realign();
  visual->Repaint();
}

void TlxVisualObject::RemoveObject(TlxObject* Object) {
  // The area the child covered must be painted again without it.
  if (Object->IsVisual() && !Object->IsDestroying())
    static_cast<TlxVisualObject*>(Object)->Repaint();
  TlxObject::RemoveObject(Object);
  if (Object->IsVisual() && !Object->IsDestroying()) {
    auto* visual = static_cast<TlxVisualObject*>(Object);
    // The detached child no longer has this parent, so every cache it derived from the parent is
    // stale.
    visual->InvalidateAbsoluteMatrix();
    visual->InvalidateAbsoluteEnabled();
    visual->InvalidateAbsoluteOpacity();
    visual->InvalidateUpdateRect();
  }
  if (!IsDestroying()) {
    InvalidateUpdateRect();
    EffectStale = true;
  }
}

void TlxVisualObject::BringToFront() {
  TlxObject::BringToFront();
  Repaint();
}

void TlxVisualObject::SendToBack() {
  TlxObject::SendToBack();
  if (TlxVisualObject* parent = VisualParent()) {
    parent->Realign();
    Repaint();
  }
}

// --- Input ---

void TlxVisualObject::Click() {
  ClickEvent(this);
}

void TlxVisualObject::DblClick() {
  DblClickEvent(this);
}

void TlxVisualObject::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  IlxScene* scene = Scene();
  // The second press of a double click is the double click, not another drag.
  if (DragModeValue == lxDragAutomatic && scene && !Shift.Contains(ssDouble)) {
    scene->BeginAutoDrag(this);
    return;
  }
  if (CanFocusedValue && !FocusedValue && scene && scene->GetFocused() != this) SetFocus();
  MouseDownEvent(this, Button, Shift, X, Y);
  // A right press shows the context menu at the rounded screen point and neither captures nor
  // marks a press.
  if (Button == mbRight) {
    TlxPoint p = LocalToAbsolute({X, Y});
    p = {std::round(p.X), std::round(p.Y)};
    ContextMenu(scene ? scene->ClientToScreen(p) : p);
    return;
  }
  if (AutoCapture) Capture();
  if (Shift.Contains(ssDouble)) {
    DblClick();
    // DoubleClicked keeps the matching release from also producing a Click.
    DoubleClicked = true;
  } else if (Button == mbLeft) {
    Pressed = true;
  }
}

void TlxVisualObject::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  MouseMoveEvent(this, Shift, X, Y, Dx, Dy);
}

void TlxVisualObject::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  // Capture is released only if this object holds it.
  ReleaseCapture();
  MouseUpEvent(this, Button, Shift, X, Y);
  // A press released elsewhere is over too: it must not turn a later release into a click.
  const bool clicked = Pressed && !DoubleClicked && PointInRect({X, Y}, GetLocalRect());
  if (Button == mbLeft) Pressed = false;
  DoubleClicked = false;
  if (clicked) Click();
}

void TlxVisualObject::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  // The handler gets the scene's last pointer position in scene coordinates, not local ones.
  const TlxPoint pointer = Scene() ? Scene()->GetMousePos() : TlxPoint{};
  MouseWheelEvent(this, Shift, WheelDelta, pointer, Handled);
}

void TlxVisualObject::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  // The menu key opens the context menu at the object's centre, and the KeyDown event is not
  // raised for it.
  if (Key == vk::Apps) {
    const TlxPoint centre = LocalToAbsolute({WidthValue / 2, HeightValue / 2});
    ContextMenu(Scene() ? Scene()->ClientToScreen(centre) : centre);
    return;
  }
  KeyDownEvent(this, Key, KeyChar, Shift);
}

void TlxVisualObject::KeyUp(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  KeyUpEvent(this, Key, KeyChar, Shift);
}

void TlxVisualObject::MouseEnter() {
  // The flag is set before Trigger so that conditions on IsMouseOver read the new value.
  // DragEnter, DragDrop, DragLeave and the focus methods follow the same order.
  MouseOver = true;
  Trigger("IsMouseOver");
  MouseEnterEvent(this);
}

void TlxVisualObject::MouseLeave() {
  MouseOver = false;
  Trigger("IsMouseOver");
  MouseLeaveEvent(this);
}

void TlxVisualObject::ContextMenu(const TlxPoint& ScreenPoint) {
  if (!PopupMenuValue) return;
  PopupMenuValue->SetPopupComponent(this);
  PopupMenuValue->Popup(static_cast<int>(std::lround(ScreenPoint.X)),
                        static_cast<int>(std::lround(ScreenPoint.Y)));
}

void TlxVisualObject::DragEnter(const TlxDragObject& Data, const TlxPoint& Point) {
  DragOverValue = true;
  Repaint();
  Trigger("IsDragOver");
  DragEnterEvent(this, Data, Point);
}

void TlxVisualObject::DragOver(const TlxDragObject& Data, const TlxPoint& Point, bool& Accept) {
  DragOverEvent(this, Data, Point, Accept);
}

void TlxVisualObject::DragDrop(const TlxDragObject& Data, const TlxPoint& Point) {
  // The host sends no DragLeave after a drop, so the drag-over state is cleared here.
  DragOverValue = false;
  Repaint();
  Trigger("IsDragOver");
  DragDropEvent(this, Data, Point);
}

void TlxVisualObject::DragLeave() {
  DragOverValue = false;
  Repaint();
  Trigger("IsDragOver");
  DragLeaveEvent(this);
}

void TlxVisualObject::EnterFocus() {
  // Non-focusable objects never change their IsFocused state.
  if (!CanFocusedValue) return;
  FocusedValue = true;
  Repaint();
  Trigger("IsFocused");
}

void TlxVisualObject::KillFocus() {
  if (!CanFocusedValue) return;
  FocusedValue = false;
  Repaint();
  Trigger("IsFocused");
}

void TlxVisualObject::ApplyStyle() {
  // The base version only passes the call on to visual children.
  for (int i = 0; i < ChildrenCount(); ++i)
    if (Children(i)->IsVisual()) static_cast<TlxVisualObject*>(Children(i))->ApplyStyle();
}

void TlxVisualObject::Capture() {
  if (Scene()) Scene()->SetCaptured(this);
}

void TlxVisualObject::ReleaseCapture() {
  if (Scene() && Scene()->GetCaptured() == this) Scene()->SetCaptured(nullptr);
}

void TlxVisualObject::SetFocus() {
  if (CanFocusedValue && Scene()) Scene()->SetFocused(this);
}

void TlxVisualObject::Trigger(std::string_view Name) {
  // Animations for the trigger start first, then effects are applied.
  StartTriggerAnimations(this, Name);
  ApplyTriggerEffects(this, Name);
}

// --- Hit testing ---

TlxVisualObject* TlxVisualObject::ObjectAtPoint(float X, float Y) {
  // A hidden object, or a disabled one where HitNeedsEnabled holds, hides its whole subtree from
  // hits. With ClipChildren, children are tested only when the point lies inside this object. The
  // object itself is hit only when HitTest is set.
  if (!VisibleValue || (HitNeedsEnabled() && !GetAbsoluteEnabled())) return nullptr;
  const bool inside = !ClipChildrenValue || PointInObject(X, Y);
  for (int i = ChildrenCount() - 1; i >= 0 && inside; --i) {
    TlxObject* child = Children(i);
    if (!child->IsVisual()) continue;
    if (TlxVisualObject* hit = static_cast<TlxVisualObject*>(child)->ObjectAtPoint(X, Y))
      return hit;
  }
  return HitTestValue && PointInObject(X, Y) ? this : nullptr;
}

TlxVisualObject* TlxVisualObject::DropTargetAtPoint(const TlxPoint& Point,
                                                    const TlxDragObject& Data) {
  if (!VisibleValue || (HitNeedsEnabled() && !GetAbsoluteEnabled())) return nullptr;
  const bool inside = !ClipChildrenValue || PointInObject(Point.X, Point.Y);
  for (int i = ChildrenCount() - 1; i >= 0 && inside; --i) {
    TlxObject* child = Children(i);
    if (!child->IsVisual()) continue;
    if (TlxVisualObject* hit = static_cast<TlxVisualObject*>(child)->DropTargetAtPoint(Point, Data))
      return hit;
  }
  if (!HitTestValue || !PointInObject(Point.X, Point.Y)) return nullptr;
  // Unlike ObjectAtPoint, a candidate must accept through DragOver. A refusing child leaves its
  // lower siblings and then this object to be tried.
  bool accept = false;
  DragOver(Data, Point, accept);
  return accept ? this : nullptr;
}

// --- Content ---

const TClassInfo& TlxContent::StaticClass() {
  // Registers the class without publishing further properties.
  static const TClassInfo info = DescribeClass<TlxContent, TlxVisualObject>("TlxContent");
  return info;
}
