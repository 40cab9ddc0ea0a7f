#include "scene/canvas_cairo/canvas_cairo.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/exceptions.h"
#include "scene/canvas_cairo/bitmap_surface.h"
#include "scene/canvas_cairo/brush_paint.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/font.h"
#include "scene/core/path_data.h"
#include "scene/core/visual_object.h"

using namespace lx::detail;

namespace {

// The family text uses until the font is first changed, whatever Font.Family says; the
// default style's texts were designed with its metrics.
constexpr const char* InitialFamily = "Arial";
// An intermediate picture of a prefiltered bitmap is at most this many pixels across.
constexpr double MaxIntermediateSide = 8192;
// Bezier control distance of a quarter ellipse, as a fraction of the radius.
constexpr double EllipseKappa = 0.5522847498;

// The device transform of M: its affine part, sheared first by (M13, M23).
cairo_matrix_t ShearedMatrix(const TlxMatrix& M) {
  return CairoMatrix(M.M11 + M.M23 * M.M21, M.M12 + M.M23 * M.M22, M.M13 * M.M11 + M.M21,
                     M.M13 * M.M12 + M.M22, M.M31, M.M32);
}

// Adds the entries of Path to the current path of Cr, each point through Map.
template <class TMap>
void AddPathPoints(cairo_t* Cr, const TlxPathData& Path, TMap Map) {
  const std::vector<TlxPathPoint>& points = Path.Points();
  for (size_t i = 0; i < points.size(); ++i) {
    switch (points[i].Kind) {
      case PathMoveTo: {
        const auto [x, y] = Map(points[i].Point);
        cairo_move_to(Cr, x, y);
        break;
      }
      case PathLineTo: {
        const auto [x, y] = Map(points[i].Point);
        cairo_line_to(Cr, x, y);
        break;
      }
      case PathCurveTo: {
        if (i + 2 >= points.size()) return;
        const auto [x1, y1] = Map(points[i].Point);
        const auto [x2, y2] = Map(points[i + 1].Point);
        const auto [x3, y3] = Map(points[i + 2].Point);
        cairo_curve_to(Cr, x1, y1, x2, y2, x3, y3);
        i += 2;
        break;
      }
      case PathClose:
        cairo_close_path(Cr);
        break;
    }
  }
}

void AddPath(cairo_t* Cr, const TlxPathData& Path) {
  AddPathPoints(Cr, Path, [](const TlxPoint& P) { return std::pair<double, double>(P.X, P.Y); });
}

// Path stretched so that its bounds fill R.
void AddMappedPath(cairo_t* Cr, const TlxPathData& Path, const TlxRect& R) {
  const TlxRect b = Path.GetBounds();
  const double sx = double(RectWidth(R)) / RectWidth(b);
  const double sy = double(RectHeight(R)) / RectHeight(b);
  AddPathPoints(Cr, Path, [&](const TlxPoint& P) {
    return std::pair<double, double>((P.X - b.Left) * sx + R.Left, (P.Y - b.Top) * sy + R.Top);
  });
}

// Paths whose bounds have no area cannot be stretched into a rectangle.
bool Mappable(const TlxPathData& Path) {
  const TlxRect b = Path.GetBounds();
  return !Path.IsEmpty() && RectWidth(b) != 0 && RectHeight(b) != 0;
}

void AddEllipse(cairo_t* Cr, const TlxRect& R) {
  const double rx = RectWidth(R) / 2.0, ry = RectHeight(R) / 2.0;
  const double cx = R.Left + rx, cy = R.Top + ry;
  const double kx = rx * EllipseKappa, ky = ry * EllipseKappa;
  cairo_move_to(Cr, cx + rx, cy);
  cairo_curve_to(Cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cairo_curve_to(Cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cairo_curve_to(Cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cairo_curve_to(Cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  cairo_close_path(Cr);
}

void AddRect(cairo_t* Cr, const TlxRect& R) {
  cairo_rectangle(Cr, R.Left, R.Top, RectWidth(R), RectHeight(R));
}

// The rectangle outline, rounded where it has radii and corners.
void AddRoundRect(cairo_t* Cr, const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners,
                  TlxCornerType CornerType) {
  TlxPathData outline;
  TlxCanvas::RoundRectOutline(outline, R, XRadius, YRadius, Corners, CornerType);
  AddPath(Cr, outline);
}

// Fills the current path with the current source at Opacity.
void PaintPath(cairo_t* Cr, float Opacity) {
  if (Opacity >= 1) return cairo_fill(Cr);
  cairo_save(Cr);
  cairo_clip(Cr);
  cairo_paint_with_alpha(Cr, Opacity);
  cairo_restore(Cr);
}

// A dash pattern Cairo accepts: no negative or non-finite length, not all zero.
bool UsableDash(const std::vector<float>& Dash) {
  double total = 0;
  for (float d : Dash) {
    if (!(d >= 0) || !std::isfinite(d)) return false;
    total += d;
  }
  return total > 0;
}

TSurfacePtr SurfaceOver(std::vector<TlxColor>& Pixels, int Width, int Height) {
  return TSurfacePtr(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Pixels.data()),
                                          CAIRO_FORMAT_ARGB32, Width, Height, Width * 4));
}

struct TDeviceRect {
  double Left, Top, Right, Bottom;
};

// The clip as device rectangles that do not overlap: its own rectangles when it is made of
// them (the dirty rectangles of a paint), else its extents.
std::vector<TDeviceRect> DeviceClipRects(cairo_t* Cr) {
  auto onDevice = [Cr](double X0, double Y0, double X1, double Y1) {
    cairo_user_to_device(Cr, &X0, &Y0);
    cairo_user_to_device(Cr, &X1, &Y1);
    return TDeviceRect{std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
  };
  std::vector<TDeviceRect> rects;
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(Cr);
  if (list->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      rects.push_back(onDevice(r.x, r.y, r.x + r.width, r.y + r.height));
    }
  } else {
    double x0, y0, x1, y1;
    cairo_clip_extents(Cr, &x0, &y0, &x1, &y1);
    rects.push_back(onDevice(x0, y0, x1, y1));
  }
  cairo_rectangle_list_destroy(list);
  return rects;
}

}  // namespace

const TClassInfo& TlxCanvasCairo::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxCanvasCairo, TlxCanvas>("TlxCanvasCairo");
  return info;
}

const TlxCanvasClass& TlxCanvasCairo::CanvasClass() {
  static const TlxCanvasClass canvasClass{"TlxCanvasCairo",
                                          [](int Width, int Height) -> std::unique_ptr<TlxCanvas> {
                                            return std::make_unique<TlxCanvasCairo>(Width, Height);
                                          },
                                          [](TlxBitmap& Bitmap) -> std::unique_ptr<TlxCanvas> {
                                            return std::make_unique<TlxCanvasCairo>(Bitmap);
                                          }};
  return canvasClass;
}

TlxCanvasCairo::TlxCanvasCairo(int Width, int Height) : TlxCanvas(Width, Height) {
  Typeset.SetFont(InitialFamily, Font()->Size(), Font()->Style());
  CreateBufferContext();
}

TlxCanvasCairo::TlxCanvasCairo(TlxBitmap& Bitmap) : TlxCanvas(Bitmap) {
  Typeset.SetFont(InitialFamily, Font()->Size(), Font()->Style());
  if (cairo_surface_t* surface = BitmapSurface(Bitmap)) CreateContext(surface);
}

TlxCanvasCairo::~TlxCanvasCairo() {
  Cr.reset();
  BufferSurface.reset();
}

void TlxCanvasCairo::CreateContext(cairo_surface_t* Surface) {
  Cr.reset(cairo_create(Surface));
  SaveDepth = 0;
  cairo_set_fill_rule(Cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
  SetMatrix(Matrix());
}

void TlxCanvasCairo::FontChanged() {
  Typeset.SetFont(Font()->Family(), Font()->Size(), Font()->Style());
}

void TlxCanvasCairo::FreeBuffer() {
  if (Buffered()) {
    Cr.reset();
    BufferSurface.reset();
  }
  TlxCanvas::FreeBuffer();
}

void TlxCanvasCairo::ResizeBuffer(int Width, int Height) {
  TlxCanvas::ResizeBuffer(Width, Height);
  CreateBufferContext();
}

void TlxCanvasCairo::CreateBufferContext() {
  if (!Buffered() || !BufferBits()) return;
  TSurfacePtr surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(BufferBits()), CAIRO_FORMAT_ARGB32, PixelWidth(),
      PixelHeight(), PixelWidth() * 4));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw Exception(std::string("Can't create the drawing surface: ") +
                    cairo_status_to_string(cairo_surface_status(surface.get())));
  // Drawing stays in units; Cairo maps them to the buffer's pixels.
  cairo_surface_set_device_scale(surface.get(), BufferScale(), BufferScale());
  BufferSurface = std::move(surface);
  CreateContext(BufferSurface.get());
}

