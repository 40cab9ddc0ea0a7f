/*
 * Registers the four colour control classes in the "Colors" group.
 */
#include "scene/controls/color_classes.h"

#include "scene/controls/color_box.h"
#include "scene/controls/color_picker.h"
#include "scene/controls/color_quad.h"
#include "scene/controls/gradient_edit.h"

void RegisterColorClasses() {
  // A function-local flag makes every call after the first return at once, so the classes are
  // registered a single time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Colors", {&TlxColorBox::StaticClass(), &TlxColorQuad::StaticClass(),
                                  &TlxColorPicker::StaticClass(), &TlxGradientEdit::StaticClass()});
}
