/*
 * Builds style pictures out of coverage masks and colour shaders. A TCoverage keeps per-pixel
 * coverage as the alpha of its bitmap. It is filled or stroked in white from paths, combined by
 * intersect, subtract and unite, and blurred. Paint composites a shader's premultiplied colour
 * over a target through coverage times opacity, and the shadow and band helpers are built from
 * these steps. Path helpers add round rects, ellipses, superellipses and rounded polygons and
 * transform them by matrices. TQuadMap bends unit-square paths onto a quadrilateral, and the layer
 * helpers produce StyleLayerSize square mask and texture bitmaps.
 */
#include "tools/style_generator_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/styles/style_package.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/objects/blur.h"

namespace stylegen {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Interpolates each channel linearly: T 0 gives A, T 1 gives B.
TRgba Mix(const TRgba& A, const TRgba& B, float T) {
  return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T,
          A.A + (B.A - A.A) * T};
}

// Maps 0..1 to 0..255 with rounding and clamping: 0.5 gives 128 and 1.2 gives 255.
uint8_t Byte(float Value) {
  return uint8_t(std::clamp(std::lround(Value * 255), 0L, 255L));
}

// A white brush on the canvas of Target.
TlxCanvas& WhiteCanvas(TlxBitmap& Target) {
  // Fill and stroke are both opaque white, so a drawn pixel's alpha records how much of it the
  // path covers, which is what At reads.
  TlxCanvas& canvas = *Target.Canvas();
  canvas.Fill()->SetStyle(lxBrushSolid);
  canvas.Fill()->SetSolidColor(0xFFFFFFFF);
  canvas.Stroke()->SetStyle(lxBrushSolid);
  canvas.Stroke()->SetSolidColor(0xFFFFFFFF);
  return canvas;
}

// Path bounds, where the canvas stretches a path to: drawing there keeps its coordinates.
TlxRect OwnPlace(const TlxPathData& Path) {
  return Path.GetBounds();
}

// The premultiplied form of a straight colour.
TRgba Rgba(TlxColor Straight) {
  // For example, 0x80FF0000 gives alpha 0.502, red 0.502, green and blue 0.
  const float a = ColorAlpha(Straight) / 255.0f;
  return {ColorRed(Straight) / 255.0f * a, ColorGreen(Straight) / 255.0f * a,
          ColorBlue(Straight) / 255.0f * a, a};
}

// The colour at T along the stops, clamped to the first and last.
TRgba StopColor(const TColorStops& Stops, float T) {
  if (Stops.empty()) return {};
  if (T <= Stops.front().Offset) return Rgba(Stops.front().Color);
  for (size_t i = 1; i < Stops.size(); ++i) {
    const TColorStop& before = Stops[i - 1];
    const TColorStop& after = Stops[i];
    // Skips stops below T; the first stop at or above T closes the span.
    if (T > after.Offset) continue;
    const float span = after.Offset - before.Offset;
    // A zero span (two stops at one offset) takes the later colour. With stops at 0 and 1, T 0.25
    // gives t 0.25, eased to 0.15625.
    const float t = span > 0 ? (T - before.Offset) / span : 1;
    // Smoothstep between stops hides the kinks a light gradient shows as bands.
    return Mix(Rgba(before.Color), Rgba(after.Color), t * t * (3 - 2 * t));
  }
  // T beyond the last offset clamps to the last colour.
  return Rgba(Stops.back().Color);
}

// Appends Source's entries to Path, each point through M.
void AppendPath(TlxPathData& Path, const TlxPathData& Source, const TlxMatrix& M) {
  const auto& points = Source.Points();
  for (size_t i = 0; i < points.size(); ++i) {
    const TlxPoint p = TransformPoint(M, points[i].Point);
    switch (points[i].Kind) {
      case PathMoveTo:
        Path.MoveTo(p);
        break;
      case PathLineTo:
        Path.LineTo(p);
        break;
      case PathCurveTo:
        // A curve entry uses this point and the next two as its three points; i += 2 skips the two
        // already consumed.
        Path.CurveTo(p, TransformPoint(M, points[i + 1].Point),
                     TransformPoint(M, points[i + 2].Point));
        i += 2;
        break;
      case PathClose:
        Path.ClosePath();
        break;
    }
  }
}

