#pragma once
// TlxColorPicker: a vertical strip of hues, red at the top. Dragging over it (or releasing a
// button on it) picks a hue, which it hands to the linked colour quad. Setting a Color shows
// that colour's hue and gives the quad its saturation, lightness and opacity.

#include <memory>

#include "scene/objects/shape.h"

class TlxBitmap;
class TlxColorQuad;

class TlxColorPicker : public TlxShape {
 public:
  explicit TlxColorPicker(TComponent* Owner);
  ~TlxColorPicker() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // 0..1, from the top; setting it clamps it and passes it on to the quad.
  float Hue() const { return HueValue; }
  void SetHue(float Value);
  // Receives the hue; forgotten when it is destroyed.
  TlxColorQuad* ColorQuad() const { return Quad; }
  void SetColorQuad(TlxColorQuad* Value);
  // Shows Value in the strip and in the linked quad (with its opacity).
  void SetColor(TlxColor Value);

  // The marker reaches 5 units above and below the picked hue.
  TlxRect GetAbsoluteRect() override;
  void Paint() override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void ObjectDestroying(TlxObject* Object) override;

 private:
  void PickAt(float Y);

  float HueValue = 0;
  TlxColorQuad* Quad = nullptr;
  std::unique_ptr<TlxBitmap> Strip;
};
