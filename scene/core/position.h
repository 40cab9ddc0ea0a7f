#pragma once
// TlxPosition: a point as a published property ("Position.X"), streamed as the defined
// property "Point" when it differs from its default.

#include "runtime/persistent.h"
#include "scene/core/geometry.h"

class TlxPosition : public TPersistent {
 public:
  // Sets the default and the current value, without notification.
  explicit TlxPosition(TlxPoint DefaultValue = {});

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float X() const { return Value.X; }
  float Y() const { return Value.Y; }
  // Notify only when the coordinate changes.
  void SetX(float X);
  void SetY(float Y);
  const TlxPoint& Point() const { return Value; }
  // Always notifies, so that assigning a whole point is seen even when it is unchanged.
  void SetPoint(const TlxPoint& P);
  const TlxPoint& DefaultValue() const { return Default; }

  void Assign(const TPersistent& Source) override;
  void DefineProperties(TFiler& Filer) override;

  TNotifyEvent OnChange;

 private:
  TlxPoint Default;
  TlxPoint Value;
};
