/*
 * Implements a layout that aligns its children as if it had its design size and then maps them to
 * its actual size through the children matrix. Realign and Loaded run the base class's work inside
 * AtDesignSize. That stores the design size for the call and restores the actual size afterwards,
 * even when an exception is thrown. While AligningAtDesignSize is set, ScaleChanged does nothing
 * and a nested Realign goes straight to the base.
 */
#include "scene/controls/scaled_layout.h"

#include <algorithm>

const TClassInfo& TlxScaledLayout::StaticClass() {
  using S = TlxScaledLayout;
  static const TClassInfo info = DescribeClass<S, TlxVisualObject>(
      "TlxScaledLayout", {
                             Published<&S::OriginalWidth, &S::SetOriginalWidth>("OriginalWidth"),
                             Published<&S::OriginalHeight, &S::SetOriginalHeight>("OriginalHeight"),
                         });
  return info;
}

TlxScaledLayout::TlxScaledLayout(TComponent* Owner)
    : TlxVisualObject(Owner), DesignSize{Width(), Height()} {}

void TlxScaledLayout::SetOriginalWidth(float Value) {
  // The design size divides the scale, so 0 or a negative value becomes 1.
  Value = std::max(Value, 1.0f);
  if (Value == DesignSize.X) return;
  DesignSize.X = Value;
  ScaleChanged();
  Realign();
}

void TlxScaledLayout::SetOriginalHeight(float Value) {
  Value = std::max(Value, 1.0f);
  if (Value == DesignSize.Y) return;
  DesignSize.Y = Value;
  ScaleChanged();
  Realign();
}

TlxMatrix TlxScaledLayout::GetChildrenMatrix() {
  // While the design size is stored, Width() and Height() report it, so the real size comes from
  // ActualSize. Example: actual 200 x 100 over design 400 x 400 gives scales 0.5 and 0.25.
  const TlxPoint size = AligningAtDesignSize ? ActualSize : TlxPoint{Width(), Height()};
  TlxMatrix m = IdentityMatrix;
  m.M11 = size.X / DesignSize.X;
  m.M22 = size.Y / DesignSize.Y;
  return m;
}

void TlxScaledLayout::SetWidth(float Value) {
  TlxVisualObject::SetWidth(Value);
  ScaleChanged();
}

void TlxScaledLayout::SetHeight(float Value) {
  TlxVisualObject::SetHeight(Value);
  ScaleChanged();
}

template <class F>
void TlxScaledLayout::AtDesignSize(F&& Fn) {
  ActualSize = {Width(), Height()};
  AligningAtDesignSize = true;
  StoreSize(DesignSize.X, DesignSize.Y);
  try {
    Fn();
  } catch (...) {
    StoreSize(ActualSize.X, ActualSize.Y);
    AligningAtDesignSize = false;
    throw;
  }
  StoreSize(ActualSize.X, ActualSize.Y);
  AligningAtDesignSize = false;
}

void TlxScaledLayout::Realign() {
  if (AligningAtDesignSize) return TlxVisualObject::Realign();
  // A parent that aligns this layout stores its new size and realigns it: the scale follows.
  ScaleChanged();
  // With RealigningFlag set, only the scale is refreshed.
  if (RealigningFlag) return;
  AtDesignSize([this] { TlxVisualObject::Realign(); });
  Repaint();
}

void TlxScaledLayout::Loaded() {
  // The last aligned size is the design size, which vaScale children are scaled from.
  AtDesignSize([this] { TlxVisualObject::Loaded(); });
  // The rotation centre is a fraction of the actual size.
  RebuildMatrix();
}

void TlxScaledLayout::ScaleChanged() {
  // The temporary design size does not move the matrix, which depends on the actual size.
  if (AligningAtDesignSize) return;
  InvalidateAbsoluteMatrix();
  InvalidateUpdateRect();
  Repaint();
}
