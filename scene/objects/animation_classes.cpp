/*
 * Registers the key classes for streaming, and the animation classes with the scenes under the
 * Animations group; a static flag makes repeat calls return at once.
 */
#include "scene/objects/animation_classes.h"

#include "runtime/class_registry.h"
#include "scene/core/object.h"
#include "scene/objects/key_animations.h"
#include "scene/objects/path_animation.h"
#include "scene/objects/property_animations.h"

void RegisterAnimationClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Key classes go through RegisterClasses only and join no scene group.
  RegisterClasses(
      {&TlxKeys::StaticClass(), &TlxColorKey::StaticClass(), &TlxFloatKey::StaticClass()});
  RegisterSceneClasses("Animations",
                       {&TlxColorAnimation::StaticClass(), &TlxGradientAnimation::StaticClass(),
                        &TlxFloatAnimation::StaticClass(), &TlxRectAnimation::StaticClass(),
                        &TlxBitmapAnimation::StaticClass(), &TlxColorKeyAnimation::StaticClass(),
                        &TlxFloatKeyAnimation::StaticClass(), &TlxPathAnimation::StaticClass()});
}
