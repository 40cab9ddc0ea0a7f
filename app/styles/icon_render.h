#pragma once
// Rendering the unstyled icon set from a picture: the centred square crop scaled to 256 x 256,
// and every icon size scaled down from it with high quality.

#include <array>
#include <memory>

#include "app/styles/icon_set.h"
#include "scene/core/geometry.h"

class TlxBitmap;

// The largest square of a Width x Height picture, centred.
TlxRect CentredSquare(int Width, int Height);

// Picture's Crop drawn into a new 256 x 256 bitmap, the crop covering it whole.
std::unique_ptr<TlxBitmap> RenderCrop256(TlxBitmap& Picture, const TlxRect& Crop);

// The six icon sizes, each scaled down from the 256 x 256 crop (from its halvings).
class TIconImages {
 public:
  explicit TIconImages(TlxBitmap& Crop256);
  TIconSet Set() const;
  TlxBitmap& Size(int Pixels) const;

 private:
  std::array<std::unique_ptr<TlxBitmap>, 6> Images;
};