void TlxCanvasCairo::SetMatrix(const TlxMatrix& M) {
  TlxCanvas::SetMatrix(M);
  if (Cr) ApplyDeviceMatrix(ShearedMatrix(M));
}

void TlxCanvasCairo::MultiplyMatrix(const TlxMatrix& M) {
  if (!Cr) return;
  const cairo_matrix_t first = ShearedMatrix(M);
  cairo_matrix_t device;
  cairo_matrix_multiply(&device, &first, &Device);
  ApplyDeviceMatrix(device);
}

void TlxCanvasCairo::ApplyDeviceMatrix(const cairo_matrix_t& Matrix) {
  Device = Matrix;
  cairo_matrix_t inverse = Matrix;
  // Cairo refuses such a matrix for good (the context would stop drawing); a scale of zero
  // is common in animations and simply shows nothing.
  Collapsed = cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS;
  if (!Collapsed) cairo_set_matrix(Cr.get(), &Matrix);
}

uint32_t TlxCanvasCairo::SaveCanvas() {
  if (!Cr) return uint32_t(-1);
  cairo_save(Cr.get());
  return StoreState(SaveDepth++);
}

void TlxCanvasCairo::RestoreCanvas(uint32_t State) {
  const int depth = SavedDeviceIndex(State);
  if (!Cr || depth < 0) return;
  // Cairo's states nest strictly: restoring an outer state unwinds the inner ones.
  for (; SaveDepth > depth; --SaveDepth)
    cairo_restore(Cr.get());
  RestoreState(State);
}

