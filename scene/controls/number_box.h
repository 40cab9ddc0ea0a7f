#pragma once
// TlxNumberBox: a text box holding a number kept between Min and Max. The number is typed
// (taken when Return is pressed or the focus leaves; text that is no number gives way to the
// value it replaced) or changed by dragging over the box: every movement steps the value by
// HorzIncrement to the right or left, or by VertIncrement up or down, whichever way the
// pointer moved further. TlxHudNumberBox: the same under the heads-up style.

#include <cmath>

#include "scene/controls/text_box.h"

// How the value is written into the text.
enum TlxValueType { lxValueInteger, lxValueFloat };
template <>
const TEnumInfo& EnumTypeInfo<TlxValueType>();

class TlxNumberBox : public TlxTextBox {
 public:
  explicit TlxNumberBox(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Value() const { return NumberValue; }
  // Clamped into Max, then Min; written into the text (not reported as a change of the text).
  // Here and for the range and steps below, a value that is no number is ignored.
  void SetValue(float Value);
  float Min() const { return MinValue; }
  void SetMin(float Value) {
    if (!std::isnan(Value)) MinValue = Value;
  }
  float Max() const { return MaxValue; }
  void SetMax(float Value) {
    if (!std::isnan(Value)) MaxValue = Value;
  }
  TlxValueType ValueType() const { return ValueTypeValue; }
  void SetValueType(TlxValueType Value);
  float HorzIncrement() const { return HorzStep; }
  void SetHorzIncrement(float Value) {
    if (!std::isnan(Value)) HorzStep = Value;
  }
  float VertIncrement() const { return VertStep; }
  void SetVertIncrement(float Value) {
    if (!std::isnan(Value)) VertStep = Value;
  }
  bool IsMaxStored() const { return MaxValue != 10; }
  bool IsHorzIncrementStored() const { return HorzStep != 1; }
  bool IsVertIncrementStored() const { return VertStep != 5; }

  // Takes the number from the text, or rewrites the text from the value when it holds none.
  void Change() override;

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  // Shows the axis of the drag as a bar along the box's edge.
  void PaintChildren() override;
  // A value read before its range is clamped once the range is known.
  void Loaded() override;

  // The bound value is the number.
  TVariant GetBoundValue() override { return TVariant(double{NumberValue}); }
  void SetBoundValue(const TVariant& Value) override;

 private:
  float Clamped(float Value) const;
  void ShowValue();
  void Step(float Dx, float Dy);

  float NumberValue = 0;
  float MinValue = 0;
  float MaxValue = 10;
  TlxValueType ValueTypeValue = lxValueInteger;
  float HorzStep = 1;
  float VertStep = 5;
  bool Dragging = false;
  TlxPoint LastPointer;
  bool DragVertical = false;
};

class TlxHudNumberBox : public TlxNumberBox {
 public:
  using TlxNumberBox::TlxNumberBox;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
