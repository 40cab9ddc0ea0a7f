#include "app/styles/perspective.h"

#include <agg_image_accessors.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_trans_perspective.h>

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"

namespace {

// Scene bitmaps hold premultiplied B, G, R, A bytes, rows top-down, stride width x 4.
using TPixelFormat = agg::pixfmt_bgra32_pre;

agg::rendering_buffer BufferOver(const TlxBitmap& Bitmap) {
  auto* bits = reinterpret_cast<agg::int8u*>(const_cast<TlxColor*>(Bitmap.Bits()));
  return agg::rendering_buffer(bits, unsigned(Bitmap.Width()), unsigned(Bitmap.Height()),
                               Bitmap.Width() * 4);
}

// Where each screen pixel of a span lies in the picture: the inverse of the projective map,
// divided out at every pixel (interpolating it linearly along a span, as AGG's cheaper
// interpolator does, bends the picture wherever the quadrilateral narrows from left to
// right). Corners that cross put parts of the shape beyond the map's horizon, where the
// inverse gives coordinates of any size, or none: those are held within a range that the
// resampler's integer arithmetic takes, all of it outside the picture.
class TExactPerspective {
 public:
  TExactPerspective(const double* Quad, double Width, double Height) {
    ToPicture.quad_to_rect(Quad, 0, 0, Width, Height);
    ToScreen.rect_to_quad(0, 0, Width, Height, Quad);
  }
  bool IsValid() const { return ToPicture.is_valid() && ToScreen.is_valid(); }

  // What AGG's span generators call.
  void begin(double X, double Y, unsigned) { Pixel = ToPicture.begin(X, Y, 1.0); }
  void operator++() { ++Pixel; }
  void coordinates(int* X, int* Y) const {
    *X = Subpixels(Pixel.x);
    *Y = Subpixels(Pixel.y);
  }
  // How many picture pixels one screen pixel spans along each picture axis, in subpixels:
  // the resampler averages over that much where the picture shrinks.
  void local_scale(int* X, int* Y) const {
    *X = Scale(ScreenStep(Step, 0));
    *Y = Scale(ScreenStep(0, Step));
  }

 private:
  static constexpr int Subpixel = agg::image_subpixel_scale;
  // Picture pixels; the picture has 256 on a side.
  static constexpr double Far = 1 << 20;
  static constexpr double Step = 1.0 / Subpixel;
  static constexpr int MaxScale = 64 * Subpixel;

  static int Subpixels(double Value) {
    return agg::iround(std::clamp(std::isnan(Value) ? -Far : Value, -Far, Far) * Subpixel);
  }
  // The length on screen of a step (Dx, Dy) in the picture from the current pixel.
  double ScreenStep(double Dx, double Dy) const {
    double x0 = Pixel.x, y0 = Pixel.y, x1 = Pixel.x + Dx, y1 = Pixel.y + Dy;
    ToScreen.transform(&x0, &y0);
    ToScreen.transform(&x1, &y1);
    return std::hypot(x1 - x0, y1 - y0);
  }
  static int Scale(double Length) {
    const double scale = Step / Length * Subpixel;
    return scale < MaxScale ? std::max(1, int(scale + 0.5)) : MaxScale;
  }

  agg::trans_perspective ToPicture, ToScreen;
  agg::trans_perspective::iterator_x Pixel;
};

bool Finite(const std::array<TlxPoint, 4>& Corners) {
  for (const TlxPoint& p : Corners)
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
  return true;
}

}  // namespace

void DrawPerspective(TlxBitmap& Destination, const TlxBitmap& Source,
                     const std::array<TlxPoint, 4>& Corners) {
  if (!Destination.Bits() || !Source.Bits() || !Finite(Corners)) return;
  double quad[8];
  for (int i = 0; i < 4; ++i) {
    quad[2 * i] = Corners[i].X;
    quad[2 * i + 1] = Corners[i].Y;
  }
  TExactPerspective interpolator(quad, Source.Width(), Source.Height());
  if (!interpolator.IsValid()) return;

  agg::rendering_buffer target = BufferOver(Destination);
  TPixelFormat targetPixels(target);
  agg::renderer_base<TPixelFormat> renderer(targetPixels);
  agg::rendering_buffer source = BufferOver(Source);
  TPixelFormat sourcePixels(source);
  agg::image_accessor_clip<TPixelFormat> accessor(sourcePixels, agg::rgba8(0, 0, 0, 0));
  agg::image_filter<agg::image_filter_bilinear> filter;
  agg::span_image_resample_rgba<decltype(accessor), TExactPerspective> spans(accessor, interpolator,
                                                                             filter);
  agg::span_allocator<agg::rgba8> allocator;

  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.clip_box(0, 0, Destination.Width(), Destination.Height());
  rasterizer.move_to_d(quad[0], quad[1]);
  for (int i = 1; i < 4; ++i)
    rasterizer.line_to_d(quad[2 * i], quad[2 * i + 1]);
  rasterizer.close_polygon();
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa(rasterizer, scanline, renderer, allocator, spans);
  Destination.NeedUpdate = true;
}
