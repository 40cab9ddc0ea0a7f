/*
 * Keeps two states apart. One is the passing pressed look ("IsPressed", never stored) while the
 * left button is down. The other is the checked state ("IsChecked"), which a release inside the
 * box or a Space key toggles. Both reach the style only through triggers, and BindStyle replays
 * IsChecked into a new style copy.
 */
#include "scene/controls/check_box.h"

const TClassInfo& TlxCheckBox::StaticClass() {
  using T = TlxCheckBox;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxCheckBox",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::TextAlign, &T::SetTextAlign>("TextAlign").DefaultValue(lxTextAlignNear),
          Published<&T::IsPressed>("IsPressed").NotStored(),
          Published<&T::IsChecked, &T::SetIsChecked>("IsChecked").DefaultValue(false),
          Published<&T::OnChange, &T::SetOnChange>("OnChange"),
      });
  return info;
}

TlxCheckBox::TlxCheckBox(TComponent* Owner) : TlxTextControl(Owner) {
  SetTextAlign(lxTextAlignNear);
  SetWidth(120);
  SetHeight(19);
  SetCanFocused(true);
  AutoCapture = true;
}

void TlxCheckBox::ShowPressed(bool Value) {
  PressedValue = Value;
  Trigger("IsPressed");
}

void TlxCheckBox::SetIsChecked(bool Value) {
  // An unchanged value returns early, so neither the trigger nor OnChange fires for it.
  if (Value == CheckedValue) return;
  CheckedValue = Value;
  Trigger("IsChecked");
  // A state read from a stream is no change for the program's handlers.
  if (!IsLoading()) ChangeEvent(this);
}

void TlxCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Pressing = true;
  ShowPressed(true);
}

void TlxCheckBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!Pressing || !Shift.Contains(ssLeft)) return;
  const bool inside = PointInRect({X, Y}, GetLocalRect());
  // Dragging out of the box shows it released, and dragging back in shows it pressed again.
  if (inside != PressedValue) ShowPressed(inside);
}

void TlxCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !Pressing) return;
  Pressing = false;
  // The style must see the release too, or it would keep showing the box pressed.
  if (PressedValue) ShowPressed(false);
  // The release point decides: letting go outside the box cancels the toggle.
  if (PointInRect({X, Y}, GetLocalRect())) SetIsChecked(!CheckedValue);
}

void TlxCheckBox::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxTextControl::KeyDown(Key, KeyChar, Shift);
  if (Key != vk::Space) return;
  Key = 0;
  // Space toggles at once, with no pressed look.
  SetIsChecked(!CheckedValue);
}

void TlxCheckBox::BindStyle() {
  TlxTextControl::BindStyle();
  // Fired whether checked or not, so a new style copy learns the current state either way.
  Trigger("IsChecked");
}
