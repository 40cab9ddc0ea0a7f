#pragma once
// TlxRadioButton: one choice among the radio buttons of a group: the siblings (children of
// the same parent) with the same GroupName. Checking one unchecks the others; a checked one
// is only unchecked by checking another, so a click on it leaves it checked.

#include <string>

#include "scene/controls/text_control.h"

class TlxRadioButton : public TlxTextControl {
 public:
  explicit TlxRadioButton(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool IsPressed() const { return PressedValue; }
  bool IsChecked() const { return CheckedValue; }
  // Unchecks the rest of the group; unchecking works only while another member is checked.
  // Raises OnChange when the state changes.
  void SetIsChecked(bool Value);
  // Compared exactly; the empty name is a group too.
  const std::string& GroupName() const { return Group; }
  void SetGroupName(const std::string& Value) { Group = Value; }
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Space checks a focused radio button.
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;

  // The bound value is the check state.
  TVariant GetBoundValue() override { return TVariant(CheckedValue); }
  void SetBoundValue(const TVariant& Value) override { SetIsChecked(Value.AsBool()); }

 protected:
  // A fresh style copy shows the current check state.
  void BindStyle() override;

 private:
  void ShowPressed(bool Value);
  // Unchecks the other members of the group when Checking; true when another member was
  // checked (before that).
  bool VisitGroup(bool Checking);

  TNotifyEvent ChangeEvent;
  std::string Group;
  bool Pressing = false;
  bool PressedValue = false;
  bool CheckedValue = false;
};
