#pragma once
// TlxAngleButton: a dial whose "tick" part points at an angle, set by dragging round the
// dial's centre (0 to the right, 90 straight up) or with the arrow keys. Frequency snaps the
// angle to its multiples. With Tracking every change while dragging is reported, otherwise
// one report follows the drag and the "tracktext" part shows the angle meanwhile; ShowValue
// shows it in the "text" part always.

#include <cmath>

#include "scene/controls/control.h"

class TlxAngleButton : public TlxControl {
 public:
  explicit TlxAngleButton(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Degrees, counter-clockwise on screen; snapped to Frequency when it is not 0.
  float Value() const { return NumberValue; }
  void SetValue(float Value);
  float Frequency() const { return FrequencyValue; }
  void SetFrequency(float Value) {
    if (!std::isnan(Value)) FrequencyValue = Value;
  }
  bool Tracking() const { return TrackingValue; }
  void SetTracking(bool Value) { TrackingValue = Value; }
  bool ShowValue() const { return ShowValueValue; }
  void SetShowValue(bool Value);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Up and Right turn the dial one step (Frequency, or a degree) counter-clockwise, Down and
  // Left clockwise; Home turns it to 0.
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;

  // The bound value is Value.
  TVariant GetBoundValue() override { return TVariant(NumberValue); }
  void SetBoundValue(const TVariant& Value) override;

 protected:
  void BindStyle() override;

 private:
  void ShowAngle();
  void RefreshTexts();

  float NumberValue = 0;
  float FrequencyValue = 0;
  bool TrackingValue = true;
  bool ShowValueValue = false;
  TNotifyEvent ChangeEvent;
  bool Pressing = false;
  float PressValue = 0;
};
