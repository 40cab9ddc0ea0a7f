#pragma once
// TlxScaledLayout: lays its children out at a design size (OriginalWidth x OriginalHeight)
// and draws them scaled to its actual size, so a whole arrangement grows and shrinks as one.

#include "scene/core/visual_object.h"

class TlxScaledLayout : public TlxVisualObject {
 public:
  explicit TlxScaledLayout(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The design size; values below 1 are stored as 1.
  float OriginalWidth() const { return DesignSize.X; }
  void SetOriginalWidth(float Value);
  float OriginalHeight() const { return DesignSize.Y; }
  void SetOriginalHeight(float Value);

  // The scale from the design size to the actual size.
  TlxMatrix GetChildrenMatrix() override;
  void SetWidth(float Value) override;
  void SetHeight(float Value) override;
  // Aligns the children inside the design size.
  void Realign() override;
  void Loaded() override;

 private:
  void ScaleChanged();
  // Runs Fn while the object has its design size, as the alignment sees it.
  template <class F>
  void AtDesignSize(F&& Fn);

  TlxPoint DesignSize;
  // The actual size while the children are aligned inside the design size.
  TlxPoint ActualSize;
  bool AligningAtDesignSize = false;
};
