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
#include <agg_span_interpolator_persp.h>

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
  // Screen pixels are found in the picture through the inverse mapping, divided out at every
  // pixel: interpolating it linearly along a span, as the cheaper interpolator does, bends
  // the picture wherever the quadrilateral narrows from left to right.
  using TInterpolator = agg::span_interpolator_persp_exact<>;
  TInterpolator interpolator(quad, 0, 0, Source.Width(), Source.Height());
  if (!interpolator.is_valid()) return;

  agg::rendering_buffer target = BufferOver(Destination);
  TPixelFormat targetPixels(target);
  agg::renderer_base<TPixelFormat> renderer(targetPixels);
  agg::rendering_buffer source = BufferOver(Source);
  TPixelFormat sourcePixels(source);
  agg::image_accessor_clip<TPixelFormat> accessor(sourcePixels, agg::rgba8(0, 0, 0, 0));
  agg::image_filter<agg::image_filter_bilinear> filter;
  agg::span_image_resample_rgba<decltype(accessor), TInterpolator> spans(accessor, interpolator,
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
