#pragma once
// TlxTransform: a 2-D affine transform built from published parts (position, scale, rotation)
// and kept as a matrix that is rebuilt whenever a part changes.

#include <memory>

#include "runtime/persistent.h"
#include "scene/core/geometry.h"
#include "scene/core/position.h"

class TlxTransform : public TPersistent {
 public:
  TlxTransform();
  ~TlxTransform() override;
  TlxTransform(const TlxTransform&) = delete;
  TlxTransform& operator=(const TlxTransform&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxPosition* Position() const { return PositionPart.get(); }
  TlxPosition* Scale() const { return ScalePart.get(); }
  // Degrees.
  float RotateAngle() const { return Angle; }
  void SetRotateAngle(float Value);
  // A fraction of the owner's size; it does not enter the matrix.
  TlxPosition* RotateCenter() const { return RotateCenterPart.get(); }
  // Written into M13/M23 (not published).
  TlxPosition* Skew() const { return SkewPart.get(); }
  const TlxMatrix& Matrix() const { return CurrentMatrix; }

  void Assign(const TPersistent& Source) override;

  TNotifyEvent OnChange;

 private:
  void PartChanged(TObject* Sender);
  // Recomputes the matrix from the parts and notifies.
  void Rebuild();

  std::unique_ptr<TlxPosition> PositionPart;
  std::unique_ptr<TlxPosition> ScalePart;
  std::unique_ptr<TlxPosition> RotateCenterPart;
  std::unique_ptr<TlxPosition> SkewPart;
  float Angle = 0;
  TlxMatrix CurrentMatrix = IdentityMatrix;
  int HoldDepth = 0;
};
