#include "app/iconfiles/icon_image.h"

#include <algorithm>

#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"

namespace lx::detail {

std::unique_ptr<TlxBitmap> RedrawToSize(TlxBitmap& Source, int Size) {
  auto target = std::make_unique<TlxBitmap>(Size, Size);
  const TlxRect source = {0, 0, float(Source.Width()), float(Source.Height())};
  const TlxRect whole = {0, 0, float(Size), float(Size)};
  target->Canvas()->DrawBitmap(Source, source, whole, 1, false);
  return target;
}

std::vector<TlxColor> StraightPixels(const TlxBitmap& Bitmap) {
  const TlxColor* bits = Bitmap.Bits();
  std::vector<TlxColor> pixels(bits, bits + size_t(Bitmap.Width()) * size_t(Bitmap.Height()));
  std::transform(pixels.begin(), pixels.end(), pixels.begin(), ColorUnpremultiply);
  return pixels;
}

}  // namespace lx::detail
