#pragma once
// TlxPathAnimation: moves its parent along a path, relative to where the parent stood when
// the animation started, optionally turning it to face along the path.

#include <memory>
#include <vector>

#include "scene/objects/animation.h"
#include "scene/objects/spline.h"

class TlxPathData;
class TlxVisualObject;

class TlxPathAnimation : public TlxAnimation {
 public:
  explicit TlxPathAnimation(TComponent* Owner);
  ~TlxPathAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The way, in the parent's coordinates relative to its start position.
  TlxPathData* Path() const { return PathValue.get(); }
  // Turn the parent (RotateAngle) along the direction of the path.
  bool Rotate() const { return RotateValue; }
  void SetRotate(bool Value) { RotateValue = Value; }

  // Takes the parent's position as the origin and the path as it is now, then starts.
  void Start() override;
  // Places the parent on the spline through the path's points at the progress.
  void ProcessAnimation() override;

 protected:
  void TargetGone() override;

 private:
  void BuildPoints();
  void TurnAlong(const TlxPoint& From, const TlxPoint& To);

  std::unique_ptr<TlxPathData> PathValue;
  bool RotateValue = false;
  std::vector<TlxPoint> Points;
  TlxSpline Spline{{}};
  TlxVisualObject* Animated = nullptr;
  TlxPoint Origin;
};
