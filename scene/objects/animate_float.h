#pragma once
// Animating a float property of an object to a new value with a throw-away animation: a
// float animation child of Object that starts from the property's current value and frees
// itself when it has finished.

#include <string>

#include "scene/objects/easing.h"

class TlxObject;

// Starts the animation and returns at once.
void AnimateFloatTo(TlxObject& Object, const std::string& PropertyName, float NewValue,
                    float Duration = 0.2f, TlxAnimationType Type = lxAnimationIn,
                    TlxInterpolationType Interpolation = lxInterpolationLinear);
// Starts the animation and handles events until it has finished.
void AnimateFloatToWait(TlxObject& Object, const std::string& PropertyName, float NewValue,
                        float Duration = 0.2f, TlxAnimationType Type = lxAnimationIn,
                        TlxInterpolationType Interpolation = lxInterpolationLinear);
