#include "scene/canvas_cairo/brush_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "scene/canvas_cairo/bitmap_surface.h"
#include "scene/canvas_cairo/cairo_ptr.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/gradient.h"

namespace lx::detail {
namespace {

// Beyond this many copies of a radial gradient, one copy is rendered and repeated instead.
constexpr double MaxRadialTiles = 16;
// The largest side of that rendered copy, in pixels.
constexpr double MaxRadialTileSide = 512;

void AddStop(cairo_pattern_t* Pattern, double Offset, TlxColor Straight) {
  cairo_pattern_add_color_stop_rgba(Pattern, Offset, ColorRed(Straight) / 255.0,
                                    ColorGreen(Straight) / 255.0, ColorBlue(Straight) / 255.0,
                                    ColorAlpha(Straight) / 255.0);
}

TPatternPtr SolidPattern(TlxColor Straight) {
  return TPatternPtr(
      cairo_pattern_create_rgba(ColorRed(Straight) / 255.0, ColorGreen(Straight) / 255.0,
                                ColorBlue(Straight) / 255.0, ColorAlpha(Straight) / 255.0));
}

// The gradient's points at Opacity, padded with the end colours at 0 and 1 when the points
// stop short of them. Inverted adds them at 1 - offset (for radial gradients, whose points run
// from the edge to the centre), in reverse order so that coinciding points keep their order.
void AddStops(cairo_pattern_t* Pattern, const TlxGradient& Gradient, float Opacity, bool Inverted) {
  const TlxGradientPoints& points = *Gradient.Points();
  const int count = points.Count();
  auto add = [&](double Offset, const TlxGradientPoint& Point) {
    AddStop(Pattern, Inverted ? 1 - Offset : Offset, ColorWithOpacity(Point.IntColor(), Opacity));
  };
  const TlxGradientPoint& first = *points[0];
  const TlxGradientPoint& last = *points[count - 1];
  if (Inverted && last.Offset() < 1) add(1, last);
  if (!Inverted && first.Offset() > 0) add(0, first);
  for (int i = 0; i < count; ++i) {
    const TlxGradientPoint& point = *points[Inverted ? count - 1 - i : i];
    add(point.Offset(), point);
  }
  if (Inverted && first.Offset() > 0) add(0, first);
  if (!Inverted && last.Offset() < 1) add(1, last);
}

// Start and stop positions are fractions of the painted rectangle.
TlxPoint PositionIn(const TlxRect& R, const TlxPoint& Fraction) {
  return MakePoint(R.Left + RectWidth(R) * Fraction.X, R.Top + RectHeight(R) * Fraction.Y);
}

TPatternPtr LinearPattern(const TlxGradient& Gradient, const TlxRect& R, float Opacity,
                          cairo_extend_t Extend) {
  const TlxPoint s = PositionIn(R, Gradient.StartPosition()->Point());
  const TlxPoint e = PositionIn(R, Gradient.StopPosition()->Point());
  TPatternPtr pattern(cairo_pattern_create_linear(s.X, s.Y, e.X, e.Y));
  AddStops(pattern.get(), Gradient, Opacity, false);
  cairo_pattern_set_extend(pattern.get(), Extend);
  return pattern;
}

// A copy of Image followed by its mirror image: one period of a horizontally flipping tile.
TSurfacePtr MirroredPair(cairo_surface_t* Image) {
  const int w = cairo_image_surface_get_width(Image);
  const int h = cairo_image_surface_get_height(Image);
  TSurfacePtr pair(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * w, h));
  if (cairo_surface_status(pair.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(Image);
  cairo_surface_flush(pair.get());
  const auto* src = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Image));
  unsigned char* dst = cairo_image_surface_get_data(pair.get());
  const int dstStride = cairo_image_surface_get_stride(pair.get());
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = src + size_t(y) * w;
    auto* out = reinterpret_cast<uint32_t*>(dst + size_t(y) * dstStride);
    std::memcpy(out, row, size_t(w) * 4);
    std::reverse_copy(row, row + w, out + w);
  }
  cairo_surface_mark_dirty(pair.get());
  return pair;
}

// A bitmap brush: tiled from the origin, tiled with every other copy mirrored horizontally,
// or stretched over R widened by Widen (transparent beyond it).
TPatternPtr BitmapPattern(TlxBrushBitmap& Brush, const TlxRect& R, float Widen) {
  cairo_surface_t* image = BitmapSurface(*Brush.Bitmap());
  if (!image) return nullptr;
  TPatternPtr pattern;
  switch (Brush.WrapMode()) {
    case lxWrapTile:
      pattern.reset(cairo_pattern_create_for_surface(image));
      cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
      break;
    case lxWrapTileOriginal: {
      TSurfacePtr pair = MirroredPair(image);
      if (!pair) return nullptr;
      pattern.reset(cairo_pattern_create_for_surface(pair.get()));
      cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
      break;
    }
    case lxWrapTileStretch: {
      const double sx = (RectWidth(R) + Widen) / Brush.Bitmap()->Width();
      const double sy = (RectHeight(R) + Widen) / Brush.Bitmap()->Height();
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, sx, sy);
      if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return nullptr;
      pattern.reset(cairo_pattern_create_for_surface(image));
      cairo_pattern_set_matrix(pattern.get(), &m);
      break;
    }
  }
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
  return pattern;
}

