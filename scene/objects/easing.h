#pragma once
// The time curves of animations: eleven classic easing equations, each in three variants.

#include "runtime/type_info.h"

// Which end of the curve eases: the start (In), the end (Out) or both (InOut).
enum TlxAnimationType { lxAnimationIn, lxAnimationOut, lxAnimationInOut };
template <>
const TEnumInfo& EnumTypeInfo<TlxAnimationType>();

enum TlxInterpolationType {
  lxInterpolationLinear,
  lxInterpolationQuadratic,
  lxInterpolationCubic,
  lxInterpolationQuartic,
  lxInterpolationQuintic,
  lxInterpolationSinusoidal,
  lxInterpolationExponential,
  lxInterpolationCircular,
  lxInterpolationElastic,
  lxInterpolationBack,
  lxInterpolationBounce
};
template <>
const TEnumInfo& EnumTypeInfo<TlxInterpolationType>();

// The eased progress after Time of Duration seconds: 0 at the start, 1 at the end, and in
// between the curve's value, which Elastic and Back carry beyond 0 and 1. 0 when Duration
// is not positive.
float Ease(TlxInterpolationType Interpolation, TlxAnimationType Type, float Time, float Duration);
