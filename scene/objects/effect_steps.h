#pragma once
// The value rules and pixel steps that the bitmap effects share.

#include "scene/core/color.h"
#include "scene/core/geometry.h"

class TlxBitmap;

// Shadows are moved no farther than this many units: far beyond any window, and near enough
// that the rectangles the scene repaints stay finite at any sensible scale.
inline constexpr float MaxEffectShift = 1e6f;

// Value clamped into [Low, High]; NaN counts as Low.
float KeptIn(float Value, float Low, float High);
// Stores Value in Field; false when Field held it already.
template <class T>
bool ChangeValue(T& Field, T Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}
// R grown by Margin on every side.
TlxRect GrownRect(const TlxRect& R, float Margin);
// The shift of Distance units in the direction of Degrees (0 to the right, 90 down), each
// coordinate kept within MaxEffectShift.
TlxPoint ShiftToward(float Degrees, float Distance);
// Round to whole pixels, ties to even; NaN gives 0, and values beyond any bitmap stop at ±2^30.
int RoundToPixels(double Value);

// The shade an object casts: Bitmap (the object rendered) becomes Color at Opacity wherever the
// object covered it, in proportion to its coverage; the shade is blurred by Radius and erased
// where the object itself, found (DX, DY) pixels further in the bitmap, will be painted over it.
void CastShade(TlxBitmap& Bitmap, TlxColor Color, float Opacity, int Radius, int DX, int DY);
