/*
 * A control without its own window that draws inside a form's client area. Bounds are in the
 * form's logical client pixels. Repainting, cursor, capture, focus and screen mapping all go
 * through the parent form and its window. When there is no form or no window handle yet, these
 * calls quietly do nothing. SetParentForm keeps the form's control list in step with the Form
 * pointer. Changes to alignment or visibility ask the form to realign. The published property
 * table exposes geometry, alignment, visibility, tab stop and cursor.
 */
#include "platform/control.h"

#include "platform/form.h"

template <>
const TEnumInfo& EnumTypeInfo<TAlign>() {
  static const TEnumInfo info{"TAlign",
                              {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
  return info;
}

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo info = DescribeClass<TCustomControl, TComponent>(
      "TCustomControl",
      {
          Published<&TCustomControl::Left, &TCustomControl::SetLeft>("Left"),
          Published<&TCustomControl::Top, &TCustomControl::SetTop>("Top"),
          Published<&TCustomControl::Width, &TCustomControl::SetWidth>("Width"),
          Published<&TCustomControl::Height, &TCustomControl::SetHeight>("Height"),
          Published<&TCustomControl::Align, &TCustomControl::SetAlign>("Align").DefaultValue(
              alNone),
          Published<&TCustomControl::Visible, &TCustomControl::SetVisible>("Visible").DefaultValue(
              true),
          Published<&TCustomControl::TabStop, &TCustomControl::SetTabStop>("TabStop").DefaultValue(
              false),
          Published<&TCustomControl::Cursor, &TCustomControl::SetCursor>("Cursor").DefaultValue(
              cr::Default),
      });
  return info;
}

TCustomControl::TCustomControl(TComponent* Owner) : TComponent(Owner) {}

TCustomControl::~TCustomControl() {
  Destroying();
  // Leaves the form's control list so it holds no pointer to a destroyed control.
  if (Form) Form->RemoveControl(this);
}

void TCustomControl::SetBounds(int X, int Y, int NewWidth, int NewHeight) {
  // Negative sizes are clamped, so SetBounds(5, 5, -3, 10) gives width 0 and height 10.
  const TRectI value{X, Y, std::max(NewWidth, 0), std::max(NewHeight, 0)};
  // Equal bounds skip BoundsChanged and any repaint.
  if (value == Bounds) return;
  // The old area is invalidated before the move, so the region the control leaves is repainted;
  // Invalidate() below covers the new one.
  if (Form && Form->HandleAllocated()) Form->Window().Invalidate(Bounds);
  Bounds = value;
  BoundsChanged();
  Invalidate();
}

void TCustomControl::SetAlign(TAlign Value) {
  if (Value == AlignValue) return;
  AlignValue = Value;
  if (Form) Form->Realign();
}

void TCustomControl::SetVisible(bool Value) {
  if (Value == IsVisible) return;
  IsVisible = Value;
  if (Form) {
    Form->Realign();
    // Bounds is invalidated on both showing and hiding, so the area is redrawn either way.
    if (Form->HandleAllocated()) Form->Window().Invalidate(Bounds);
  }
}

void TCustomControl::SetCursor(TCursor Value) {
  CursorValue = Value;
  // One window shows the cursor of one control: the one under the pointer.
  if (Form && Form->PointerControl() == this) Form->UpdateCursor();
}

void TCustomControl::SetParentForm(TForm* Value) {
  if (Value == Form) return;
  // The early return for the same form keeps a control from being inserted twice.
  if (Form) Form->RemoveControl(this);
  Form = Value;
  if (Form) Form->InsertControl(this);
}

bool TCustomControl::HandleAllocated() const {
  return Form && Form->HandleAllocated();
}

double TCustomControl::ScaleFactor() const {
  // A detached control assumes a scale factor of 1.
  return Form ? Form->ScaleFactor() : 1.0;
}

void TCustomControl::Invalidate(const TRectI& R) {
  // R is relative to the control and shifted by its origin: a control at (10, 20) turns R (0, 0,
  // 5, 5) into window rectangle (10, 20, 5, 5).
  if (HandleAllocated())
    Form->Window().Invalidate({R.X + Bounds.X, R.Y + Bounds.Y, R.Width, R.Height});
}

void TCustomControl::Invalidate() {
  Invalidate({0, 0, Bounds.Width, Bounds.Height});
}

void TCustomControl::SetMouseCapture(bool Value) {
  if (Form) Form->SetMouseCapture(this, Value);
}

bool TCustomControl::Focused() const {
  return Form && Form->ActiveControl() == this;
}

void TCustomControl::SetFocus() {
  if (Form) Form->SetActiveControl(this);
}

TPointI TCustomControl::ClientToScreen(TPointI P) const {
  // Without a window the point comes back as given, not offset by Bounds.
  if (!HandleAllocated()) return P;
  return Form->Window().ClientToScreen({P.X + Bounds.X, P.Y + Bounds.Y});
}

void TCustomControl::BeginWindowMove() {
  if (HandleAllocated()) Form->Window().BeginMoveDrag();
}

void TCustomControl::BeginWindowResize() {
  if (HandleAllocated()) Form->Window().BeginResizeDrag();
}

TComponent* TCustomControl::GetParentComponent() const {
  return Form;
}

void TCustomControl::SetParentComponent(TComponent* Value) {
  // A parent that is not a form casts to nullptr, which detaches the control from its form.
  SetParentForm(dynamic_cast<TForm*>(Value));
}
