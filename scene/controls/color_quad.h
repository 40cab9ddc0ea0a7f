#pragma once
// TlxColorQuad: the saturation-lightness square of one hue. Saturation grows to the right,
// lightness upwards; dragging over it (or releasing a button on it) picks a colour, which it
// hands, with its Alpha, to the linked colour box.

#include <memory>

#include "scene/objects/shape.h"

class TlxBitmap;
class TlxColorBox;

class TlxColorQuad : public TlxShape {
 public:
  explicit TlxColorQuad(TComponent* Owner);
  ~TlxColorQuad() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The four values lie in 0..1; setting one clamps it, updates the colour box and raises
  // OnChange.
  float Hue() const { return HueValue; }
  void SetHue(float Value);
  float Sat() const { return SatValue; }
  void SetSat(float Value);
  float Lum() const { return LumValue; }
  void SetLum(float Value);
  // The opacity the colour box is given.
  float Alpha() const { return AlphaValue; }
  void SetAlpha(float Value);
  // Receives the picked colour; forgotten when it is destroyed.
  TlxColorBox* ColorBox() const { return Box; }
  void SetColorBox(TlxColorBox* Value);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }

  // The picked colour, opaque.
  TlxColor PickedColor() const;

  // The marker reaches 5 units beyond the picked position, also beyond the square.
  TlxRect GetAbsoluteRect() override;
  void Paint() override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void ObjectDestroying(TlxObject* Object) override;

 private:
  // Stores Value clamped into Field; false when it did not change.
  static bool StoreUnit(float& Field, float Value);
  void Changed();
  void UpdateColorBox();
  void PickAt(float X, float Y);
  // The square inside the stroke thickness.
  TlxRect Square() const;

  float HueValue = 0;
  float SatValue = 0;
  float LumValue = 0;
  float AlphaValue = 0;
  TlxColorBox* Box = nullptr;
  TNotifyEvent ChangeEvent;
  std::unique_ptr<TlxBitmap> Field;
};