// The inside of Shape moved by (Dx, Dy).
TCoverage MovedCover(int Width, int Height, const TlxPathData& Shape, float Dx, float Dy) {
  TlxPathData moved;
  AppendPath(moved, Shape, Translation(Dx, Dy));
  return TCoverage::Fill(Width, Height, moved);
}

}  // namespace

TlxColor Hex(uint32_t Rgb, float Opacity) {
  // The opacity byte replaces the top byte of Rgb: Hex(0x336699, 0.5) is 0x80336699.
  return TlxColor(Byte(Opacity)) << 24 | (Rgb & 0xFFFFFF);
}

TShader Solid(TlxColor Straight) {
  // Converted once; the shader ignores the position.
  const TRgba colour = Rgba(Straight);
  return [colour](float, float) { return colour; };
}

TShader Linear(TlxPoint From, TlxPoint To, TColorStops Stops) {
  const float dx = To.X - From.X, dy = To.Y - From.Y;
  // The floor keeps the division finite when From equals To.
  const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=, Stops = std::move(Stops)](float X, float Y) {
    // Projects the point onto the From-To axis: 0 at From, 1 at To. With From (0,0), To (10,0),
    // the point (5,7) gives 0.5.
    return StopColor(Stops, ((X - From.X) * dx + (Y - From.Y) * dy) / length2);
  };
}

TShader Radial(TlxPoint Centre, float RadiusX, float RadiusY, TColorStops Stops) {
  return [=, Stops = std::move(Stops)](float X, float Y) {
    // Normalised elliptic distance, 1 on the ellipse: with centre (0,0) and radii 10 and 5, the
    // point (6,4) gives hypot(0.6,0.8) = 1.
    return StopColor(Stops, std::hypot((X - Centre.X) / RadiusX, (Y - Centre.Y) / RadiusY));
  };
}

TCoverage::TCoverage(int Width, int Height) : Picture(std::make_unique<TlxBitmap>(Width, Height)) {}
TCoverage::TCoverage(TCoverage&&) noexcept = default;
TCoverage& TCoverage::operator=(TCoverage&&) noexcept = default;
TCoverage::~TCoverage() = default;

TCoverage TCoverage::Fill(int Width, int Height, const TlxPathData& Path) {
  TCoverage coverage(Width, Height);
  coverage.Add(Path);
  return coverage;
}

TCoverage& TCoverage::Add(const TlxPathData& Path) {
  // An empty path draws nothing and leaves the coverage as it was.
  if (!Path.IsEmpty()) WhiteCanvas(*Picture).FillPath(Path, OwnPlace(Path), 1);
  return *this;
}

TCoverage TCoverage::Stroke(int Width, int Height, const TlxPathData& Path, float Thickness) {
  TCoverage coverage(Width, Height);
  // An empty path returns the coverage undrawn.
  if (Path.IsEmpty()) return coverage;
  TlxCanvas& canvas = WhiteCanvas(*coverage.Picture);
  canvas.SetStrokeThickness(Thickness);
  canvas.SetStrokeJoin(lxJoinRound);
  canvas.SetStrokeCap(lxCapRound);
  canvas.DrawPath(Path, OwnPlace(Path), 1);
  return coverage;
}

int TCoverage::Width() const {
  return Picture->Width();
}

int TCoverage::Height() const {
  return Picture->Height();
}

float TCoverage::At(int X, int Y) const {
  return ColorAlpha(Picture->Scanline(Y)[X]) / 255.0f;
}

void TCoverage::Set(int X, int Y, float Value) {
  const uint8_t v = Byte(Value);
  // Writes the value to all four channels, a premultiplied grey of alpha v, and flags the bitmap
  // as changed.
  Picture->Scanline(Y)[X] = MakeColor(v, v, v, v);
  Picture->NeedUpdate = true;
}

// Multiplies coverages: 0.5 and 0.5 give 0.25. Other is read over this coverage's whole size, so
// it must be at least as large.
TCoverage& TCoverage::Intersect(const TCoverage& Other) & {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      Set(x, y, At(x, y) * Other.At(x, y));
  return *this;
}

