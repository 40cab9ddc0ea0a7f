/*
 * Registers ten shape and image classes under the group "Shapes" and the two selection classes
 * under "Design", for the stream readers and designers.
 */
#include "scene/objects/shape_classes.h"

#include "scene/core/object.h"
#include "scene/objects/blur_rectangle.h"
#include "scene/objects/ellipse.h"
#include "scene/objects/image.h"
#include "scene/objects/line.h"
#include "scene/objects/path_shape.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/selection.h"
#include "scene/objects/text.h"

void RegisterShapeClasses() {
  // The function-local flag turns every call after the first into a no-op, so more than one caller
  // may ask for registration.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Shapes", {&TlxLine::StaticClass(), &TlxRectangle::StaticClass(),
                                  &TlxBlurRectangle::StaticClass(), &TlxRoundRect::StaticClass(),
                                  &TlxBlurRoundRect::StaticClass(), &TlxEllipse::StaticClass(),
                                  &TlxText::StaticClass(), &TlxPath::StaticClass(),
                                  &TlxImage::StaticClass(), &TlxPaintBox::StaticClass()});
  RegisterSceneClasses("Design", {&TlxSelection::StaticClass(), &TlxSelectionPoint::StaticClass()});
}
