/*
 * Glow effects around or inside an object. The setters clamp softness, colour and opacity, and
 * repaint the parent only when ChangeValue reports that the stored value changed. The effect area
 * is the object's rectangle grown by a whole-unit margin taken from softness. The pixels are
 * shaded by CastShade with a spread also taken from softness. The inner variant inverts alpha
 * before shading and paints after the object.
 */
#include "scene/objects/glow_effect.h"

#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/objects/effect_steps.h"

const TClassInfo& TlxGlowEffect::StaticClass() {
  using G = TlxGlowEffect;
  static const TClassInfo info = DescribeClass<G, TlxEffect>(
      "TlxGlowEffect", {
                           Published<&G::Softness, &G::SetSoftness>("Softness"),
                           Published<&G::GlowColor, &G::SetGlowColor>("GlowColor"),
                           Published<&G::Opacity, &G::SetOpacity>("Opacity"),
                       });
  return info;
}

TlxGlowEffect::TlxGlowEffect(TComponent* Owner) : TlxEffect(Owner) {}

void TlxGlowEffect::SetSoftness(float Value) {
  // Softness is held in 0..9 before the comparison, so setting 12 twice stores 9 once and repaints
  // only the first time.
  if (ChangeValue(SoftnessValue, KeptIn(Value, 0, 9))) RefreshParent();
}

void TlxGlowEffect::SetGlowColor(const std::string& Value) {
  if (ChangeValue(ColorValue, ColorFromText(Value))) RefreshParent();
}

void TlxGlowEffect::SetOpacity(float Value) {
  if (ChangeValue(OpacityValue, KeptIn(Value, 0, 1))) RefreshParent();
}

float TlxGlowEffect::Margin() const {
  // Truncated to whole units: the default 0.4 gives 8, and the largest softness, 9, gives 180.
  // EffectRect and EffectOffset both use this value, so the grown rectangle and the offset stay in
  // step.
  return std::trunc(20 * SoftnessValue);
}

TlxRect TlxGlowEffect::EffectRect(const TlxRect& R) {
  return GrownRect(R, Margin());
}

TlxPoint TlxGlowEffect::EffectOffset() {
  return {Margin(), Margin()};
}

void TlxGlowEffect::ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float) {
  // The spread given to CastShade is trunc(10 * softness + 5): softness 0.4 gives 9, and softness
  // 0 still gives 5.
  CastShade(Bitmap, ColorValue, OpacityValue, int(std::trunc(10 * SoftnessValue + 5)), 0, 0);
}

const TClassInfo& TlxInnerGlowEffect::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TlxInnerGlowEffect, TlxGlowEffect>("TlxInnerGlowEffect");
  return info;
}

TlxInnerGlowEffect::TlxInnerGlowEffect(TComponent* Owner) : TlxGlowEffect(Owner) {
  PaintsAfter = true;
}

void TlxInnerGlowEffect::ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) {
  // Inverting alpha first makes the transparent surroundings opaque, so the shade spreads from
  // outside the object's edges inward.
  Bitmap.InvertAlpha();
  TlxGlowEffect::ProcessBitmap(Canvas, Bitmap, Scale);
}