void TlxCanvasCairo::Clip(const TGeometry& Geometry, cairo_fill_rule_t Rule) {
  cairo_t* cr = Cr.get();
  cairo_new_path(cr);
  if (Collapsed) {
    // A collapsed plane covers no pixel.
    cairo_rectangle(cr, 0, 0, 0, 0);
  } else {
    Geometry(cr);
  }
  cairo_set_fill_rule(cr, Rule);
  // Clips are whole pixels: cheaper, and edges of neighbouring update rectangles meet exactly.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_clip(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void TlxCanvasCairo::SetClipRects(std::span<const TlxRect> Rects) {
  if (!Cr) return;
  cairo_reset_clip(Cr.get());
  // Rectangles of one orientation make their union under the winding rule.
  Clip(
      [Rects](cairo_t* Cr) {
        for (const TlxRect& r : Rects)
          AddRect(Cr, RectNormalize(r));
      },
      CAIRO_FILL_RULE_WINDING);
}

void TlxCanvasCairo::IntersectClipRect(const TlxRect& R) {
  if (!Cr) return;
  Clip([&R](cairo_t* Cr) { AddRect(Cr, RectNormalize(R)); }, CAIRO_FILL_RULE_WINDING);
}

void TlxCanvasCairo::ExcludeClipRect(const TlxRect& R) {
  if (!Cr || Collapsed) return;
  // The whole surface with R cut out of it.
  Clip(
      [&R](cairo_t* Cr) {
        AddRect(Cr, R);
        cairo_save(Cr);
        cairo_identity_matrix(Cr);
        cairo_surface_t* target = cairo_get_target(Cr);
        cairo_rectangle(Cr, -1, -1, cairo_image_surface_get_width(target) + 2,
                        cairo_image_surface_get_height(target) + 2);
        cairo_restore(Cr);
      },
      CAIRO_FILL_RULE_EVEN_ODD);
}

void TlxCanvasCairo::ResetClipRect() {
  if (Cr) cairo_reset_clip(Cr.get());
}

