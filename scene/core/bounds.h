#pragma once
// TlxBounds: a margin rectangle as a published property ("Margins.left"), streamed as the
// defined property "Rect" when it differs from its default.

#include "runtime/persistent.h"
#include "scene/core/geometry.h"

class TlxBounds : public TPersistent {
 public:
  // Sets the default and the current value, without notification.
  explicit TlxBounds(TlxRect DefaultValue = {});

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Left() const { return Value.Left; }
  float Top() const { return Value.Top; }
  float Right() const { return Value.Right; }
  float Bottom() const { return Value.Bottom; }
  // Each notifies only when its value changes.
  void SetLeft(float V);
  void SetTop(float V);
  void SetRight(float V);
  void SetBottom(float V);
  const TlxRect& Rect() const { return Value; }
  // Notifies once when any of the four values changes.
  void SetRect(const TlxRect& R);
  const TlxRect& DefaultValue() const { return Default; }

  // The current rectangle is empty (RectIsEmpty).
  bool empty() const;
  // All four values are exactly 0.
  bool marginEmpty() const;
  // R shrunk by the four margins.
  TlxRect MarginRect(const TlxRect& R) const;

  void Assign(const TPersistent& Source) override;
  void DefineProperties(TFiler& Filer) override;

  TNotifyEvent OnChange;

 private:
  void SetSide(float TlxRect::*Side, float V);

  TlxRect Default;
  TlxRect Value;
};
