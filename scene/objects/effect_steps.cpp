/*
 * Value helpers and the shading step that the bitmap effects share.
 */
#include "scene/objects/effect_steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/core/bitmap.h"
#include "scene/objects/blur.h"

float KeptIn(float Value, float Low, float High) {
  // KeptIn(NaN, 0, 9) and KeptIn(−3, 0, 9) give 0, and KeptIn(12, 0, 9) gives 9.
  if (!(Value > Low)) return Low;
  return std::min(Value, High);
}

TlxRect GrownRect(const TlxRect& R, float Margin) {
  TlxRect r = R;
  RectInflate(r, Margin, Margin);
  return r;
}

TlxPoint ShiftToward(float Degrees, float Distance) {
  const double radians = double{Degrees} * std::numbers::pi / 180;
  const auto kept = [](double V) {
    // NaN arises from infinite degrees, or from an infinite distance times a zero cosine; it
    // becomes 0, while infinities clamp to ±MaxEffectShift.
    if (std::isnan(V)) return 0.0f;
    return float(std::clamp(V, double{-MaxEffectShift}, double{MaxEffectShift}));
  };
  return {kept(std::cos(radians) * Distance), kept(std::sin(radians) * Distance)};
}

int RoundToPixels(double Value) {
  constexpr double Limit = 1 << 30;
  if (std::isnan(Value)) return 0;
  // Clamping first keeps the int conversion in range; nearbyint rounds in the current mode, which
  // is ties to even by default.
  return static_cast<int>(std::nearbyint(std::clamp(Value, -Limit, Limit)));
}

void CastShade(TlxBitmap& Bitmap, TlxColor Color, float Opacity, int Radius, int DX, int DY) {
  // The coverage is copied before colouring and blurring overwrite the bitmap, so the knock-out
  // uses the object's sharp outline.
  const auto coverage = Bitmap.AlphaCopy();
  Bitmap.ColorizeByAlpha(ColorWithOpacity(Color, Opacity));
  BlurBitmap(Bitmap, Radius);
  Bitmap.KnockOut(coverage.get(), DX, DY);
}
