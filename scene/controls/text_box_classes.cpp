/*
 * Registers the four text and number box classes, plain and heads-up, under "Controls"; a static
 * flag makes later calls return at once.
 */
#include "scene/controls/text_box_classes.h"

#include "scene/controls/number_box.h"
#include "scene/controls/text_box.h"

void RegisterTextBoxClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Controls",
                       {&TlxTextBox::StaticClass(), &TlxNumberBox::StaticClass(),
                        &TlxHudTextBox::StaticClass(), &TlxHudNumberBox::StaticClass()});
}
