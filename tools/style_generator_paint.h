#pragma once
// The drawing kit of the style generator. A shape is a path; the canvas turns it into a
// coverage picture (antialiased, as every shape the program draws), and coverage is painted
// with a colour that may vary over the picture (solid, linear or radial gradients, any
// function). Shadows are blurred coverage. Textures and masks, the two layers the composition
// reads as numbers rather than as colour, are built from coverage and lightness functions.

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "scene/core/color.h"
#include "scene/core/geometry.h"
#include "scene/core/path_data.h"

class TlxBitmap;

namespace stylegen {

// A colour with premultiplied channels in 0..1.
struct TRgba {
  float R = 0, G = 0, B = 0, A = 0;
};
// Straight colour from the usual hexadecimal notation, with an opacity.
TlxColor Hex(uint32_t Rgb, float Opacity = 1);

struct TColorStop {
  float Offset;
  TlxColor Color;  // straight
};
// Between stops the colours blend premultiplied, so that fading to transparency keeps the
// colour.
using TColorStops = std::vector<TColorStop>;

// What paints a pixel: the colour at a point in pixel coordinates (pixel centres at .5).
using TShader = std::function<TRgba(float X, float Y)>;
TShader Solid(TlxColor Straight);
// Along the line From-To; before and after it the end colours continue.
TShader Linear(TlxPoint From, TlxPoint To, TColorStops Stops);
// Offset 0 at Centre, 1 on the ellipse of the two radii; beyond it the last colour.
TShader Radial(TlxPoint Centre, float RadiusX, float RadiusY, TColorStops Stops);

// How much of each pixel a shape covers, 0..1: the alpha of a white picture, so that the
// canvas draws it and the blur softens it.
class TCoverage {
 public:
  TCoverage(int Width, int Height);
  TCoverage(TCoverage&&) noexcept;
  TCoverage& operator=(TCoverage&&) noexcept;
  ~TCoverage();

  // The filled inside of Path.
  static TCoverage Fill(int Width, int Height, const TlxPathData& Path);
  // A line of Thickness along Path, round joins.
  static TCoverage Stroke(int Width, int Height, const TlxPathData& Path, float Thickness);

  // Adds the inside of Path: the union, drawn by the canvas. Paths are filled even-odd, so
  // overlapping parts of one shape are added one by one.
  TCoverage& Add(const TlxPathData& Path);

  int Width() const;
  int Height() const;
  float At(int X, int Y) const;
  void Set(int X, int Y, float Value);

  // Set operations on two coverages of one size, kept in this one. On a temporary they hand
  // the result on, so that a shape can be built in one expression.
  TCoverage& Intersect(const TCoverage& Other) &;
  TCoverage&& Intersect(const TCoverage& Other) && { return std::move(Intersect(Other)); }
  TCoverage& Subtract(const TCoverage& Other) &;
  TCoverage&& Subtract(const TCoverage& Other) && { return std::move(Subtract(Other)); }
  TCoverage& Unite(const TCoverage& Other) &;
  TCoverage&& Unite(const TCoverage& Other) && { return std::move(Unite(Other)); }
  // Softens the edges: the stack blur of the scene library.
  TCoverage& Blur(int Radius) &;
  TCoverage&& Blur(int Radius) && { return std::move(Blur(Radius)); }
  TCoverage Copy() const;

 private:
  std::unique_ptr<TlxBitmap> Picture;
};

// Source-over of the shader's colour wherever Where covers, at Opacity.
void Paint(TlxBitmap& Target, const TCoverage& Where, const TShader& Shader, float Opacity = 1);
// A soft shadow of Shape moved by (Dx, Dy), blurred by Blur, in black at Opacity.
void PaintShadow(TlxBitmap& Target, const TlxPathData& Shape, float Dx, float Dy, int Blur,
                 float Opacity);

// The soft shadow every icon of the set casts, lit from above: a wide key shadow below the
// shape and a tight contact shadow at its edge. Strength scales both.
void PaintIconShadow(TlxBitmap& Target, const TlxPathData& Shape, float Strength = 1);
// A band Width wide along the inside of Shape's edge.
TCoverage InnerBand(int Width, int Height, const TlxPathData& Shape, float BandWidth);
// The shade that Shape's rim casts inside it when the light comes from (-Dx, -Dy): what makes
// a picture look set into a frame.
TCoverage InnerShadow(int Width, int Height, const TlxPathData& Shape, float Dx, float Dy,
                      int Blur);

// A transparent layer of the style size.
std::unique_ptr<TlxBitmap> NewLayer();
// The mask layer: opaque grey whose red byte is the coverage.
std::unique_ptr<TlxBitmap> MaskLayer(const TCoverage& Shape);
// The texture layer: opaque grey around 128, the composition's reference, brightened or
// darkened by Lightness (a change of the HSL lightness, -1..1) at each pixel centre. The
// top-left pixel stays exactly 128 so that the full rendering and the gallery preview (which
// measure against 128 of the green byte) agree.
std::unique_ptr<TlxBitmap> TextureLayer(const std::function<float(float X, float Y)>& Lightness);

// Paths. Every builder appends a closed outline to Path.
void AddRoundRect(TlxPathData& Path, const TlxRect& R, float Radius);
void AddEllipse(TlxPathData& Path, const TlxRect& R);
// A superellipse |x|^n + |y|^n = 1 in R: the continuous-curvature rounded square of
// Exponent about 5.
void AddSuperellipse(TlxPathData& Path, const TlxRect& R, float Exponent);
// A polygon whose corners are rounded by Radius (each limited to the edges beside it).
void AddRoundPolygon(TlxPathData& Path, const std::vector<TlxPoint>& Corners, float Radius);
// Every point of Path through M (row vectors, as the canvas).
void TransformPath(TlxPathData& Path, const TlxMatrix& M);
TlxMatrix Translation(float Dx, float Dy);
// A rotation by Degrees about Centre.
TlxMatrix RotationAbout(TlxPoint Centre, float Degrees);
TlxPoint TransformPoint(const TlxMatrix& M, TlxPoint P);

// The projective map of the unit square onto a quadrilateral (top-left, top-right,
// bottom-right, bottom-left): the perspective distortion's own geometry, so that frames drawn
// around a distorted picture meet its edges.
class TQuadMap {
 public:
  explicit TQuadMap(const std::array<TlxPoint, 4>& Corners);
  TlxPoint Map(float U, float V) const;
  // Path (in unit-square coordinates) flattened and mapped.
  void MapPath(const TlxPathData& Path, TlxPathData& Mapped) const;

 private:
  float A, B, C, D, E, F, G, H;
};

}  // namespace stylegen
