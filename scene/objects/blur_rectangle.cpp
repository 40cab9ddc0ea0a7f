/*
 * Keeps a blurred bitmap of a shape and draws that bitmap in the shape's place, rendering it again
 * only when it is stale. Each soft shape owns one TlxBlurCache. Its setters for corners, fill and
 * stroke mark the cache stale before calling the base class, and its Paint passes a callback that
 * draws the sharp shape into an inner rectangle. Paint sizes the cache to the shape's rounded
 * size. Render draws the shape and blurs it, and Paint then stretches the result over the local
 * rectangle at the shape's opacity.
 */
#include "scene/objects/blur_rectangle.h"

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/objects/blur.h"

namespace {
// Blur radii beyond this only make the cache bigger, never softer to the eye.
constexpr int MaxBlurRadius = 150;
}  // namespace

TlxBlurCache::TlxBlurCache() = default;
TlxBlurCache::~TlxBlurCache() = default;

bool TlxBlurCache::SetSoftness(float Value) {
  // The comparison is exact, so repeating a value returns false and callers skip Restyle; a NaN
  // never equals anything, so setting it always marks the cache stale.
  if (Value == SoftnessValue) return false;
  SoftnessValue = Value;
  Stale = true;
  return true;
}

int TlxBlurCache::Radius() const {
  const float radius = 15 * SoftnessValue;
  // The negated test also turns NaN into 0; softness 0.3 gives radius 4, and any softness of 10 or
  // more stops at 150.
  if (!(radius > 0)) return 0;
  return static_cast<int>(std::min(radius, float(MaxBlurRadius)));
}

void TlxBlurCache::Paint(TlxShape& Shape, const TPaintShape& PaintShape) {
  const float width = std::round(Shape.Width()), height = std::round(Shape.Height());
  // NaN sizes, sizes that round below one pixel, and areas above 4096 × 4096 pixels paint nothing.
  if (!(width >= 1 && height >= 1 && width * height <= 4096.0f * 4096.0f)) return;
  // A new size replaces the pixels, so the cache has to be rendered again.
  if (!Cache || Cache->Width() != width || Cache->Height() != height) {
    if (!Cache) Cache = std::make_unique<TlxBitmap>(0, 0);
    Cache->SetSize(static_cast<int>(width), static_cast<int>(height));
    Stale = true;
  }
  if (Stale) Render(Shape, PaintShape);
  const TlxRect whole{0, 0, float(Cache->Width()), float(Cache->Height())};
  Shape.GetCanvas()->DrawBitmap(*Cache, whole, Shape.GetLocalRect(), Shape.GetAbsoluteOpacity(),
                                false);
}

void TlxBlurCache::Render(TlxShape& Shape, const TPaintShape& PaintShape) {
  Cache->Clear(0);
  TlxCanvas& canvas = *Cache->Canvas();
  const uint32_t state = canvas.SaveCanvas();
  // Drawing under the identity matrix keeps the picture in cache pixels.
  canvas.SetMatrix(IdentityMatrix);
  canvas.Fill()->Assign(*Shape.Fill());
  canvas.Stroke()->Assign(*Shape.Stroke());
  canvas.SetStrokeThickness(Shape.StrokeThickness());
  canvas.SetStrokeDash(Shape.StrokeDash());
  const float r = float(Radius());
  // The shape is inset by the blur radius on every side so that the blur's spread stays inside the
  // bitmap: a 100-pixel-wide shape at radius 4 is drawn from 4 to 96.
  PaintShape(canvas, {r, r, Shape.Width() - r, Shape.Height() - r});
  canvas.RestoreCanvas(state);
  BlurBitmap(*Cache, Radius());
  Stale = false;
}

// --- Soft rectangle ---

const TClassInfo& TlxBlurRectangle::StaticClass() {
  using B = TlxBlurRectangle;
  static const TClassInfo info = DescribeClass<B, TlxRectangle>(
      "TlxBlurRectangle", {Published<&B::Softness, &B::SetSoftness>("Softness")});
  return info;
}

TlxBlurRectangle::TlxBlurRectangle(TComponent* Owner) : TlxRectangle(Owner, lxBrushNone) {}

void TlxBlurRectangle::SetSoftness(float Value) {
  if (Blur.SetSoftness(Value)) Restyle();
}

void TlxBlurRectangle::SetXRadius(float Value) {
  // Each corner setter changes the picture, so it marks the cache stale before the base setter
  // runs.
  Blur.Invalidate();
  TlxRectangle::SetXRadius(Value);
}

void TlxBlurRectangle::SetYRadius(float Value) {
  Blur.Invalidate();
  TlxRectangle::SetYRadius(Value);
}

void TlxBlurRectangle::SetCorners(TlxCorners Value) {
  Blur.Invalidate();
  TlxRectangle::SetCorners(Value);
}

void TlxBlurRectangle::SetCornerType(TlxCornerType Value) {
  Blur.Invalidate();
  TlxRectangle::SetCornerType(Value);
}

void TlxBlurRectangle::FillChanged() {
  Blur.Invalidate();
  TlxRectangle::FillChanged();
}

void TlxBlurRectangle::StrokeChanged() {
  Blur.Invalidate();
  TlxRectangle::StrokeChanged();
}

void TlxBlurRectangle::Paint() {
  Blur.Paint(*this, [this](TlxCanvas& Canvas, const TlxRect& Inner) {
    // The opacity is 1 here because Paint applies the shape's absolute opacity when it draws the
    // cache.
    Canvas.FillRect(Inner, XRadius(), YRadius(), Corners(), 1, CornerType());
    Canvas.DrawRect(Inner, XRadius(), YRadius(), Corners(), 1, CornerType());
  });
}

// --- Soft pill ---

const TClassInfo& TlxBlurRoundRect::StaticClass() {
  using B = TlxBlurRoundRect;
  static const TClassInfo info = DescribeClass<B, TlxRoundRect>(
      "TlxBlurRoundRect", {Published<&B::Softness, &B::SetSoftness>("Softness")});
  return info;
}

TlxBlurRoundRect::TlxBlurRoundRect(TComponent* Owner) : TlxRoundRect(Owner, lxBrushNone) {}

void TlxBlurRoundRect::SetSoftness(float Value) {
  if (Blur.SetSoftness(Value)) Restyle();
}

void TlxBlurRoundRect::SetCorners(TlxCorners Value) {
  Blur.Invalidate();
  TlxRoundRect::SetCorners(Value);
}

void TlxBlurRoundRect::FillChanged() {
  Blur.Invalidate();
  TlxRoundRect::FillChanged();
}

void TlxBlurRoundRect::StrokeChanged() {
  Blur.Invalidate();
  TlxRoundRect::StrokeChanged();
}

void TlxBlurRoundRect::Paint() {
  Blur.Paint(*this, [this](TlxCanvas& Canvas, const TlxRect& Inner) {
    // As in the rectangle, opacity 1, with the real opacity applied when the cache is drawn.
    PaintPill(Canvas, Inner, Corners(), 1);
  });
}
