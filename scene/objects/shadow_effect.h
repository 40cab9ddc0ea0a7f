#pragma once
// TlxShadowEffect: a soft drop shadow, cast Distance units away in Direction (degrees, 0 to the
// right, 90 down) and painted under the object.

#include <string>

#include "scene/core/color.h"
#include "scene/core/effect.h"

class TlxShadowEffect : public TlxEffect {
 public:
  explicit TlxShadowEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Distance() const { return DistanceValue; }
  // Non-finite distances are refused.
  void SetDistance(float Value);
  // How far the shadow spreads, kept in 0..3.
  float Softness() const { return SoftnessValue; }
  void SetSoftness(float Value);
  // "#AARRGGBB"; bad text gives transparent black.
  std::string ShadowColor() const { return ColorToText(ColorValue); }
  void SetShadowColor(const std::string& Value);
  // Kept in 0..1.
  float Opacity() const { return OpacityValue; }
  void SetOpacity(float Value);
  // Non-finite directions are refused.
  float Direction() const { return DirectionValue; }
  void SetDirection(float Value);

  TlxRect EffectRect(const TlxRect& R) override;
  TlxPoint EffectOffset() override;
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;

 private:
  // The margin the shadow spreads into around the object, in units.
  float Margin() const;

  float DistanceValue = 3;
  float SoftnessValue = 0.3f;
  TlxColor ColorValue = 0xFF000000;
  float OpacityValue = 0.6f;
  float DirectionValue = 45;
};
