/*
 * Makes the unstyled icon set: the chosen square of a picture is resampled into one 256 x 256
 * crop, and each icon size is resampled from that crop's halving pyramid. TIconImages owns six
 * bitmaps in IconSizes order; Set lends their pointers, and Size finds one by its pixel count.
 */
#include "app/styles/icon_render.h"

#include <algorithm>

#include "runtime/exceptions.h"
#include "scene/canvas_cairo/bitmap_resample.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"

namespace {

constexpr int CropSize = 256;

// Draws Source's SrcRect over the whole of a new (transparent) Target with high-quality
// sampling.
void DrawInto(TlxBitmap& Target, TlxBitmap& Source, const TlxRect& SrcRect) {
  lx::detail::ResampleInto(Target, Source, SrcRect);
}

}  // namespace

// For 300 x 200 the side is 200, left 50 and top 0, so the square spans x 50 to 250.
TlxRect CentredSquare(int Width, int Height) {
  const float side = static_cast<float>(std::min(Width, Height));
  const float left = (Width - side) / 2;
  const float top = (Height - side) / 2;
  return MakeRect(left, top, left + side, top + side);
}

std::unique_ptr<TlxBitmap> RenderCrop256(TlxBitmap& Picture, const TlxRect& Crop) {
  auto crop = std::make_unique<TlxBitmap>(CropSize, CropSize);
  DrawInto(*crop, Picture, Crop);
  return crop;
}

TIconImages::TIconImages(TlxBitmap& Crop256) {
  const TlxRect whole = MakeRect(0, 0, Crop256.Width(), Crop256.Height());
  // 128, 64, 32 and 16 are the crop's halvings themselves; 48 shrinks the 64 the rest of the way.
  TlxBitmapPyramid halvings(Crop256);
  for (size_t i = 0; i < IconSizes.size(); ++i) {
    Images[i] = std::make_unique<TlxBitmap>(IconSizes[i], IconSizes[i]);
    TlxRect source = whole;
    // The wanted scale, such as 16 / 256 = 0.0625, picks a level, and source, passed by reference,
    // is the rectangle then read from that level.
    const TlxBitmap& level = halvings.LevelAt(IconSizes[i] / RectWidth(whole), source);
    lx::detail::ResampleInto(*Images[i], level, source);
  }
}

TIconSet TIconImages::Set() const {
  TIconSet set;
  for (size_t i = 0; i < Images.size(); ++i)
    set[i] = Images[i].get();
  return set;
}

TlxBitmap& TIconImages::Size(int Pixels) const {
  const auto it = std::find(IconSizes.begin(), IconSizes.end(), Pixels);
  // Asking for a size not listed in IconSizes throws EInvalidOperation.
  if (it == IconSizes.end()) throw EInvalidOperation("No icon of size " + std::to_string(Pixels));
  return *Images[it - IconSizes.begin()];
}
