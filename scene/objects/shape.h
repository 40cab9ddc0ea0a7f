#pragma once
// TlxShape: the base of the visual objects that draw a vector primitive with a fill and a
// stroke brush. It publishes nothing itself; each shape publishes the members it uses.

#include <memory>
#include <vector>

#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/visual_object.h"

class TlxShape;

// The published stroke members of a shape, in stream order, for a subclass's description:
// Stroke, StrokeCap, StrokeDash, StrokeJoin, StrokeThickness.
std::vector<TPropInfo> ShapeStrokeProperties();
TPropInfo ShapeFillProperty();
// Concatenates property lists for a class description.
std::vector<TPropInfo> JoinProperties(std::initializer_list<std::vector<TPropInfo>> Lists);

class TlxShape : public TlxVisualObject {
 public:
  ~TlxShape() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBrush* Fill() const { return FillBrush.get(); }
  TlxBrush* Stroke() const { return StrokeBrush.get(); }
  float StrokeThickness() const { return Thickness; }
  void SetStrokeThickness(float Value);
  TlxStrokeCap StrokeCap() const { return Cap; }
  void SetStrokeCap(TlxStrokeCap Value);
  TlxStrokeJoin StrokeJoin() const { return Join; }
  void SetStrokeJoin(TlxStrokeJoin Value);
  TlxStrokeDash StrokeDash() const { return Dash; }
  void SetStrokeDash(TlxStrokeDash Value);
  bool IsStrokeThicknessStored() const { return Thickness != 1; }

  // The local rectangle, shrunk by half the stroke when the stroke is drawn, so that the
  // whole stroke stays inside the object.
  TlxRect ShapeRect();

  // Hands the brushes and the stroke geometry to the canvas.
  void BeforePaint() override;
  // Leaves the canvas with a solid, 1-unit stroke.
  void AfterPaint() override;

 protected:
  // Fill and stroke brushes with their stream defaults.
  TlxShape(TComponent* Owner, TlxColor FillColor, TlxBrushStyle StrokeStyle);
  virtual void FillChanged();
  virtual void StrokeChanged();
  // Repaints with the effect bitmap marked stale: the geometry or look changed.
  void Restyle();

 private:
  std::unique_ptr<TlxBrush> FillBrush;
  std::unique_ptr<TlxBrush> StrokeBrush;
  float Thickness = 1;
  TlxStrokeCap Cap = lxCapFlat;
  TlxStrokeJoin Join = lxJoinMiter;
  TlxStrokeDash Dash = lxDashSolid;
};
