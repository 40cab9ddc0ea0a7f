#pragma once
// TlxBlurEffect: paints the object blurred, in place of its sharp painting.

#include "scene/core/effect.h"

class TlxBlurEffect : public TlxEffect {
 public:
  explicit TlxBlurEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Kept in 0..9; 0 leaves the object sharp.
  float Softness() const { return SoftnessValue; }
  void SetSoftness(float Value);

  TlxRect EffectRect(const TlxRect& R) override;
  TlxPoint EffectOffset() override;
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;

 private:
  // The margin the blur spreads into around the object, in units.
  float Margin() const;

  float SoftnessValue = 0.3f;
};
