#pragma once
// Painting shared by the colour pickers: the checkerboard that shows through translucent
// colours, the round marker of a picked position, and the cached picture of a colour field.

#include <memory>

#include "scene/core/bitmap.h"
#include "scene/core/color.h"
#include "scene/core/geometry.h"

class TlxCanvas;

namespace lx::detail {

// White with light grey cells of 10 units, counted from Area's corner, clipped to Area.
void PaintCheckerboard(TlxCanvas& Canvas, const TlxRect& Area, float Opacity);
// A marker on a picked colour: the ellipse in R stroked black, shrunk by 1 stroked white,
// shrunk by 1 more filled with Color.
void PaintColorMarker(TlxCanvas& Canvas, const TlxRect& R, TlxColor Color, float Opacity);

// A picture of Width x Height pixels (each at least 1, at most a size worth drawing scaled)
// whose pixel (X, Y) is Pixel(X / width, Y / height), a straight colour.
template <class F>
std::unique_ptr<TlxBitmap> ColorField(float Width, float Height, F Pixel);

// The size a colour field is built at for an area of Size units.
int ColorFieldSize(float Size);

}  // namespace lx::detail

template <class F>
std::unique_ptr<TlxBitmap> lx::detail::ColorField(float Width, float Height, F Pixel) {
  const int width = ColorFieldSize(Width), height = ColorFieldSize(Height);
  auto field = std::make_unique<TlxBitmap>(width, height);
  for (int y = 0; y < height; ++y) {
    TlxColor* row = field->Scanline(y);
    for (int x = 0; x < width; ++x)
      row[x] = ColorPremultiply(Pixel(float(x) / width, float(y) / height));
  }
  return field;
}
