#pragma once
// TlxProgressBar: a value between Min and Max shown as an indicator growing along the groove
// of its style: "Track" is the groove, "hindicator" and "vindicator" the indicators of the two
// orientations.

#include <cmath>

#include "scene/controls/control.h"
#include "scene/controls/orientation.h"

class TlxProgressBar : public TlxControl {
 public:
  explicit TlxProgressBar(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Min, Max and Orientation only store: the indicator follows at the next change of the
  // value or the next realignment. A value that is no number is ignored.
  float Min() const { return MinValue; }
  void SetMin(float Value) {
    if (!std::isnan(Value)) MinValue = Value;
  }
  float Max() const { return MaxValue; }
  void SetMax(float Value) {
    if (!std::isnan(Value)) MaxValue = Value;
  }
  bool IsMaxStored() const { return MaxValue != 100; }
  float Value() const { return NumberValue; }
  void SetValue(float Value);
  TlxOrientation Orientation() const { return OrientationValue; }
  void SetOrientation(TlxOrientation Value) { OrientationValue = Value; }

  void Realign() override;

  // The bound value is Value.
  TVariant GetBoundValue() override { return TVariant(NumberValue); }
  void SetBoundValue(const TVariant& Value) override;

 protected:
  void BindStyle() override;

 private:
  void UpdateIndicator();

  float MinValue = 0;
  float MaxValue = 100;
  float NumberValue = 0;
  TlxOrientation OrientationValue = lxHorizontal;
  bool Updating = false;
};
