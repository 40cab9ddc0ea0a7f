/*
 * Draws the object a second time, mirrored below itself: EffectRect moves the effect area down by
 * the object's height plus Offset, and ProcessBitmap flips the captured bitmap and fades its rows
 * from Opacity at the mirrored edge to nothing at Length of the height. The setters call
 * RefreshParent only when the stored value changes.
 */
#include "scene/objects/reflection_effect.h"

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/objects/effect_steps.h"

namespace {

constexpr float ReflectionMargin = 2;

// Sets the alpha of every pixel of Row to Trunc(Factor × its alpha), kept in 0..255, and
// premultiplies its straight colour by the new alpha.
void FadeRow(TlxColor* Row, int Width, float Factor) {
  for (int x = 0; x < Width; ++x) {
    const uint8_t alpha = ColorAlpha(Row[x]);
    if (alpha == 0) continue;
    // Opacity is not kept in 0..1, so the product can leave 0..255; the clamp holds it in that
    // range.
    const float faded = std::clamp(std::trunc(Factor * alpha), 0.0f, 255.0f);
    const TlxColor straight = ColorUnpremultiply(Row[x]);
    Row[x] = ColorPremultiply((straight & 0x00FFFFFF) | TlxColor(faded) << 24);
  }
}

}  // namespace

const TClassInfo& TlxReflectionEffect::StaticClass() {
  using R = TlxReflectionEffect;
  static const TClassInfo info = DescribeClass<R, TlxEffect>(
      "TlxReflectionEffect", {
                                 Published<&R::Offset, &R::SetOffset>("Offset").DefaultValue(0),
                                 Published<&R::Opacity, &R::SetOpacity>("Opacity"),
                                 Published<&R::Length, &R::SetLength>("Length"),
                             });
  return info;
}

TlxReflectionEffect::TlxReflectionEffect(TComponent* Owner) : TlxEffect(Owner) {}

void TlxReflectionEffect::SetOffset(int Value) {
  if (ChangeValue(OffsetValue, Value)) RefreshParent();
}

void TlxReflectionEffect::SetOpacity(float Value) {
  if (std::isfinite(Value) && ChangeValue(OpacityValue, Value)) RefreshParent();
}

void TlxReflectionEffect::SetLength(float Value) {
  if (ChangeValue(LengthValue, KeptIn(Value, 0.1f, 1))) RefreshParent();
}

TlxRect TlxReflectionEffect::EffectRect(const TlxRect& R) {
  TlxRect r = GrownRect(R, ReflectionMargin);
  RectOffset(r, 0, RectHeight(R) + float(OffsetValue));
  return r;
}

TlxPoint TlxReflectionEffect::EffectOffset() {
  return {ReflectionMargin, ReflectionMargin};
}

void TlxReflectionEffect::ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float) {
  const int height = Bitmap.Height();
  // Example: height 101 and Length 0.5 give n = 50; row 0 gets factor Opacity, row 25 half of it,
  // and rows from 50 down are cleared. Division by n happens only for rows below n, so n = 0
  // clears every row.
  const int n = RoundToPixels(double{float(height - 1) * LengthValue});
  Bitmap.FlipVertical();
  for (int r = 0; r < height; ++r) {
    TlxColor* row = Bitmap.Scanline(r);
    if (r >= n)
      std::fill_n(row, Bitmap.Width(), TlxColor{0});
    else
      FadeRow(row, Bitmap.Width(), float(n - r) / float(n) * OpacityValue);
  }
  Bitmap.NeedUpdate = true;
}
