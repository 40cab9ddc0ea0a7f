#pragma once
// TlxBevelEffect: lights the object as a raised surface whose height is its blurred coverage,
// in place of its flat painting. Direction (degrees) turns the light from the top (0) to the
// left (90): at 45 the top and left slopes are lit and the bottom and right ones shaded.

#include "scene/core/effect.h"

class TlxBevelEffect : public TlxEffect {
 public:
  explicit TlxBevelEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Non-finite directions are refused.
  float Direction() const { return DirectionValue; }
  void SetDirection(float Value);
  // The width of the slope in pixels and the strength of the light; 0 leaves the object flat.
  int Size() const { return SizeValue; }
  void SetSize(int Value);

  TlxRect EffectRect(const TlxRect& R) override;
  TlxPoint EffectOffset() override;
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;

 private:
  float DirectionValue = 45;
  int SizeValue = 10;
};
