#pragma once
// TlxCustomTrack: a value between Min and Max shown by a draggable thumb (the "thumb" part of
// its style, a TlxThumb) whose length shows ViewportSize against the range. TlxTrack
// publishes it. Scroll bars are built from tracks.

#include "scene/controls/control.h"
#include "scene/controls/orientation.h"
#include "scene/controls/value_range.h"

class TlxThumb;

class TlxCustomTrack : public TlxControl {
 public:
  explicit TlxCustomTrack(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Raised on every change of Value while Tracking, else when a drag or key stroke ends.
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  // Raised on every change of Value, also while dragging without Tracking (for owners).
  TNotifyEvent OnTracking;

  float Value() const { return ValueField; }
  // Snapped to Frequency, then clamped into Min .. Max.
  void SetValue(float Value);
  float Min() const { return Range.Min; }
  void SetMin(float Value);
  float Max() const { return Range.Max; }
  void SetMax(float Value);
  float ViewportSize() const { return Range.ViewportSize; }
  void SetViewportSize(float Value);
  TlxOrientation Orientation() const { return OrientationValue; }
  void SetOrientation(TlxOrientation Value);
  bool Tracking() const { return TrackingValue; }
  void SetTracking(bool Value) { TrackingValue = Value; }
  // The step values snap to; 0 snaps nothing.
  float Frequency() const { return FrequencyValue; }
  void SetFrequency(float Value);

  // Takes over an owner's range and value at once, raising nothing.
  void SetRange(float AMin, float AMax, float AViewportSize, float AValue);
  // The length of the track along its orientation.
  float TrackLength() const;
  // Where the thumb lies in local coordinates, before its part's insets.
  TlxRect ThumbRect() const;
  // Raises OnChange (a thumb calls it when a drag ends without Tracking).
  void Changed() { ChangeEvent(this); }

  void Realign() override;
  void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) override;
  // A press beside the thumb moves the value a page (ViewportSize) towards the pointer.
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  TVariant GetBoundValue() override { return TVariant(ValueField); }
  void SetBoundValue(const TVariant& Value) override;

 protected:
  void BindStyle() override;

 private:
  float Snapped(float Value) const;
  void PlaceThumb();
  // The increment of the arrow keys.
  float KeyStep() const;

  TNotifyEvent ChangeEvent;
  float ValueField = 0;
  lx::detail::TValueRange Range;
  TlxOrientation OrientationValue = lxHorizontal;
  bool TrackingValue = true;
  float FrequencyValue = 0;
};

class TlxTrack : public TlxCustomTrack {
 public:
  using TlxCustomTrack::TlxCustomTrack;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
