#include "scene/objects/path_animation.h"

#include <cmath>

#include "scene/core/path_data.h"
#include "scene/core/position.h"
#include "scene/core/visual_object.h"

namespace {

// The canvas' flattening tolerance: fine enough that the spline through the points keeps
// the path's shape.
constexpr float PathFlatness = 0.25f;

bool IsFinite(const TlxPoint& P) {
  return std::isfinite(P.X) && std::isfinite(P.Y);
}

}  // namespace

const TClassInfo& TlxPathAnimation::StaticClass() {
  using A = TlxPathAnimation;
  static const TClassInfo info = DescribeClass<A, TlxAnimation>(
      "TlxPathAnimation", {
                              Published<&A::Path>("Path"),
                              Published<&A::Rotate, &A::SetRotate>("Rotate").DefaultValue(false),
                          });
  return info;
}

TlxPathAnimation::TlxPathAnimation(TComponent* Owner)
    : TlxAnimation(Owner), PathValue(std::make_unique<TlxPathData>()) {}

TlxPathAnimation::~TlxPathAnimation() = default;

void TlxPathAnimation::Start() {
  // Origin and points come first, so that the start of the pass already follows the path.
  TlxObject* parent = Parent();
  Animated = parent && parent->IsVisual() ? static_cast<TlxVisualObject*>(parent) : nullptr;
  WatchTarget(Animated);
  if (Animated) Origin = Animated->Position()->Point();
  BuildPoints();
  TlxAnimation::Start();
}

void TlxPathAnimation::ProcessAnimation() {
  if (Points.empty() || !Animated) return;
  const float t = NormalizedTime();
  // The last point at the end of the pass: abscissa n − 1 for n points.
  const TlxPoint offset = Spline.Evaluate(t * static_cast<float>(Points.size() - 1));
  const TlxPoint before = Animated->Position()->Point();
  const TlxPoint after{Origin.X + offset.X, Origin.Y + offset.Y};
  Animated->Position()->SetPoint(after);
  if (RotateValue && t > 0 && t < 1 && after != before) TurnAlong(before, after);
}

void TlxPathAnimation::TargetGone() {
  Animated = nullptr;
}

void TlxPathAnimation::BuildPoints() {
  TlxPolygon polygon;
  PathValue->FlattenToPolygon(polygon, PathFlatness);
  Points.clear();
  for (const TlxPoint& p : polygon) {
    // The way goes on from where a closed subpath ended.
    if (p == PolygonCloseMarker) {
      if (!Points.empty()) Points.push_back(Points.back());
    } else if (IsFinite(p)) {
      Points.push_back(p);
    }
  }
  Spline = TlxSpline(Points);
}

void TlxPathAnimation::TurnAlong(const TlxPoint& From, const TlxPoint& To) {
  const TlxVector move = VectorSubtract(VectorFromPoint(To), VectorFromPoint(From));
  // Played backwards the object keeps facing the way forward along the path.
  const float angle = VectorAngle(move, MakeVector(1, 0, 1));
  Animated->SetRotateAngle(Inverse() ? angle + 180 : angle);
}
