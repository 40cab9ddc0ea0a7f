/*
 * Drives the pressed state of push buttons. ShowPressed stores PressedValue and fires the
 * "IsPressed" trigger for the style. The mouse and key handlers choose that state from the press,
 * the pointer's position and StaysPressed. Click hands a ModalResult to the nearest form among the
 * owners of the scene host's component.
 */
#include "scene/controls/button.h"

#include "platform/form.h"

const TClassInfo& TlxButton::StaticClass() {
  using T = TlxButton;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxButton",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::IsPressed, &T::SetIsPressed>("IsPressed")
              .DefaultValue(false)
              .StoredWhen<&T::IsPressedStored>(),
          Published<&T::StaysPressed, &T::SetStaysPressed>("StaysPressed").DefaultValue(false),
          Published<&T::ModalResult, &T::SetModalResult>("ModalResult").DefaultValue(0),
      });
  return info;
}

TlxButton::TlxButton(TComponent* Owner) : TlxTextControl(Owner) {
  SetWidth(80);
  SetHeight(22);
  SetCanFocused(true);
  AutoCapture = true;
}

void TlxButton::ShowPressed(bool Value) {
  PressedValue = Value;
  Trigger("IsPressed");
}

void TlxButton::SetIsPressed(bool Value) {
  // A stream may hold IsPressed before StaysPressed: keep it until loading has finished.
  if (IsLoading())
    PressedValue = Value;
  else if (StaysPressedValue && Value != PressedValue)
    ShowPressed(Value);
}

void TlxButton::Loaded() {
  TlxTextControl::Loaded();
  // Only a StaysPressed button keeps a stored IsPressed; others start released whatever the stream
  // held.
  if (!StaysPressedValue) PressedValue = false;
}

void TlxButton::BindStyle() {
  TlxTextControl::BindStyle();
  if (PressedValue) Trigger("IsPressed");
}

void TlxButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Pressing = true;
  // On a StaysPressed button each press toggles the state, and the release leaves it; on others a
  // press always shows pressed.
  ShowPressed(StaysPressedValue ? !PressedValue : true);
}

void TlxButton::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  // A StaysPressed button ignores the pointer leaving; others show pressed only while the pointer
  // is inside.
  if (!Pressing || !Shift.Contains(ssLeft) || StaysPressedValue) return;
  const bool inside = PointInRect({X, Y}, GetLocalRect());
  if (inside != PressedValue) ShowPressed(inside);
}

void TlxButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  if (Button == mbLeft && Pressing) {
    Pressing = false;
    // The pressed look is cleared before the inherited MouseUp runs.
    if (!StaysPressedValue) ShowPressed(false);
  }
  TlxTextControl::MouseUp(Button, Shift, X, Y);
}

void TlxButton::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxTextControl::KeyDown(Key, KeyChar, Shift);
  if (Key != vk::Space && Key != vk::Return) return;
  Key = 0;
  // The keyboard toggles a StaysPressed button as a press does; other buttons click without
  // showing pressed.
  if (StaysPressedValue) ShowPressed(!PressedValue);
  Click();
}

void TlxButton::Click() {
  TlxTextControl::Click();
  if (ModalResultValue != 0) CloseModalForm();
}

// The form is found by walking up the owners of the scene host's control.
void TlxButton::CloseModalForm() {
  // Values outside mrNone to mrClose are not handed to a form.
  if (ModalResultValue < mrNone || ModalResultValue > mrClose) return;
  IlxScene* scene = Scene();
  // The nearest form up the owner chain gets the result; without a scene or a form nothing
  // happens.
  for (TComponent* c = scene ? scene->GetComponent() : nullptr; c; c = c->Owner())
    if (auto* form = dynamic_cast<TForm*>(c)) {
      form->SetModalResult(static_cast<TModalResult>(ModalResultValue));
      return;
    }
}

const TClassInfo& TlxSpeedButton::StaticClass() {
  using T = TlxSpeedButton;
  static const TClassInfo info = DescribeClass<T, TlxButton>(
      "TlxSpeedButton",
      {Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(false)});
  return info;
}

TlxSpeedButton::TlxSpeedButton(TComponent* Owner) : TlxButton(Owner) {
  // Not focusable, matching this class's DefaultValue(false) for CanFocused.
  SetCanFocused(false);
  SetWidth(23);
  SetHeight(23);
}