void TlxCanvasCairo::FillArea(const TGeometry& Geometry, const TlxRect& R, float Opacity) {
  ResolveResourceBrush(*Fill());
  if (!CanDraw() || Fill()->Style() == lxBrushNone) return;
  if (Fill()->Style() == lxBrushVisual) return FillWithVisual(Geometry, R, Opacity);
  cairo_new_path(Cr.get());
  Geometry(Cr.get());
  FillWithBrush(Cr.get(), *Fill(), R, Opacity, StrokeThickness());
  cairo_set_fill_rule(Cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
}

void TlxCanvasCairo::FillWithVisual(const TGeometry& Geometry, const TlxRect& R, float Opacity) {
  TlxVisualObject* object = Fill()->Visual()->VisualObject();
  const uint32_t state = SaveCanvas();
  cairo_new_path(Cr.get());
  Geometry(Cr.get());
  cairo_clip(Cr.get());
  if (object) {
    // The object paints with this canvas' fill and stroke; keep what the caller set.
    TlxBrush stroke(lxBrushSolid, 0);
    stroke.Assign(*Stroke());
    const float thickness = StrokeThickness();
    const float opacity = object->Opacity();
    object->SetOpacity(Opacity);
    object->PaintTo(*this, R, nullptr);
    object->SetOpacity(opacity);
    Stroke()->Assign(stroke);
    SetStrokeThickness(thickness);
  }
  RestoreCanvas(state);
}

void TlxCanvasCairo::SetPen(double Width) {
  cairo_t* cr = Cr.get();
  cairo_set_line_width(cr, Width);
  const bool round = StrokeCap() == lxCapRound;
  cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  switch (StrokeJoin()) {
    case lxJoinMiter:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      break;
    case lxJoinRound:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      break;
    case lxJoinBevel:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
      break;
  }
  // Dashes are in units of the pen's width; a pattern Cairo would reject draws solid.
  if (!UsableDash(Dash())) return cairo_set_dash(cr, nullptr, 0, 0);
  std::vector<double> dashes(Dash().begin(), Dash().end());
  for (double& d : dashes)
    d *= Width;
  cairo_set_dash(cr, dashes.data(), int(dashes.size()), DashOffset() * Width);
}

void TlxCanvasCairo::StrokeArea(const TGeometry& Geometry, const TlxRect& R, float Opacity) {
  ResolveResourceBrush(*Stroke());
  if (!CanDraw() || Stroke()->Style() == lxBrushNone) return;
  cairo_t* cr = Cr.get();
  cairo_new_path(cr);
  Geometry(cr);
  // A pen without thickness draws the thinnest line the device has: one pixel.
  const float thickness = StrokeThickness();
  const bool hairline = !(thickness > 0);
  cairo_save(cr);
  SetPen(hairline ? 1 : thickness);
  StrokeWithBrush(cr, *Stroke(), R, Opacity, hairline);
  cairo_restore(cr);
}

void TlxCanvasCairo::DrawLine(const TlxPoint& P1, const TlxPoint& P2, float Opacity) {
  StrokeArea(
      [&](cairo_t* Cr) {
        cairo_move_to(Cr, P1.X, P1.Y);
        cairo_line_to(Cr, P2.X, P2.Y);
      },
      MakeRect(P1.X, P1.Y, P2.X, P2.Y), Opacity);
}

void TlxCanvasCairo::FillRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners,
                              float Opacity, TlxCornerType CornerType) {
  if ((XRadius == 0 && YRadius == 0) || Corners.Empty())
    return FillArea([&](cairo_t* Cr) { AddRect(Cr, R); }, R, Opacity);
  FillArea([&](cairo_t* Cr) { AddRoundRect(Cr, R, XRadius, YRadius, Corners, CornerType); }, R,
           Opacity);
}

void TlxCanvasCairo::DrawRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners,
                              float Opacity, TlxCornerType CornerType) {
  if (XRadius < MatrixEpsilon && YRadius < MatrixEpsilon)
    return StrokeArea([&](cairo_t* Cr) { AddRect(Cr, R); }, R, Opacity);
  StrokeArea([&](cairo_t* Cr) { AddRoundRect(Cr, R, XRadius, YRadius, Corners, CornerType); }, R,
             Opacity);
}

void TlxCanvasCairo::FillEllipse(const TlxRect& R, float Opacity) {
  FillArea([&](cairo_t* Cr) { AddEllipse(Cr, R); }, R, Opacity);
}

void TlxCanvasCairo::DrawEllipse(const TlxRect& R, float Opacity) {
  StrokeArea([&](cairo_t* Cr) { AddEllipse(Cr, R); }, R, Opacity);
}

bool TlxCanvasCairo::PtInPath(const TlxPoint& P, const TlxRect& R, const TlxPathData& Path) {
  if (!Cr || !Mappable(Path) || !PointInRect(P, RectNormalize(R))) return false;
  cairo_t* cr = Cr.get();
  cairo_save(cr);
  // The point and the path share one user space; the device transform plays no part.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  AddMappedPath(cr, Path, R);
  const bool inside = cairo_in_fill(cr, P.X, P.Y);
  cairo_new_path(cr);
  cairo_restore(cr);
  return inside;
}

void TlxCanvasCairo::FillPath(const TlxPathData& Path, const TlxRect& R, float Opacity) {
  if (!Mappable(Path)) return;
  FillArea([&](cairo_t* Cr) { AddMappedPath(Cr, Path, R); }, R, Opacity);
}

