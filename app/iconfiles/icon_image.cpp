#include "app/iconfiles/icon_image.h"

#include <algorithm>

#include "scene/core/bitmap.h"

namespace lx::detail {

std::vector<TlxColor> StraightPixels(const TlxBitmap& Bitmap) {
  const TlxColor* bits = Bitmap.Bits();
  std::vector<TlxColor> pixels(bits, bits + size_t(Bitmap.Width()) * size_t(Bitmap.Height()));
  std::transform(pixels.begin(), pixels.end(), pixels.begin(), ColorUnpremultiply);
  return pixels;
}

}  // namespace lx::detail
