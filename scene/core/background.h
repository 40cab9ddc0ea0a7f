#pragma once
// TlxBackground: the root of a window's scene; fills its rectangle with Fill.

#include <memory>

#include "scene/core/visual_object.h"

class TlxBrush;

class TlxBackground : public TlxVisualObject {
 public:
  explicit TlxBackground(TComponent* Owner);
  ~TlxBackground() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Nothing is painted while its style is lxBrushNone (the default).
  TlxBrush* Fill() const { return FillValue.get(); }

  void Paint() override;

 private:
  std::unique_ptr<TlxBrush> FillValue;
};
