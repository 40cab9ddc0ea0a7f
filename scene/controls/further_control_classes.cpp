#include "scene/controls/further_control_classes.h"

#include "runtime/class_registry.h"
#include "scene/controls/angle_button.h"
#include "scene/controls/expander.h"
#include "scene/controls/progress_bar.h"
#include "scene/controls/radio_button.h"

void RegisterFurtherControlClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSceneClasses("Controls", {&TlxRadioButton::StaticClass(), &TlxProgressBar::StaticClass(),
                                    &TlxAngleButton::StaticClass(), &TlxExpander::StaticClass()});
  // A part of the expander: streams create it, designers do not offer it.
  RegisterClass(TlxExpanderButton::StaticClass());
}
