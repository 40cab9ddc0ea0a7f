#pragma once
// TlxButton: a push button. A left press shows it pressed ("IsPressed", offered to its style's
// triggers) while the pointer stays on it; releasing on it clicks. With StaysPressed every
// press toggles the pressed state instead. A ModalResult closes the modal form the button's
// scene lives in. TlxSpeedButton: a small button that never takes the keyboard focus.

#include "scene/controls/text_control.h"

class TlxButton : public TlxTextControl {
 public:
  explicit TlxButton(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool IsPressed() const { return PressedValue; }
  // Only a StaysPressed button takes its state from code; others ignore the assignment.
  void SetIsPressed(bool Value);
  // Only a StaysPressed button has a state worth keeping in a stream.
  bool IsPressedStored() const { return StaysPressedValue; }
  bool StaysPressed() const { return StaysPressedValue; }
  void SetStaysPressed(bool Value) { StaysPressedValue = Value; }
  // Given to the form that shows the button's scene when the button is clicked; 0 for none.
  int ModalResult() const { return ModalResultValue; }
  void SetModalResult(int Value) { ModalResultValue = Value; }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Space and Return press a focused button as a click does.
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;
  void Click() override;
  void Loaded() override;

 protected:
  // A fresh style copy of a pressed button shows it pressed.
  void BindStyle() override;

 private:
  // Stores the state and announces it to the style.
  void ShowPressed(bool Value);
  void CloseModalForm();

  bool Pressing = false;
  bool PressedValue = false;
  int ModalResultValue = 0;
  bool StaysPressedValue = false;
};

class TlxSpeedButton : public TlxButton {
 public:
  explicit TlxSpeedButton(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