// Keeps what Other leaves uncovered: 0.8 less 0.25 gives 0.6.
TCoverage& TCoverage::Subtract(const TCoverage& Other) & {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      Set(x, y, At(x, y) * (1 - Other.At(x, y)));
  return *this;
}

TCoverage& TCoverage::Unite(const TCoverage& Other) & {
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const float a = At(x, y), b = Other.At(x, y);
      // A soft union: 0.5 and 0.5 give 0.75, and inputs within 0..1 stay within it.
      Set(x, y, a + b - a * b);
    }
  return *this;
}

TCoverage& TCoverage::Blur(int Radius) & {
  BlurBitmap(*Picture, Radius);
  Picture->NeedUpdate = true;
  return *this;
}

TCoverage TCoverage::Copy() const {
  TCoverage copy(Width(), Height());
  // Copies the pixel words directly rather than drawing.
  std::copy_n(Picture->Bits(), size_t(Width()) * Height(), copy.Picture->Bits());
  return copy;
}

void Paint(TlxBitmap& Target, const TCoverage& Where, const TShader& Shader, float Opacity) {
  // Only the overlap of target and coverage is painted.
  const int width = std::min(Target.Width(), Where.Width());
  const int height = std::min(Target.Height(), Where.Height());
  for (int y = 0; y < height; ++y) {
    TlxColor* row = Target.Scanline(y);
    for (int x = 0; x < width; ++x) {
      const float cover = Where.At(x, y) * Opacity;
      // Uncovered pixels are skipped without calling the shader.
      if (cover <= 0) continue;
      // The shader is sampled at pixel centres.
      const TRgba s = Shader(x + 0.5f, y + 0.5f);
      const TRgba d{ColorRed(row[x]) / 255.0f, ColorGreen(row[x]) / 255.0f,
                    ColorBlue(row[x]) / 255.0f, ColorAlpha(row[x]) / 255.0f};
      // Premultiplied source-over scaled by cover. An opaque red source at cover 0.5 over opaque
      // white gives keep 0.5, red 1, green 0.5 and alpha 1.
      const float keep = 1 - s.A * cover;
      row[x] = TlxColor(Byte(s.A * cover + d.A * keep)) << 24 |
               TlxColor(Byte(s.R * cover + d.R * keep)) << 16 |
               TlxColor(Byte(s.G * cover + d.G * keep)) << 8 | Byte(s.B * cover + d.B * keep);
    }
  }
  Target.NeedUpdate = true;
}

void PaintShadow(TlxBitmap& Target, const TlxPathData& Shape, float Dx, float Dy, int Blur,
                 float Opacity) {
  // The moved shape is blurred into a soft mask and painted black at Opacity.
  Paint(Target, MovedCover(Target.Width(), Target.Height(), Shape, Dx, Dy).Blur(Blur),
        Solid(0xFF000000), Opacity);
}

void PaintIconShadow(TlxBitmap& Target, const TlxPathData& Shape, float Strength) {
  // A wide soft shadow 5 down plus a tight one 1 down; Strength scales both opacities.
  PaintShadow(Target, Shape, 0, 5, 12, 0.30f * Strength);
  PaintShadow(Target, Shape, 0, 1, 2, 0.22f * Strength);
}

TCoverage InnerBand(int Width, int Height, const TlxPathData& Shape, float BandWidth) {
  // A stroke twice BandWidth wide straddles the outline, and intersecting it with the fill keeps
  // only its inner half, BandWidth wide.
  return TCoverage::Stroke(Width, Height, Shape, 2 * BandWidth)
      .Intersect(TCoverage::Fill(Width, Height, Shape));
}

TCoverage InnerShadow(int Width, int Height, const TlxPathData& Shape, float Dx, float Dy,
                      int Blur) {
  // The fill minus a blurred moved copy leaves coverage along the inside edges the copy moved away
  // from; a positive Dy keeps the top edge.
  return TCoverage::Fill(Width, Height, Shape)
      .Subtract(MovedCover(Width, Height, Shape, Dx, Dy).Blur(Blur));
}

std::unique_ptr<TlxBitmap> NewLayer() {
  return std::make_unique<TlxBitmap>(StyleLayerSize, StyleLayerSize);
}

