/*
 * Registers the six effect classes under the "Effects" group, at most once.
 */
#include "scene/objects/effect_classes.h"

#include "scene/core/object.h"
#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

void RegisterEffectClasses() {
  // The flag makes every call after the first return without registering again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Effects",
                       {&TlxShadowEffect::StaticClass(), &TlxBlurEffect::StaticClass(),
                        &TlxGlowEffect::StaticClass(), &TlxInnerGlowEffect::StaticClass(),
                        &TlxBevelEffect::StaticClass(), &TlxReflectionEffect::StaticClass()});
}
