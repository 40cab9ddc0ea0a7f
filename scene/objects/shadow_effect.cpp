/*
 * Publishes a drop shadow's five stream properties, filters each setter's input and refreshes the
 * parent only when ChangeValue reports a change, then answers the effect pipeline. EffectRect
 * grows the object's rectangle by the softness margin and shifts it toward Direction. EffectOffset
 * places the object that same margin inside the effect bitmap. ProcessBitmap casts the shade, with
 * its shift scaled to device pixels.
 */
#include "scene/objects/shadow_effect.h"

#include <cmath>

#include "scene/objects/effect_steps.h"

const TClassInfo& TlxShadowEffect::StaticClass() {
  using S = TlxShadowEffect;
  static const TClassInfo info = DescribeClass<S, TlxEffect>(
      "TlxShadowEffect", {
                             Published<&S::Distance, &S::SetDistance>("Distance"),
                             Published<&S::Softness, &S::SetSoftness>("Softness"),
                             Published<&S::ShadowColor, &S::SetShadowColor>("ShadowColor"),
                             Published<&S::Opacity, &S::SetOpacity>("Opacity"),
                             Published<&S::Direction, &S::SetDirection>("Direction"),
                         });
  return info;
}

TlxShadowEffect::TlxShadowEffect(TComponent* Owner) : TlxEffect(Owner) {}

void TlxShadowEffect::SetDistance(float Value) {
  // The finiteness test comes first, so a NaN or infinite value is dropped before ChangeValue can
  // store it.
  if (std::isfinite(Value) && ChangeValue(DistanceValue, Value)) RefreshParent();
}

void TlxShadowEffect::SetSoftness(float Value) {
  if (ChangeValue(SoftnessValue, KeptIn(Value, 0, 3))) RefreshParent();
}

void TlxShadowEffect::SetShadowColor(const std::string& Value) {
  if (ChangeValue(ColorValue, ColorFromText(Value))) RefreshParent();
}

void TlxShadowEffect::SetOpacity(float Value) {
  if (ChangeValue(OpacityValue, KeptIn(Value, 0, 1))) RefreshParent();
}

void TlxShadowEffect::SetDirection(float Value) {
  if (std::isfinite(Value) && ChangeValue(DirectionValue, Value)) RefreshParent();
}

float TlxShadowEffect::Margin() const {
  // The default softness of 0.3 gives a 6-unit margin; the largest, 3, gives 60.
  return std::trunc(20 * SoftnessValue);
}

TlxRect TlxShadowEffect::EffectRect(const TlxRect& R) {
  TlxRect r = GrownRect(R, Margin());
  const TlxPoint shift = ShiftToward(DirectionValue, DistanceValue);
  RectOffset(r, shift.X, shift.Y);
  return r;
}

TlxPoint TlxShadowEffect::EffectOffset() {
  return {Margin(), Margin()};
}

void TlxShadowEffect::ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float Scale) {
  // The object is painted over the shadow, shifted against it by the shadow's own distance.
  const TlxPoint shift = ShiftToward(DirectionValue, DistanceValue);
  // The spread is 10·softness + 5, cut to a whole number: 0.3 gives 8 and 3 gives 35. The shift is
  // multiplied by Scale before rounding, so a fraction of a unit still counts at high scales.
  CastShade(Bitmap, ColorValue, OpacityValue, int(std::trunc(10 * SoftnessValue + 5)),
            RoundToPixels(double{shift.X} * Scale), RoundToPixels(double{shift.Y} * Scale));
}