// The grey level is the coverage and every pixel is opaque; Shape is read over the full layer
// size.
std::unique_ptr<TlxBitmap> MaskLayer(const TCoverage& Shape) {
  auto mask = NewLayer();
  for (int y = 0; y < StyleLayerSize; ++y) {
    TlxColor* row = mask->Scanline(y);
    for (int x = 0; x < StyleLayerSize; ++x) {
      const uint8_t v = Byte(Shape.At(x, y));
      row[x] = MakeColor(v, v, v, 255);
    }
  }
  return mask;
}

std::unique_ptr<TlxBitmap> TextureLayer(const std::function<float(float X, float Y)>& Lightness) {
  constexpr int Reference = 128;
  auto texture = NewLayer();
  for (int y = 0; y < StyleLayerSize; ++y) {
    TlxColor* row = texture->Scanline(y);
    for (int x = 0; x < StyleLayerSize; ++x) {
      // Lightness 0 gives 128, 0.5 gives 192, and -1 clamps to 1 rather than 0.
      const long v =
          std::clamp(std::lround(Reference * (1 + Lightness(x + 0.5f, y + 0.5f))), 1L, 255L);
      row[x] = MakeColor(int(v), int(v), int(v), 255);
    }
  }
  // The top-left pixel is set to the reference grey whatever Lightness gave there.
  texture->Scanline(0)[0] = MakeColor(Reference, Reference, Reference, 255);
  return texture;
}

void AddRoundRect(TlxPathData& Path, const TlxRect& R, float Radius) {
  TlxPathData outline;
  TlxCanvas::RoundRectOutline(outline, R, Radius, Radius, AllCorners, lxCornerRound);
  AppendPath(Path, outline, IdentityMatrix);
}

