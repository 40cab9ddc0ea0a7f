/*
 * Scales a rectangle of one premultiplied bitmap over the whole of another. Where both axes
 * shrink, it calls the area averaging of AreaResample; where neither shrinks, it interpolates
 * bilinearly from per-axis taps. Where only one shrinks, it first averages into a temporary bitmap
 * that is the target's size on that axis and the source span's size on the other, then
 * interpolates that bitmap into the target.
 */
#include "scene/canvas_cairo/bitmap_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/canvas_cairo/area_resample.h"
#include "scene/core/bitmap.h"

namespace lx::detail {
namespace {

// Where each target pixel's centre falls between two source pixels along an axis: the lower
// one (kept inside the picture, as its edge pixels continue outward), the upper one, and the
// upper one's weight in 256ths.
struct TTap {
  int Low, High, Weight;
};

std::vector<TTap> BilinearTaps(double SrcStart, double SrcEnd, int Count, int SourceSize) {
  std::vector<TTap> taps(Count);
  const double step = (SrcEnd - SrcStart) / Count;
  for (int i = 0; i < Count; ++i) {
    // Centres are matched: Src 0..2 over 4 pixels gives step 0.5; pixel 0 lands at -0.25, so low
    // -1 and weight 192, both clamped to 0; pixel 1 lands at 0.25, taps 0 and 1 with weight 64.
    const double at = SrcStart + (i + 0.5) * step - 0.5;
    const double low = std::floor(at);
    const int weight = int(std::lround((at - low) * 256));
    const int index = int(low);
    taps[i] = {std::clamp(index, 0, SourceSize - 1), std::clamp(index + 1, 0, SourceSize - 1),
               weight};
  }
  return taps;
}

// A + (B - A) * Weight / 256 for every channel of premultiplied pixels, rounded.
TlxColor Mix(TlxColor A, TlxColor B, int Weight) {
  TlxColor result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = int(A >> shift & 0xFF), b = int(B >> shift & 0xFF);
    // Weight runs 0..256, so each byte is a convex blend and stays within 0..255; weight 256
    // yields B exactly.
    result |= TlxColor((a * (256 - Weight) + b * Weight + 128) >> 8) << shift;
  }
  return result;
}

void Interpolate(TlxBitmap& Target, const TlxBitmap& Source, const TlxRect& Src) {
  const std::vector<TTap> columns =
      BilinearTaps(Src.Left, Src.Right, Target.Width(), Source.Width());
  const std::vector<TTap> rows =
      BilinearTaps(Src.Top, Src.Bottom, Target.Height(), Source.Height());
  for (int y = 0; y < Target.Height(); ++y) {
    const TlxColor* upper = Source.Scanline(rows[y].Low);
    const TlxColor* lower = Source.Scanline(rows[y].High);
    TlxColor* out = Target.Scanline(y);
    for (int x = 0; x < Target.Width(); ++x) {
      const TTap& c = columns[x];
      // The two source rows are blended across first, and their results then down.
      out[x] = Mix(Mix(upper[c.Low], upper[c.High], c.Weight),
                   Mix(lower[c.Low], lower[c.High], c.Weight), rows[y].Weight);
    }
  }
}

void Average(TlxBitmap& Target, const TlxBitmap& Source, const TlxRect& Src) {
  TResampleScratch scratch;
  const int w = Target.Width(), h = Target.Height();
  // Each axis maps the Src span onto target pixels 0..w or 0..h, and the target's rows are passed
  // as w pixels apart.
  AreaResample(Source.Bits(), Source.Width(), Source.Height(),
               {Src.Left, Src.Right, 0, double(w), 0, w}, {Src.Top, Src.Bottom, 0, double(h), 0, h},
               Target.Bits(), w, scratch);
}

}  // namespace

void ResampleInto(TlxBitmap& Target, const TlxBitmap& Source, const TlxRect& Src) {
  // Cleared first, so each early return leaves a transparent target.
  Target.Clear(0);
  const double sw = RectWidth(Src), sh = RectHeight(Src);
  // Written as negations so that a NaN side is rejected too.
  if (!Source.Bits() || !Target.Bits() || !(sw > 0) || !(sh > 0)) return;
  // An axis shrinks when the target has fewer pixels than the Src span covers.
  const bool shrinksX = Target.Width() < sw, shrinksY = Target.Height() < sh;
  if (shrinksX && shrinksY) {
    Average(Target, Source, Src);
  } else if (!shrinksX && !shrinksY) {
    Interpolate(Target, Source, Src);
  } else {
    // Averaged to the target's size along the shrinking axis, the source's along the other.
    TlxBitmap averaged(shrinksX ? Target.Width() : int(std::ceil(sw)),
                       shrinksY ? Target.Height() : int(std::ceil(sh)));
    TlxRect span = Src;
    // The unshrunk axis is averaged over whole pixels at 1:1; a span of 50.4 becomes 51 pixels.
    if (!shrinksX) span.Right = span.Left + averaged.Width();
    if (!shrinksY) span.Bottom = span.Top + averaged.Height();
    Average(averaged, Source, span);
    // Back to the true span: a 50.4 side maps only 50.4 of the 51 averaged pixels onto the target.
    const TlxRect whole{0, 0, shrinksX ? float(averaged.Width()) : float(sw),
                        shrinksY ? float(averaged.Height()) : float(sh)};
    Interpolate(Target, averaged, whole);
  }
  Target.PixelsChanged();
}

}  // namespace lx::detail
