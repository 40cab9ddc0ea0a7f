/*
 * Blurs the object's rendered bitmap in place of its sharp painting. Softness drives both steps:
 * the effect rectangle and painting offset grow by a margin of 20 units per unit of Softness, and
 * ProcessBitmap blurs with a radius of 15 per unit.
 */
#include "scene/objects/blur_effect.h"

#include <cmath>

#include "scene/objects/blur.h"
#include "scene/objects/effect_steps.h"

const TClassInfo& TlxBlurEffect::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBlurEffect, TlxEffect>(
      "TlxBlurEffect",
      {
          Published<&TlxBlurEffect::Softness, &TlxBlurEffect::SetSoftness>("Softness"),
      });
  return info;
}

TlxBlurEffect::TlxBlurEffect(TComponent* Owner) : TlxEffect(Owner) {
  SuppressesObject = true;
}

void TlxBlurEffect::SetSoftness(float Value) {
  // KeptIn turns NaN and anything not above 0 into 0, which switches the blur off.
  if (ChangeValue(SoftnessValue, KeptIn(Value, 0, 9))) RefreshParent();
}

float TlxBlurEffect::Margin() const {
  return std::trunc(20 * SoftnessValue);
}

TlxRect TlxBlurEffect::EffectRect(const TlxRect& R) {
  return GrownRect(R, Margin());
}

TlxPoint TlxBlurEffect::EffectOffset() {
  return {Margin(), Margin()};
}

void TlxBlurEffect::ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float) {
  // Softness 0.3 gives radius 4 and a margin of 6; the largest, 9, gives radius 135, below
  // MaxBlurBitmapRadius.
  if (SoftnessValue > 0) BlurBitmap(Bitmap, int(std::trunc(15 * SoftnessValue)));
}
