/*
 * Keeps a matrix in step with the transform's parts. Each part's OnChange goes to PartChanged,
 * which rebuilds unless a hold is active. Assign raises HoldDepth through a change hold while it
 * copies the four parts and the angle, so the parts' notifications do not rebuild. It then
 * rebuilds and notifies once.
 */
#include "scene/core/transform.h"

#include "scene/core/change_hold.h"

const TClassInfo& TlxTransform::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxTransform, TPersistent>(
      "TlxTransform",
      {
          Published<&TlxTransform::Position>("Position"),
          Published<&TlxTransform::Scale>("Scale"),
          Published<&TlxTransform::RotateAngle, &TlxTransform::SetRotateAngle>("RotateAngle"),
          Published<&TlxTransform::RotateCenter>("RotateCenter"),
      });
  return info;
}

TlxTransform::TlxTransform()
    : PositionPart(std::make_unique<TlxPosition>(TlxPoint{0, 0})),
      ScalePart(std::make_unique<TlxPosition>(TlxPoint{1, 1})),
      RotateCenterPart(std::make_unique<TlxPosition>(TlxPoint{0.5f, 0.5f})),
      SkewPart(std::make_unique<TlxPosition>(TlxPoint{0, 0})) {
  for (TlxPosition* part : {Position(), Scale(), RotateCenter(), Skew()})
    part->OnChange = TNotifyEvent(this, &TlxTransform::PartChanged);
  Rebuild();
}

TlxTransform::~TlxTransform() = default;

void TlxTransform::SetRotateAngle(float Value) {
  // Setting the same angle rebuilds nothing and sends no notification.
  if (Value == Angle) return;
  Angle = Value;
  Rebuild();
}

void TlxTransform::PartChanged(TObject*) {
  if (HoldDepth == 0) Rebuild();
}

void TlxTransform::Rebuild() {
  // Example: Position (10, 20), Scale (2, 2) and angle 0 give M11 = M22 = 2, M31 = 10 and M32 =
  // 20. Skew is written into M13 and M23.
  TlxMatrix m = IdentityMatrix;
  m.M31 = PositionPart->X();
  m.M32 = PositionPart->Y();
  m.M13 = SkewPart->X();
  m.M23 = SkewPart->Y();
  m.M11 = ScalePart->X();
  m.M22 = ScalePart->Y();
  // Row vectors: the rotation on the left is applied first, about the origin.
  if (Angle != 0) m = MatrixMultiply(MatrixRotation(DegToRad(Angle)), m);
  CurrentMatrix = m;
  OnChange(this);
}

void TlxTransform::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxTransform*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  {
    lx::detail::TChangeHold hold(HoldDepth);
    PositionPart->Assign(*source->PositionPart);
    ScalePart->Assign(*source->ScalePart);
    SkewPart->Assign(*source->SkewPart);
    RotateCenterPart->Assign(*source->RotateCenterPart);
    Angle = source->Angle;
  }
  Rebuild();
}