void TlxCanvasCairo::DrawPath(const TlxPathData& Path, const TlxRect& R, float Opacity) {
  if (!Mappable(Path)) return;
  StrokeArea([&](cairo_t* Cr) { AddMappedPath(Cr, Path, R); }, R, Opacity);
}

void TlxCanvasCairo::DrawBitmap(TlxBitmap& Bitmap, const TlxRect& SrcRect, const TlxRect& DstRect,
                                float Opacity, bool HighSpeed) {
  if (!CanDraw() || !(Opacity > 0)) return;
  cairo_surface_t* image = BitmapSurface(Bitmap);
  if (!image || RectWidth(SrcRect) == 0 || RectHeight(SrcRect) == 0 || RectWidth(DstRect) == 0 ||
      RectHeight(DstRect) == 0)
    return;
  Opacity = std::min(Opacity, 1.0f);
  // The prefilter reads the pixels themselves.
  cairo_surface_flush(image);
  if (HighSpeed) return DrawScaled(image, SrcRect, DstRect, Opacity, CAIRO_FILTER_NEAREST);
  if (!DrawShrunk(Bitmap, SrcRect, DstRect, Opacity))
    DrawScaled(image, SrcRect, DstRect, Opacity, CAIRO_FILTER_GOOD);
}

void TlxCanvasCairo::DrawScaled(cairo_surface_t* Image, const TlxRect& Src, const TlxRect& Dst,
                                float Opacity, cairo_filter_t Filter) {
  cairo_t* cr = Cr.get();
  TPatternPtr pattern(cairo_pattern_create_for_surface(Image));
  // User space to source pixels: Dst onto Src.
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, Src.Left, Src.Top);
  cairo_matrix_scale(&m, double(RectWidth(Src)) / RectWidth(Dst),
                     double(RectHeight(Src)) / RectHeight(Dst));
  cairo_matrix_translate(&m, -Dst.Left, -Dst.Top);
  cairo_pattern_set_matrix(pattern.get(), &m);
  cairo_pattern_set_filter(pattern.get(), Filter);
  // Edge pixels continue outward instead of fading into transparency.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern.get());
  cairo_new_path(cr);
  AddRect(cr, Dst);
  PaintPath(cr, Opacity);
}

bool TlxCanvasCairo::DrawShrunk(TlxBitmap& Bitmap, const TlxRect& Src, const TlxRect& Dst,
                                float Opacity) {
  // Device pixels per source pixel along each source axis.
  const double sw = RectWidth(Src), sh = RectHeight(Src);
  const double kx = std::hypot(Device.xx, Device.yx) * std::abs(RectWidth(Dst) / sw);
  const double ky = std::hypot(Device.xy, Device.yy) * std::abs(RectHeight(Dst) / sh);
  if (!(kx < 1) && !(ky < 1)) return false;
  if (Device.xy == 0 && Device.yx == 0 && kx <= 1 && ky <= 1) {
    ShrinkOntoDevice(Bitmap, Src, Dst, Opacity);
    return true;
  }
  // Rotated, sheared, or enlarged along one axis: average down to about the device size
  // first, then let Cairo interpolate the rest of the way.
  auto side = [](double Span, double K) {
    return int(std::clamp(std::ceil(std::abs(Span) * std::min(K, 1.0)), 1.0, MaxIntermediateSide));
  };
  const int w = side(sw, kx), h = side(sh, ky);
  ShrunkPixels.resize(size_t(w) * h);
  AreaResample(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(),
               {Src.Left, Src.Right, 0, double(w), 0, w}, {Src.Top, Src.Bottom, 0, double(h), 0, h},
               ShrunkPixels.data(), w, Resample);
  TSurfacePtr shrunk = SurfaceOver(ShrunkPixels, w, h);
  DrawScaled(shrunk.get(), MakeRect(0, 0, w, h), Dst, Opacity, CAIRO_FILTER_GOOD);
  return true;
}

