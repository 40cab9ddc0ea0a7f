/*
 * Registers the scene object classes by calling the shape, animation and effect registrations in
 * turn.
 */
#include "scene/objects/object_classes.h"

#include "scene/objects/animation_classes.h"
#include "scene/objects/effect_classes.h"
#include "scene/objects/shape_classes.h"

void RegisterObjectClasses() {
  RegisterShapeClasses();
  RegisterAnimationClasses();
  RegisterEffectClasses();
}
