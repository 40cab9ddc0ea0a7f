#pragma once
// Soft rectangles: a rectangle or pill drawn once into a cached bitmap, blurred there, and
// drawn from the cache until its size, softness, fill or corners change. A soft shadow costs
// one bitmap draw per frame.

#include <functional>
#include <memory>

#include "scene/objects/rectangle.h"

class TlxBitmap;

// The cached, blurred picture of a soft shape.
class TlxBlurCache {
 public:
  TlxBlurCache();
  ~TlxBlurCache();
  float Softness() const { return SoftnessValue; }
  // False when unchanged.
  bool SetSoftness(float Value);
  void Invalidate() { Stale = true; }
  // The blur radius in pixels.
  int Radius() const;
  // Draws the cache into the local rectangle of Shape, rendering it first when stale:
  // PaintShape draws the sharp shape into Inner on the cache's canvas, which carries the
  // shape's brushes.
  using TPaintShape = std::function<void(TlxCanvas& Canvas, const TlxRect& Inner)>;
  void Paint(TlxShape& Shape, const TPaintShape& PaintShape);

 private:
  void Render(TlxShape& Shape, const TPaintShape& PaintShape);

  std::unique_ptr<TlxBitmap> Cache;
  float SoftnessValue = 0.3f;
  bool Stale = true;
};

class TlxBlurRectangle : public TlxRectangle {
 public:
  explicit TlxBlurRectangle(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Softness() const { return Blur.Softness(); }
  void SetSoftness(float Value);
  void SetXRadius(float Value) override;
  void SetYRadius(float Value) override;
  void SetCorners(TlxCorners Value) override;
  void SetCornerType(TlxCornerType Value) override;

  void Paint() override;

 protected:
  void FillChanged() override;
  void StrokeChanged() override;

 private:
  TlxBlurCache Blur;
};

class TlxBlurRoundRect : public TlxRoundRect {
 public:
  explicit TlxBlurRoundRect(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Softness() const { return Blur.Softness(); }
  void SetSoftness(float Value);
  void SetCorners(TlxCorners Value) override;

  void Paint() override;

 protected:
  void FillChanged() override;
  void StrokeChanged() override;

 private:
  TlxBlurCache Blur;
};
