#pragma once
// TlxCheckBox: a box with a caption that a click (or Space) checks and unchecks. Its style
// shows "IsPressed" while the left button holds it and "IsChecked" through its triggers.

#include "scene/controls/text_control.h"

class TlxCheckBox : public TlxTextControl {
 public:
  explicit TlxCheckBox(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool IsPressed() const { return PressedValue; }
  bool IsChecked() const { return CheckedValue; }
  // Raises OnChange when the state changes.
  void SetIsChecked(bool Value);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Space toggles a focused check box.
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;

  // The bound value is the check state.
  TVariant GetBoundValue() override { return TVariant(CheckedValue); }
  void SetBoundValue(const TVariant& Value) override { SetIsChecked(Value.AsBool()); }

 protected:
  // A fresh style copy shows the current check state.
  void BindStyle() override;

 private:
  void ShowPressed(bool Value);

  TNotifyEvent ChangeEvent;
  bool Pressing = false;
  bool PressedValue = false;
  bool CheckedValue = false;
};
