#pragma once
// TlxPath: a vector path (an icon glyph, an arrow) drawn in its own size, fitted, stretched or
// tiled over the object.

#include <memory>

#include "scene/objects/shape.h"

class TlxPathData;

enum TlxPathWrap { lxPathOriginal, lxPathFit, lxPathStretch, lxPathTile };
template <>
const TEnumInfo& EnumTypeInfo<TlxPathWrap>();

class TlxPath : public TlxShape {
 public:
  explicit TlxPath(TComponent* Owner);
  ~TlxPath() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxPathData* Data() const { return PathData.get(); }
  TlxPathWrap WrapMode() const { return Wrap; }
  void SetWrapMode(TlxPathWrap Value);

  void Paint() override;

 private:
  void PaintInto(TlxCanvas& Canvas, const TlxRect& R, float Opacity);
  void PaintTiles(TlxCanvas& Canvas, const TlxRect& Shape, const TlxRect& Bounds, float Opacity);

  std::unique_ptr<TlxPathData> PathData;
  TlxPathWrap Wrap = lxPathStretch;
};
