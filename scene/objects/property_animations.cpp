/*
 * Start-to-stop animations for float, colour, gradient, rectangle and bitmap properties. For
 * StartFromCurrent, the float, colour, gradient and rectangle animations copy the property's
 * present value into their start value in ReadCurrentValue. Each ProcessAnimation blends start and
 * stop by the normalized time and writes the result to the property. The gradient, rectangle and
 * bitmap animations own their start and stop objects. They reach the property's object through
 * TargetObject and return without writing when it is not of the expected type.
 */
#include "scene/objects/property_animations.h"

#include <algorithm>

#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/canvas.h"
#include "scene/core/geometry.h"
#include "scene/core/gradient.h"

// --- TlxFloatAnimation ---

const TClassInfo& TlxFloatAnimation::StaticClass() {
  using A = TlxFloatAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxFloatAnimation",
      {
          Published<&A::StartValue, &A::SetStartValue>("StartValue"),
          Published<&A::StopValue, &A::SetStopValue>("StopValue"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
      });
  return info;
}

TlxFloatAnimation::TlxFloatAnimation(TComponent* Owner) : TlxPropertyAnimation(Owner) {}

void TlxFloatAnimation::ReadCurrentValue() {
  // Fills the start value from the property, so the pass begins where the property stands.
  ReadTargetFloat(From);
}

void TlxFloatAnimation::ProcessAnimation() {
  // Blends over the whole pass, using the normalized time directly as the blend factor.
  WriteTargetFloat(InterpolateValue(From, To, NormalizedTime()));
}

// --- TlxColorAnimation ---

const TClassInfo& TlxColorAnimation::StaticClass() {
  using A = TlxColorAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxColorAnimation",
      {
          Published<&A::StartValue, &A::SetStartValue>("StartValue"),
          Published<&A::StopValue, &A::SetStopValue>("StopValue"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
      });
  return info;
}

TlxColorAnimation::TlxColorAnimation(TComponent* Owner) : TlxPropertyAnimation(Owner) {}

void TlxColorAnimation::ReadCurrentValue() {
  ReadTargetColor(From);
}

void TlxColorAnimation::ProcessAnimation() {
  // As with floats, the colour blend uses the whole pass's normalized time.
  WriteTargetColor(ColorInterpolate(From, To, NormalizedTime()));
}

// --- TlxGradientAnimation ---

const TClassInfo& TlxGradientAnimation::StaticClass() {
  using A = TlxGradientAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxGradientAnimation",
      {
          Published<&A::StartValue>("StartValue"),
          Published<&A::StopValue>("StopValue"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
      });
  return info;
}

TlxGradientAnimation::TlxGradientAnimation(TComponent* Owner)
    : TlxPropertyAnimation(Owner),
      From(std::make_unique<TlxGradient>()),
      To(std::make_unique<TlxGradient>()) {}

TlxGradientAnimation::~TlxGradientAnimation() = default;

void TlxGradientAnimation::ReadCurrentValue() {
  // Copies the whole gradient into the start gradient; a property that does not hold a gradient
  // leaves the start as it was.
  if (TlxGradient* target = TargetObject<TlxGradient>()) From->Assign(*target);
}

void TlxGradientAnimation::ProcessAnimation() {
  TlxGradient* target = TargetObject<TlxGradient>();
  if (!target) return;
  const TlxGradientPoints& from = *From->Points();
  const TlxGradientPoints& to = *To->Points();
  TlxGradientPoints& points = *target->Points();
  // Only point indexes present in all three gradients are blended, and extra points keep their
  // colours. With 3 target points, 2 start points and 4 stop points, points 0 and 1 are blended.
  const int count = std::min({points.Count(), from.Count(), to.Count()});
  const float t = NormalizedTime();
  for (int i = 0; i < count; ++i)
    points[i]->SetIntColor(ColorInterpolate(from[i]->IntColor(), to[i]->IntColor(), t));
  // Point edits notify nobody; the gradient's owner repaints on its change event.
  target->OnChange(target);
}

// --- TlxRectAnimation ---

const TClassInfo& TlxRectAnimation::StaticClass() {
  using A = TlxRectAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxRectAnimation",
      {
          Published<&A::StartValue>("StartValue"),
          Published<&A::StopValue>("StopValue"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
      });
  return info;
}

TlxRectAnimation::TlxRectAnimation(TComponent* Owner)
    : TlxPropertyAnimation(Owner),
      From(std::make_unique<TlxBounds>()),
      To(std::make_unique<TlxBounds>()),
      Current(std::make_unique<TlxBounds>()) {}

TlxRectAnimation::~TlxRectAnimation() = default;

void TlxRectAnimation::ReadCurrentValue() {
  // The start rectangle is copied from the target's bounds; a target of another type leaves it
  // unchanged.
  if (TlxBounds* target = TargetObject<TlxBounds>()) From->Assign(*target);
}

void TlxRectAnimation::ProcessAnimation() {
  TlxBounds* target = TargetObject<TlxBounds>();
  if (!target) return;
  const TlxRect& from = From->Rect();
  const TlxRect& to = To->Rect();
  const float t = NormalizedTime();
  // Each side is blended on its own into the scratch Current bounds. The target then takes all
  // four sides from one Assign.
  Current->SetRect({InterpolateValue(from.Left, to.Left, t), InterpolateValue(from.Top, to.Top, t),
                    InterpolateValue(from.Right, to.Right, t),
                    InterpolateValue(from.Bottom, to.Bottom, t)});
  target->Assign(*Current);
}

// --- TlxBitmapAnimation ---

const TClassInfo& TlxBitmapAnimation::StaticClass() {
  using A = TlxBitmapAnimation;
  // No StartFromCurrent is published and ReadCurrentValue is not overridden, so the start picture
  // comes only from StartValue.
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxBitmapAnimation", {
                                Published<&A::StartValue>("StartValue"),
                                Published<&A::StopValue>("StopValue"),
                                Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
                            });
  return info;
}

TlxBitmapAnimation::TlxBitmapAnimation(TComponent* Owner)
    : TlxPropertyAnimation(Owner),
      From(std::make_unique<TlxBitmap>(1, 1)),
      To(std::make_unique<TlxBitmap>(1, 1)),
      Current(std::make_unique<TlxBitmap>(1, 1)) {}

TlxBitmapAnimation::~TlxBitmapAnimation() = default;

void TlxBitmapAnimation::ProcessAnimation() {
  ResolveTarget();
  TlxBitmap* target = TargetObject<TlxBitmap>();
  if (!target) return;
  // Each step starts again from the start picture, so the stop picture's opacity does not build up
  // over steps.
  Current->Assign(*From);
  // A stream can leave either picture without pixels; then there is nothing to draw over.
  if (Current->Width() > 0 && To->Width() > 0) {
    // Cross-fade: the stop picture goes over the start picture with opacity equal to the time, so
    // 0.3 gives 30%. Times outside 0..1 are held at the ends.
    const float opacity = std::clamp(NormalizedTime(), 0.0f, 1.0f);
    const TlxRect source{0, 0, float(To->Width()), float(To->Height())};
    const TlxRect whole{0, 0, float(Current->Width()), float(Current->Height())};
    // The stop picture is scaled onto the whole working bitmap, so the two pictures need not share
    // a size.
    Current->Canvas()->DrawBitmap(*To, source, whole, opacity, false);
  }
  // The blended result is copied into the target; Current is kept as scratch space for the next
  // step.
  target->Assign(*Current);
}
