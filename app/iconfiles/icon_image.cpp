/*
 * Fits a source bitmap to an icon element in two ways: a square resample to the element's side,
 * and a copy of the pixels with premultiplication undone.
 */
#include "app/iconfiles/icon_image.h"

#include <algorithm>

#include "scene/canvas_cairo/bitmap_resample.h"
#include "scene/core/bitmap.h"

namespace lx::detail {

std::unique_ptr<TlxBitmap> RedrawToSize(TlxBitmap& Source, int Size) {
  auto target = std::make_unique<TlxBitmap>(Size, Size);
  // The source rectangle is the whole of Source, so a 48 x 32 picture is stretched to fill Size x
  // Size.
  ResampleInto(*target, Source, {0, 0, float(Source.Width()), float(Source.Height())});
  return target;
}

std::vector<TlxColor> StraightPixels(const TlxBitmap& Bitmap) {
  const TlxColor* bits = Bitmap.Bits();
  std::vector<TlxColor> pixels(bits, bits + size_t(Bitmap.Width()) * size_t(Bitmap.Height()));
  std::transform(pixels.begin(), pixels.end(), pixels.begin(), ColorUnpremultiply);
  return pixels;
}

}  // namespace lx::detail
