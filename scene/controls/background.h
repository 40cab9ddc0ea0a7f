#pragma once
// TlxBackground: the styled root of a window. With a Fill of its own (or on a transparent
// host) it paints that fill and keeps its style out of sight; otherwise its style is its look.

#include <memory>

#include "scene/controls/control.h"

class TlxBrush;

class TlxBackground : public TlxControl {
 public:
  explicit TlxBackground(TComponent* Owner);
  ~TlxBackground() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Nothing is painted while its style is lxBrushNone (the default).
  TlxBrush* Fill() const { return FillValue.get(); }

  void Paint() override;

 protected:
  bool PaintsChild(const TlxVisualObject& Child) const override;

 private:
  // A fill of its own, or the root of a transparent host, hides the style.
  bool HidesStyle() const;

  std::unique_ptr<TlxBrush> FillValue;
};