void TlxCanvasCairo::ShrinkOntoDevice(TlxBitmap& Bitmap, const TlxRect& Src, const TlxRect& Dst,
                                      float Opacity) {
  cairo_t* cr = Cr.get();
  // Dst on the device; the transform is a plain scale and offset.
  const double x0 = Device.xx * Dst.Left + Device.x0, x1 = Device.xx * Dst.Right + Device.x0;
  const double y0 = Device.yy * Dst.Top + Device.y0, y1 = Device.yy * Dst.Bottom + Device.y0;
  cairo_surface_t* target = cairo_get_target(cr);
  const double width = cairo_image_surface_get_width(target);
  const double height = cairo_image_surface_get_height(target);
  // Only what the clip lets through is resampled, piece by piece: a frame dragged over a large
  // picture leaves two small rectangles to paint, whose bounding box may span the picture.
  for (const TDeviceRect& clip : DeviceClipRects(cr)) {
    const double left = std::max({std::min(x0, x1), clip.Left, 0.0});
    const double top = std::max({std::min(y0, y1), clip.Top, 0.0});
    const double right = std::min({std::max(x0, x1), clip.Right, width});
    const double bottom = std::min({std::max(y0, y1), clip.Bottom, height});
    if (!(right > left) || !(bottom > top)) continue;
    const int px = int(std::floor(left)), py = int(std::floor(top));
    const int w = int(std::ceil(right)) - px, h = int(std::ceil(bottom)) - py;
    ShrunkPixels.resize(size_t(w) * h);
    AreaResample(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(),
                 {Src.Left, Src.Right, x0, x1, px, w}, {Src.Top, Src.Bottom, y0, y1, py, h},
                 ShrunkPixels.data(), w, Resample);
    TSurfacePtr shrunk = SurfaceOver(ShrunkPixels, w, h);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shrunk.get(), px, py);
    cairo_new_path(cr);
    cairo_rectangle(cr, px, py, w, h);
    PaintPath(cr, Opacity);
    cairo_restore(cr);
  }
}

void TlxCanvasCairo::DrawThumbnail(TlxBitmap& Bitmap, float Width, float Height) {
  (void)Height;  // the scale is uniform, taken from the width
  cairo_surface_t* image = BitmapSurface(Bitmap);
  if (Buffered() || !image) return;
  TlxMatrix scale = IdentityMatrix;
  scale.M11 = scale.M22 = Width / Bitmap.Width();
  MultiplyMatrix(scale);
  const TlxRect whole = MakeRect(0, 0, Bitmap.Width(), Bitmap.Height());
  DrawBitmap(Bitmap, whole, whole, 1, false);
}

void TlxCanvasCairo::FillText(const TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text,
                              bool WordWrap, float Opacity, TlxTextAlign TextAlign,
                              TlxTextAlign VTextAlign) {
  (void)ClipRect;
  ResolveResourceBrush(*Fill());
  if (!CanDraw() || Fill()->Style() == lxBrushNone || Text.empty()) return;
  cairo_t* cr = Cr.get();
  TPlacedText placed;
  if (!Typeset.Place(placed, cr, R, Text, WordWrap, TextAlign, VTextAlign)) return;
  cairo_save(cr);
  // Text is cut at its layout rectangle; a rectangle without area bounds nothing.
  if (RectWidth(R) > 0 && RectHeight(R) > 0)
    Clip([&R](cairo_t* Cr) { AddRect(Cr, R); }, CAIRO_FILL_RULE_WINDING);
  if (PaintsSolid(*Fill())) {
    SetSolidSource(cr, ColorWithOpacity(Fill()->ResolvedColor(), Opacity));
    cairo_move_to(cr, placed.X, placed.Y);
    pango_cairo_show_layout(cr, placed.Layout.get());
  } else {
    FillArea(
        [&placed](cairo_t* Cr) {
          cairo_move_to(Cr, placed.X, placed.Y);
          pango_cairo_layout_path(Cr, placed.Layout.get());
          // Glyph outlines are drawn for the winding rule; overlapping contours stay filled.
          cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
        },
        R, Opacity);
  }
  cairo_restore(cr);
}

void TlxCanvasCairo::MeasureText(TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text,
                                 bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) {
  (void)ClipRect;
  if (!WordWrap) R.Right = R.Left;
  if (Text.empty()) return;
  TPlacedText placed;
  if (Typeset.Place(placed, nullptr, R, Text, WordWrap, TextAlign, VTextAlign)) R = placed.Bounds;
}

bool TlxCanvasCairo::TextToPath(TlxPathData& Path, const TlxRect& R, std::u16string_view Text,
                                bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) {
  TPlacedText placed;
  if (Text.empty() || !Typeset.Place(placed, nullptr, R, Text, WordWrap, TextAlign, VTextAlign))
    return false;
  Typeset.Outline(placed, Path);
  return true;
}

void TlxCanvasCairo::SetTextRendering(TlxTextRendering Mode) {
  Typeset.SetRendering(Mode);
}
