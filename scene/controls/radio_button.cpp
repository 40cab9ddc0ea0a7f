/*
 * Implements a radio button that is exclusive among sibling radio buttons with the same GroupName.
 * Every state change goes through SetIsChecked: a release inside the bounds, the space key and the
 * bound value all call it. It walks the group with VisitGroup and calls SetIsChecked(false) once
 * on each member it unchecks. A left press sets Pressing, moves with the left button held show it
 * pressed only while the pointer is inside, and the release clears it.
 */
#include "scene/controls/radio_button.h"

const TClassInfo& TlxRadioButton::StaticClass() {
  using T = TlxRadioButton;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxRadioButton",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::TextAlign, &T::SetTextAlign>("TextAlign").DefaultValue(lxTextAlignNear),
          Published<&T::IsPressed>("IsPressed").NotStored(),
          Published<&T::IsChecked, &T::SetIsChecked>("IsChecked").DefaultValue(false),
          Published<&T::GroupName, &T::SetGroupName>("GroupName"),
          Published<&T::OnChange, &T::SetOnChange>("OnChange"),
      });
  return info;
}

TlxRadioButton::TlxRadioButton(TComponent* Owner) : TlxTextControl(Owner) {
  SetTextAlign(lxTextAlignNear);
  SetWidth(120);
  SetHeight(19);
  SetCanFocused(true);
  AutoCapture = true;
}

// Without a parent there is no group, so the result is false and a request to uncheck then does
// nothing.
bool TlxRadioButton::VisitGroup(bool Checking) {
  TlxObject* parent = Parent();
  if (!parent) return false;
  bool otherChecked = false;
  for (int i = 0; i < parent->ChildrenCount(); ++i) {
    auto* member = dynamic_cast<TlxRadioButton*>(parent->Children(i));
    if (!member || member == this || member->Group != Group) continue;
    // This is read before the member is unchecked, so the result describes the group as it was.
    otherChecked = otherChecked || member->CheckedValue;
    // The member's own SetIsChecked(false) visits the group again, finds this button already
    // checked and is therefore allowed to uncheck.
    if (Checking) member->SetIsChecked(false);
  }
  return otherChecked;
}

void TlxRadioButton::SetIsChecked(bool Value) {
  if (Value == CheckedValue) return;
  // Checked first, so that the members unchecked below see this one checked.
  if (Value) CheckedValue = true;
  const bool otherChecked = VisitGroup(Value);
  // Example: a click on the only checked button of a group arrives here with Value false and
  // otherChecked false, so the request is dropped.
  if (!Value && !otherChecked) return;
  CheckedValue = Value;
  Trigger("IsChecked");
  // A state read from a stream is no change for the program's handlers.
  if (!IsLoading()) ChangeEvent(this);
}

void TlxRadioButton::ShowPressed(bool Value) {
  PressedValue = Value;
  Trigger("IsPressed");
}

void TlxRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Pressing = true;
  ShowPressed(true);
}

void TlxRadioButton::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!Pressing || !Shift.Contains(ssLeft)) return;
  const bool inside = PointInRect({X, Y}, GetLocalRect());
  if (inside != PressedValue) ShowPressed(inside);
}

void TlxRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !Pressing) return;
  Pressing = false;
  // The style must see the release too, or it would keep showing the button pressed.
  if (PressedValue) ShowPressed(false);
  // A checked button toggles to false here, which SetIsChecked refuses while it is the only
  // checked member of its group.
  if (PointInRect({X, Y}, GetLocalRect())) SetIsChecked(!CheckedValue);
}

void TlxRadioButton::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxTextControl::KeyDown(Key, KeyChar, Shift);
  if (Key != vk::Space) return;
  Key = 0;
  SetIsChecked(true);
}

void TlxRadioButton::BindStyle() {
  TlxTextControl::BindStyle();
  Trigger("IsChecked");
}
