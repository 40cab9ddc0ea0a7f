#pragma once
// TlxRectangle: a rectangle with optionally rounded or cut corners. TlxRoundRect: a pill,
// whose short sides are half circles.

#include "scene/objects/shape.h"

class TlxRectangle : public TlxShape {
 public:
  explicit TlxRectangle(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float XRadius() const { return RadiusX; }
  virtual void SetXRadius(float Value);
  float YRadius() const { return RadiusY; }
  virtual void SetYRadius(float Value);
  TlxCorners Corners() const { return CornerSet; }
  virtual void SetCorners(TlxCorners Value);
  TlxCornerType CornerType() const { return Type; }
  virtual void SetCornerType(TlxCornerType Value);
  bool AreCornersStored() const { return CornerSet != AllCorners; }

  void Paint() override;

 protected:
  TlxRectangle(TComponent* Owner, TlxBrushStyle StrokeStyle);

 private:
  float RadiusX = 0;
  float RadiusY = 0;
  TlxCorners CornerSet = AllCorners;
  TlxCornerType Type = lxCornerRound;
};

class TlxRoundRect : public TlxShape {
 public:
  explicit TlxRoundRect(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxCorners Corners() const { return CornerSet; }
  virtual void SetCorners(TlxCorners Value);
  bool AreCornersStored() const { return CornerSet != AllCorners; }

  void Paint() override;

 protected:
  TlxRoundRect(TComponent* Owner, TlxBrushStyle StrokeStyle);

 private:
  TlxCorners CornerSet = AllCorners;
};

// Fills and strokes R as a pill: radius half its height on both axes.
void PaintPill(TlxCanvas& Canvas, const TlxRect& R, TlxCorners Corners, float Opacity);
