#include "scene/objects/bevel_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/core/bitmap.h"
#include "scene/objects/blur.h"
#include "scene/objects/effect_steps.h"

namespace {

constexpr float BevelMargin = 5;
// The lightness change per unit of Size where the light falls straight on the slope.
constexpr float LightPerSize = 0.4f;

// How directly the light from (LightX, 0, LightZ) falls on the surface at a pixel, from the
// heights (coverages, 0..1) of its neighbours to the right, below and diagonally: the cosine
// between the light and the surface's normal.
float Lighting(float LightX, float LightZ, float Right, float Below, float Diagonal) {
  const float nx = Diagonal - Right, nz = Diagonal - Below;
  const float lengths =
      std::sqrt(LightX * LightX + LightZ * LightZ) * std::sqrt(nx * nx + 1 + nz * nz);
  if (!(lengths > 1e-40f)) return 1;
  return (LightX * nx + LightZ * nz) / lengths;
}

// A premultiplied pixel with its straight colour's lightness changed by Delta, its alpha kept.
TlxColor Lit(TlxColor Pixel, float Delta) {
  return ColorPremultiply(ColorChangeHSL(ColorUnpremultiply(Pixel), 0, 0, Delta));
}

}  // namespace

const TClassInfo& TlxBevelEffect::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBevelEffect, TlxEffect>(
      "TlxBevelEffect",
      {
          Published<&TlxBevelEffect::Direction, &TlxBevelEffect::SetDirection>("Direction"),
          Published<&TlxBevelEffect::Size, &TlxBevelEffect::SetSize>("Size").DefaultValue(10),
      });
  return info;
}

TlxBevelEffect::TlxBevelEffect(TComponent* Owner) : TlxEffect(Owner) {
  SuppressesObject = true;
}

void TlxBevelEffect::SetDirection(float Value) {
  if (std::isfinite(Value) && ChangeValue(DirectionValue, Value)) RefreshParent();
}

void TlxBevelEffect::SetSize(int Value) {
  if (ChangeValue(SizeValue, Value)) RefreshParent();
}

TlxRect TlxBevelEffect::EffectRect(const TlxRect& R) {
  return GrownRect(R, BevelMargin);
}

TlxPoint TlxBevelEffect::EffectOffset() {
  return {BevelMargin, BevelMargin};
}

void TlxBevelEffect::ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float) {
  if (SizeValue == 0) return;
  const int w = Bitmap.Width(), h = Bitmap.Height();
  TlxBitmap heights(w, h);
  heights.Assign(Bitmap);
  BlurBitmap(heights, SizeValue);
  const double radians = double{DirectionValue} * std::numbers::pi / 180;
  const float lightX = float(std::cos(radians)), lightZ = float(std::sin(radians));
  const float strength = float(SizeValue) * LightPerSize;
  const auto height = [&](int x, int y) { return ColorAlpha(heights.Scanline(y)[x]) / 255.0f; };
  // The last column and row have no neighbours to slope towards and keep their pixels.
  for (int y = 0; y + 1 < h; ++y) {
    TlxColor* row = Bitmap.Scanline(y);
    for (int x = 0; x + 1 < w; ++x) {
      if (ColorAlpha(row[x]) == 0) continue;
      const float k =
          Lighting(lightX, lightZ, height(x + 1, y), height(x, y + 1), height(x + 1, y + 1));
      if (k != 0) row[x] = Lit(row[x], k * strength);
    }
  }
  Bitmap.NeedUpdate = true;
}
