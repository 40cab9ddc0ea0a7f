#pragma once
// TlxGradient: colour stops along a linear or radial gradient, and the colour at an offset.

#include <memory>
#include <string>

#include "runtime/collection.h"
#include "scene/core/color.h"
#include "scene/core/position.h"
#include "scene/core/transform.h"

enum TlxGradientStyle { lxLinearGradient, lxRadialGradient };
template <>
const TEnumInfo& EnumTypeInfo<TlxGradientStyle>();

// One colour stop. Edits fire nothing: they show when the owner next repaints.
class TlxGradientPoint : public TCollectionItem {
 public:
  explicit TlxGradientPoint(TCollection* Collection = nullptr);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The colour as "#AARRGGBB"; bad text reads as 0.
  std::string Color() const;
  void SetColor(const std::string& Text);
  float Offset() const { return PointOffset; }
  void SetOffset(float Value) { PointOffset = Value; }
  // The straight colour behind Color.
  TlxColor IntColor() const { return PointColor; }
  void SetIntColor(TlxColor Value) { PointColor = Value; }

  void Assign(const TPersistent& Source) override;

 private:
  TlxColor PointColor = 0;
  float PointOffset = 0;
};

class TlxGradientPoints : public TTypedCollection<TlxGradientPoint> {
 public:
  explicit TlxGradientPoints(TPersistent* Owner = nullptr) : TTypedCollection(Owner) {}

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

class TlxGradient : public TPersistent {
 public:
  // Black at offset 0 to white at offset 1, top to bottom.
  TlxGradient();
  ~TlxGradient() override;
  TlxGradient(const TlxGradient&) = delete;
  TlxGradient& operator=(const TlxGradient&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxGradientPoints* Points() const { return PointList.get(); }
  TlxGradientStyle Style() const { return GradientStyle; }
  void SetStyle(TlxGradientStyle Value);
  // Fractions of the painted rectangle; used by linear gradients.
  TlxPosition* StartPosition() const { return Start.get(); }
  TlxPosition* StopPosition() const { return Stop.get(); }
  // Maps the ellipse inscribed in the painted rectangle; used by radial gradients.
  TlxTransform* RadialTransform() const { return Radial.get(); }

  // The straight colour at Offset (clamped to 0..1); 0 with fewer than two points.
  TlxColor InterpolateColor(float Offset) const;

  void Assign(const TPersistent& Source) override;

  TNotifyEvent OnChange;

 private:
  bool IsLinear() const { return GradientStyle == lxLinearGradient; }
  bool IsRadial() const { return GradientStyle == lxRadialGradient; }
  void PartChanged(TObject* Sender);
  void Changed();

  std::unique_ptr<TlxGradientPoints> PointList;
  TlxGradientStyle GradientStyle = lxLinearGradient;
  std::unique_ptr<TlxPosition> Start;
  std::unique_ptr<TlxPosition> Stop;
  std::unique_ptr<TlxTransform> Radial;
  int HoldDepth = 0;
};
