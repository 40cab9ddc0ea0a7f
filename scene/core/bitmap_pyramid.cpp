#include "scene/core/bitmap_pyramid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"

namespace {

// The rounded mean of four premultiplied pixels, two channels at a time in 16-bit lanes (four
// bytes and the rounding add up to at most 1022, well inside a lane). Colour never exceeds
// alpha afterwards, as it did not before: each channel is summed and rounded alike.
inline TlxColor Mean(TlxColor A, TlxColor B, TlxColor C, TlxColor D) {
  constexpr uint32_t lanes = 0x00FF00FF, half = 0x00020002;
  const uint32_t low = (A & lanes) + (B & lanes) + (C & lanes) + (D & lanes) + half;
  const uint32_t high =
      ((A >> 8) & lanes) + ((B >> 8) & lanes) + ((C >> 8) & lanes) + ((D >> 8) & lanes) + half;
  return ((low >> 2) & lanes) | (((high >> 2) & lanes) << 8);
}

}  // namespace

void HalveBitmap(const TlxBitmap& Source, TlxBitmap& Target) {
  const int w = Source.Width(), h = Source.Height();
  const int width = (w + 1) / 2, height = (h + 1) / 2;
  // Every pixel is written below: the block needs no clearing.
  Target.TakePixels(AllocatePixels(width, height, false), width, height);
  const int pairs = w / 2;
  for (int y = 0; y < height; ++y) {
    const TlxColor* upper = Source.Scanline(2 * y);
    const TlxColor* lower = Source.Scanline(std::min(2 * y + 1, h - 1));
    TlxColor* out = Target.Scanline(y);
    for (int x = 0; x < pairs; ++x)
      out[x] = Mean(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    if (w % 2) out[pairs] = Mean(upper[w - 1], upper[w - 1], lower[w - 1], lower[w - 1]);
  }
}

TlxBitmapPyramid::TlxBitmapPyramid(TlxBitmap& Picture) : Source(Picture) {}

TlxBitmapPyramid::~TlxBitmapPyramid() = default;

void TlxBitmapPyramid::PictureChanged() {
  Levels.clear();
  MadeFrom = nullptr;
}

bool TlxBitmapPyramid::Current() const {
  return MadeFrom == Source.Bits() && MadeWidth == Source.Width() && MadeHeight == Source.Height();
}

int TlxBitmapPyramid::LevelFor(double Scale) const {
  int level = 0;
  // Halving stops at one pixel: smaller levels would all be that pixel again.
  for (int w = Source.Width(), h = Source.Height(); Scale > 0 && Scale <= 0.5 && (w > 1 || h > 1);
       w = (w + 1) / 2, h = (h + 1) / 2) {
    Scale *= 2;
    ++level;
  }
  return level;
}

TlxBitmap& TlxBitmapPyramid::Level(int L) {
  if (L <= 0 || !Source.Bits()) return Source;
  if (!Current()) {
    Levels.clear();
    MadeFrom = Source.Bits();
    MadeWidth = Source.Width();
    MadeHeight = Source.Height();
  }
  while (int(Levels.size()) < L) {
    const TlxBitmap& above = Levels.empty() ? Source : *Levels.back();
    auto level = TlxBitmap::CreateEmpty();
    HalveBitmap(above, *level);
    Levels.push_back(std::move(level));
  }
  return *Levels[L - 1];
}

void TlxBitmapPyramid::Draw(TlxCanvas& Canvas, const TlxRect& Src, const TlxRect& Dst,
                            float Opacity) {
  // Device pixels per picture pixel along each axis of the picture.
  const TlxMatrix& m = Canvas.Matrix();
  const double units = Canvas.BufferScale();
  const double kx = units * std::hypot(m.M11, m.M12) * std::abs(RectWidth(Dst) / RectWidth(Src));
  const double ky = units * std::hypot(m.M21, m.M22) * std::abs(RectHeight(Dst) / RectHeight(Src));
  // The axis shrunk least decides: neither may be enlarged from a level.
  TlxRect src = Src;
  TlxBitmap& level = LevelAt(std::max(kx, ky), src);
  Canvas.DrawBitmap(level, src, Dst, Opacity, false);
}

TlxBitmap& TlxBitmapPyramid::LevelAt(double Scale, TlxRect& Src) {
  const int level = LevelFor(Scale);
  const float f = std::ldexp(1.0f, -level);
  Src = {Src.Left * f, Src.Top * f, Src.Right * f, Src.Bottom * f};
  return Level(level);
}
