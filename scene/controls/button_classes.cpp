/*
 * Registers the classes with the scene class registry in two groups: the control base under
 * "Layout" and the concrete controls under "Controls".
 */
#include "scene/controls/button_classes.h"

#include "scene/controls/background.h"
#include "scene/controls/bitmap_button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/panel.h"
#include "scene/controls/tool_bar.h"

void RegisterButtonClasses() {
  // The flag is set before registering, so any later call returns at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Layout", {&TlxControl::StaticClass()});
  RegisterSceneClasses("Controls", {&TlxBackground::StaticClass(), &TlxPanel::StaticClass(),
                                    &TlxToolBar::StaticClass(), &TlxLabel::StaticClass(),
                                    &TlxValueLabel::StaticClass(), &TlxButton::StaticClass(),
                                    &TlxSpeedButton::StaticClass(), &TlxBitmapButton::StaticClass(),
                                    &TlxToolButton::StaticClass(), &TlxCheckBox::StaticClass()});
}
