#include "scene/objects/animation_classes.h"

#include "scene/core/object.h"
#include "scene/objects/property_animations.h"

void RegisterAnimationClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Animations",
                       {&TlxColorAnimation::StaticClass(), &TlxGradientAnimation::StaticClass(),
                        &TlxFloatAnimation::StaticClass(), &TlxRectAnimation::StaticClass(),
                        &TlxBitmapAnimation::StaticClass()});
}