// Fills the current path with Pattern at Alpha.
void FillPattern(cairo_t* Cr, cairo_pattern_t* Pattern, float Alpha) {
  cairo_set_source(Cr, Pattern);
  if (Alpha >= 1) {
    cairo_fill(Cr);
    return;
  }
  cairo_save(Cr);
  cairo_clip(Cr);
  cairo_paint_with_alpha(Cr, std::max(Alpha, 0.0f));
  cairo_restore(Cr);
}

// The radial gradient's ellipse is inscribed in the tile R and repeats tile by tile (a
// mirrored copy of the centred ellipse is the same ellipse); outside the ellipse a tile is
// transparent. UserToBrush undoes the gradient's radial transform.
class TRadialFill {
 public:
  TRadialFill(const TlxGradient& Gradient, const TlxRect& R, float Opacity) {
    const TlxMatrix& t = Gradient.RadialTransform()->Matrix();
    UserToBrush = CairoMatrix(t.M11, t.M12, t.M21, t.M22, t.M31, t.M32);
    // A transform that cannot be undone is ignored rather than collapsing the gradient.
    if (cairo_matrix_invert(&UserToBrush) != CAIRO_STATUS_SUCCESS)
      cairo_matrix_init_identity(&UserToBrush);
    Tile = RectNormalize(R);
    TileWidth = RectWidth(Tile);
    TileHeight = RectHeight(Tile);
    RadialPattern = TPatternPtr(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    AddStops(RadialPattern.get(), Gradient, Opacity, true);
    cairo_pattern_set_extend(RadialPattern.get(), CAIRO_EXTEND_NONE);
  }

  void Fill(cairo_t* Cr) {
    if (TileWidth <= 0 || TileHeight <= 0) return cairo_new_path(Cr);
    double x1, y1, x2, y2;
    cairo_fill_extents(Cr, &x1, &y1, &x2, &y2);
    BrushBounds(x1, y1, x2, y2);
    const double tiles = (LastX - FirstX + 1) * (LastY - FirstY + 1);
    if (x2 <= x1 || y2 <= y1)
      cairo_new_path(Cr);
    else if (tiles <= MaxRadialTiles)
      FillTiles(Cr);
    else
      FillRepeated(Cr);
  }

 private:
  // The range of tiles that the user-space box (X1, Y1)-(X2, Y2) touches.
  void BrushBounds(double X1, double Y1, double X2, double Y2) {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (auto [x, y] : {std::pair{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}}) {
      cairo_matrix_transform_point(&UserToBrush, &x, &y);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    auto index = [](double V) { return std::floor(std::clamp(V, -1e6, 1e6)); };
    FirstX = index((minX - Tile.Left) / TileWidth);
    LastX = index((maxX - Tile.Left) / TileWidth);
    FirstY = index((minY - Tile.Top) / TileHeight);
    LastY = index((maxY - Tile.Top) / TileHeight);
  }

  // User space to the unit circle of the ellipse in tile (I, J).
  cairo_matrix_t TileMatrix(double I, double J) const {
    cairo_matrix_t m = UserToBrush, step;
    cairo_matrix_init_translate(&step, -(Tile.Left + (I + 0.5) * TileWidth),
                                -(Tile.Top + (J + 0.5) * TileHeight));
    cairo_matrix_multiply(&m, &m, &step);
    cairo_matrix_init_scale(&step, 2 / TileWidth, 2 / TileHeight);
    cairo_matrix_multiply(&m, &m, &step);
    return m;
  }

  void FillTiles(cairo_t* Cr) {
    for (double j = FirstY; j <= LastY; ++j)
      for (double i = FirstX; i <= LastX; ++i) {
        const cairo_matrix_t m = TileMatrix(i, j);
        cairo_pattern_set_matrix(RadialPattern.get(), &m);
        cairo_set_source(Cr, RadialPattern.get());
        cairo_fill_preserve(Cr);
      }
    cairo_new_path(Cr);
  }

  // Many tiles, each small on the device: render one at about its device size and repeat it.
  void FillRepeated(cairo_t* Cr) {
    cairo_matrix_t brushToDevice = UserToBrush, ctm;
    cairo_matrix_invert(&brushToDevice);
    cairo_get_matrix(Cr, &ctm);
    cairo_matrix_multiply(&brushToDevice, &brushToDevice, &ctm);
    auto side = [](double Dx, double Dy) {
      return std::clamp(std::ceil(std::hypot(Dx, Dy)), 1.0, MaxRadialTileSide);
    };
    const double w = side(brushToDevice.xx * TileWidth, brushToDevice.yx * TileWidth);
    const double h = side(brushToDevice.xy * TileHeight, brushToDevice.yy * TileHeight);
    TSurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
    {
      TCairoPtr cr(cairo_create(picture.get()));
      cairo_matrix_t m;
      cairo_matrix_init_translate(&m, -1, -1);
      cairo_matrix_t scale;
      cairo_matrix_init_scale(&scale, 2 / w, 2 / h);
      cairo_matrix_multiply(&m, &scale, &m);
      cairo_pattern_set_matrix(RadialPattern.get(), &m);
      cairo_set_source(cr.get(), RadialPattern.get());
      cairo_paint(cr.get());
    }
    TPatternPtr repeated(cairo_pattern_create_for_surface(picture.get()));
    cairo_matrix_t m = UserToBrush, step;
    cairo_matrix_init_translate(&step, -Tile.Left, -Tile.Top);
    cairo_matrix_multiply(&m, &m, &step);
    cairo_matrix_init_scale(&step, w / TileWidth, h / TileHeight);
    cairo_matrix_multiply(&m, &m, &step);
    cairo_pattern_set_matrix(repeated.get(), &m);
    cairo_pattern_set_extend(repeated.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(repeated.get(), CAIRO_FILTER_GOOD);
    cairo_set_source(Cr, repeated.get());
    cairo_fill(Cr);
  }

  cairo_matrix_t UserToBrush;
  TlxRect Tile;
  double TileWidth = 0, TileHeight = 0;
  double FirstX = 0, LastX = 0, FirstY = 0, LastY = 0;
  TPatternPtr RadialPattern;
};

bool HasGradient(const TlxBrush& Brush) {
  return Brush.Style() == lxBrushGradient && Brush.Gradient()->Points()->Count() >= 2;
}

}  // namespace

bool PaintsSolid(const TlxBrush& Brush) {
  const TlxBrushStyle style = Brush.Style();
  return style == lxBrushSolid || (style == lxBrushGradient && !HasGradient(Brush));
}

void ResolveResourceBrush(TlxBrush& Brush) {
  // Named brushes may refer to further named brushes; a loop stops after a bounded walk.
  constexpr int MaxResourceChain = 32;
  for (int i = 0; i < MaxResourceChain && Brush.Style() == lxBrushResource; ++i) {
    TlxBrush* named = Brush.Resource()->ResourceBrush();
    if (!named) return;
    Brush.Assign(*named);
  }
}

void SetSolidSource(cairo_t* Cr, TlxColor Straight) {
  cairo_set_source_rgba(Cr, ColorRed(Straight) / 255.0, ColorGreen(Straight) / 255.0,
                        ColorBlue(Straight) / 255.0, ColorAlpha(Straight) / 255.0);
}

void FillWithBrush(cairo_t* Cr, TlxBrush& Brush, const TlxRect& R, float Opacity,
                   float StrokeThickness) {
  if (PaintsSolid(Brush)) {
    FillPattern(Cr, SolidPattern(ColorWithOpacity(Brush.ResolvedColor(), Opacity)).get(), 1);
  } else if (HasGradient(Brush)) {
    const TlxGradient& gradient = *Brush.Gradient();
    if (gradient.Style() == lxRadialGradient)
      TRadialFill(gradient, R, Opacity).Fill(Cr);
    else
      FillPattern(Cr, LinearPattern(gradient, R, Opacity, CAIRO_EXTEND_REFLECT).get(), 1);
  } else if (Brush.Style() == lxBrushBitmap) {
    if (TPatternPtr pattern = BitmapPattern(*Brush.Bitmap(), R, StrokeThickness / 2))
      FillPattern(Cr, pattern.get(), Opacity);
  }
  cairo_new_path(Cr);
}

void StrokeWithBrush(cairo_t* Cr, TlxBrush& Brush, const TlxRect& R, float Opacity,
                     bool DeviceWidth) {
  TPatternPtr pattern;
  float alpha = 1;
  if (PaintsSolid(Brush)) {
    pattern = SolidPattern(ColorWithOpacity(Brush.ResolvedColor(), Opacity));
  } else if (HasGradient(Brush)) {
    pattern = LinearPattern(*Brush.Gradient(), R, Opacity, CAIRO_EXTEND_REPEAT);
  } else if (Brush.Style() == lxBrushBitmap) {
    pattern = BitmapPattern(*Brush.Bitmap(), R, 0);
    alpha = Opacity;
  }
  if (!pattern) return cairo_new_path(Cr);
  // The source keeps the user space it was set in, whatever the matrix is when stroking.
  auto stroke = [&] {
    cairo_set_source(Cr, pattern.get());
    if (DeviceWidth) cairo_identity_matrix(Cr);
    cairo_stroke(Cr);
  };
  if (alpha >= 1) return stroke();
  // A picture has no colour to carry the opacity: stroke it aside and blend the result.
  cairo_push_group(Cr);
  stroke();
  cairo_pop_group_to_source(Cr);
  cairo_paint_with_alpha(Cr, std::max(alpha, 0.0f));
}

}  // namespace lx::detail