void AddEllipse(TlxPathData& Path, const TlxRect& R) {
  const TlxPoint centre{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  const TlxPoint radius{RectWidth(R) / 2, RectHeight(R) / 2};
  // Starts at the rightmost point, angle 0, where the full arc begins.
  Path.MoveTo({R.Right, centre.Y});
  Path.AddArc(centre, radius, 0, 360);
  Path.ClosePath();
}

void AddSuperellipse(TlxPathData& Path, const TlxRect& R, float Exponent) {
  constexpr int Steps = 360;
  const float cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  const float rx = RectWidth(R) / 2, ry = RectHeight(R) / 2;
  for (int i = 0; i < Steps; ++i) {
    const float t = 2 * Pi * i / Steps;
    const float c = std::cos(t), s = std::sin(t);
    // Each coordinate is cos or sin raised to 2/Exponent with its sign kept. Exponent 2 gives an
    // ellipse; at 45 degrees exponent 4 reaches 0.841 instead of 0.707, giving squarer corners.
    // The outline is 360 straight segments.
    const TlxPoint p{cx + rx * std::copysign(std::pow(std::abs(c), 2 / Exponent), c),
                     cy + ry * std::copysign(std::pow(std::abs(s), 2 / Exponent), s)};
    if (i == 0)
      Path.MoveTo(p);
    else
      Path.LineTo(p);
  }
  Path.ClosePath();
}

void AddRoundPolygon(TlxPathData& Path, const std::vector<TlxPoint>& Corners, float Radius) {
  const size_t n = Corners.size();
  // Fewer than three corners add nothing.
  if (n < 3) return;
  auto toward = [](TlxPoint From, TlxPoint To, float Distance) {
    const float length = std::hypot(To.X - From.X, To.Y - From.Y);
    // A zero-length segment returns From.
    const float t = length > 0 ? Distance / length : 0;
    return TlxPoint{From.X + (To.X - From.X) * t, From.Y + (To.Y - From.Y) * t};
  };
  auto edge = [&](size_t I) {
    const TlxPoint a = Corners[I % n], b = Corners[(I + 1) % n];
    return std::hypot(b.X - a.X, b.Y - a.Y);
  };
  for (size_t i = 0; i < n; ++i) {
    const TlxPoint corner = Corners[i];
    const TlxPoint before = Corners[(i + n - 1) % n], after = Corners[(i + 1) % n];
    // The radius is limited to half of each adjacent edge so that neighbouring corners never
    // overlap: edges of 10 and 30 with Radius 8 give 5.
    const float r = std::min({Radius, edge(i + n - 1) / 2, edge(i) / 2});
    const TlxPoint in = toward(corner, before, r), out = toward(corner, after, r);
    // The first corner opens the subpath, each later one joins by a straight edge, and ClosePath
    // supplies the last edge.
    if (i == 0)
      Path.MoveTo(in);
    else
      Path.LineTo(in);
    // A cubic whose handles reach 55 % of the way to the corner: close to a circular arc at
    // right angles, and smooth at any other.
    constexpr float Handle = 0.5523f;
    Path.CurveTo(toward(in, corner, r * Handle), toward(out, corner, r * Handle), out);
  }
  Path.ClosePath();
}

TlxPoint TransformPoint(const TlxMatrix& M, TlxPoint P) {
  // Row-vector convention, with the translation in M31 and M32.
  return {P.X * M.M11 + P.Y * M.M21 + M.M31, P.X * M.M12 + P.Y * M.M22 + M.M32};
}

void TransformPath(TlxPathData& Path, const TlxMatrix& M) {
  TlxPathData moved;
  AppendPath(moved, Path, M);
  // Built in a separate path because AppendPath reads Source while it writes.
  Path.Assign(moved);
}

TlxMatrix Translation(float Dx, float Dy) {
  TlxMatrix m = IdentityMatrix;
  m.M31 = Dx;
  m.M32 = Dy;
  return m;
}

TlxMatrix RotationAbout(TlxPoint Centre, float Degrees) {
  return MatrixMultiply(
      MatrixMultiply(Translation(-Centre.X, -Centre.Y), MatrixRotation(DegToRad(Degrees))),
      Translation(Centre.X, Centre.Y));
}

// Projective map of the unit square onto Q: (0,0) goes to Q0, (1,0) to Q1, (1,1) to Q2 and (0,1)
// to Q3. For a parallelogram dx3 and dy3 are 0, so G and H are 0 and the map is affine; a zero det
// also falls back to G = H = 0.
TQuadMap::TQuadMap(const std::array<TlxPoint, 4>& Q) {
  const float dx1 = Q[1].X - Q[2].X, dx2 = Q[3].X - Q[2].X, dx3 = Q[0].X - Q[1].X + Q[2].X - Q[3].X;
  const float dy1 = Q[1].Y - Q[2].Y, dy2 = Q[3].Y - Q[2].Y, dy3 = Q[0].Y - Q[1].Y + Q[2].Y - Q[3].Y;
  const float det = dx1 * dy2 - dx2 * dy1;
  G = det != 0 ? (dx3 * dy2 - dx2 * dy3) / det : 0;
  H = det != 0 ? (dx1 * dy3 - dx3 * dy1) / det : 0;
  A = Q[1].X - Q[0].X + G * Q[1].X;
  B = Q[3].X - Q[0].X + H * Q[3].X;
  C = Q[0].X;
  D = Q[1].Y - Q[0].Y + G * Q[1].Y;
  E = Q[3].Y - Q[0].Y + H * Q[3].Y;
  F = Q[0].Y;
}

TlxPoint TQuadMap::Map(float U, float V) const {
  // The projective divisor; it is 1 at U = V = 0.
  const float w = G * U + H * V + 1;
  return {(A * U + B * V + C) / w, (D * U + E * V + F) / w};
}

void TQuadMap::MapPath(const TlxPathData& Path, TlxPathData& Mapped) const {
  // Flattening works in steps of a fixed least length; in unit-square coordinates that would
  // turn every curve into a line, so the path is flattened at the scale of a large picture.
  constexpr float Scale = 1024;
  TlxPathData scaled;
  AppendPath(scaled, Path, {Scale, 0, 0, 0, Scale, 0, 0, 0, 1});
  TlxPolygon polygon;
  scaled.FlattenToPolygon(polygon, 0.2f);
  bool start = true;
  for (const TlxPoint& p : polygon) {
    // A close marker ends the subpath, and the next point opens a new one with MoveTo.
    if (p == PolygonCloseMarker) {
      Mapped.ClosePath();
      start = true;
      continue;
    }
    // Scaled back to the unit square before mapping.
    const TlxPoint q = Map(p.X / Scale, p.Y / Scale);
    if (start)
      Mapped.MoveTo(q);
    else
      Mapped.LineTo(q);
    start = false;
  }
}

}  // namespace stylegen
