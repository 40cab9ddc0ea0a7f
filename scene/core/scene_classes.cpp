/*
 * Registers the core scene classes by name so object streams can create them, then files the frame
 * class under the "Layout" category and the brush object under "Resources".
 */
#include "scene/core/scene_classes.h"

#include "runtime/class_registry.h"
#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/brush.h"
#include "scene/core/brush_object.h"
#include "scene/core/brush_references.h"
#include "scene/core/frame.h"
#include "scene/core/gradient.h"
#include "scene/core/object.h"
#include "scene/core/path_data.h"
#include "scene/core/position.h"
#include "scene/core/resources.h"
#include "scene/core/scene_host.h"
#include "scene/core/visual_object.h"

void RegisterCoreSceneClasses() {
  RegisterClasses(
      {&TlxBitmap::StaticClass(), &TlxPathData::StaticClass(), &TlxBrush::StaticClass(),
       &TlxBounds::StaticClass(), &TlxPosition::StaticClass(), &TlxGradient::StaticClass(),
       &TlxGradientPoints::StaticClass(), &TlxGradientPoint::StaticClass(),
       &TlxResources::StaticClass(), &TlxObject::StaticClass(), &TlxContent::StaticClass(),
       &TlxVisualObject::StaticClass(), &TlxCustomScene::StaticClass(), &TlxScene::StaticClass()});
  // RegisterClasses runs on every call; the category registration runs only on the first call, so
  // repeated calls add no second category entries.
  static bool categorised = false;
  if (categorised) return;
  categorised = true;
  RegisterSceneClasses("Layout", {&TlxFrame::StaticClass()});
  RegisterSceneClasses("Resources", {&TlxBrushObject::StaticClass()});
}
