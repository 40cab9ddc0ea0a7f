#pragma once
// TlxGlowEffect: a coloured glow around the object's edges, painted under it.
// TlxInnerGlowEffect: the same glow inside the object's edges, painted over it.

#include <string>

#include "scene/core/color.h"
#include "scene/core/effect.h"

class TlxGlowEffect : public TlxEffect {
 public:
  explicit TlxGlowEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // How far the glow spreads, kept in 0..9.
  float Softness() const { return SoftnessValue; }
  void SetSoftness(float Value);
  // "#AARRGGBB"; bad text gives transparent black.
  std::string GlowColor() const { return ColorToText(ColorValue); }
  void SetGlowColor(const std::string& Value);
  // Kept in 0..1.
  float Opacity() const { return OpacityValue; }
  void SetOpacity(float Value);

  TlxRect EffectRect(const TlxRect& R) override;
  TlxPoint EffectOffset() override;
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;

 private:
  // The margin the glow spreads into around the object, in units.
  float Margin() const;

  float SoftnessValue = 0.4f;
  TlxColor ColorValue = 0xFFFFD700;
  float OpacityValue = 0.9f;
};

class TlxInnerGlowEffect : public TlxGlowEffect {
 public:
  explicit TlxInnerGlowEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The area outside the object casts the glow, which is kept only inside it.
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;
};
