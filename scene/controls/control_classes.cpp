/*
 * Registers all class groups of the scene library in one call: the scene objects first, then the
 * control groups, and last the default style, which is offered as a named resource.
 */
#include "scene/controls/control_classes.h"

#include "scene/controls/button_classes.h"
#include "scene/controls/color_classes.h"
#include "scene/controls/default_style.h"
#include "scene/controls/further_control_classes.h"
#include "scene/controls/layout_classes.h"
#include "scene/controls/list_box_classes.h"
#include "scene/controls/text_box_classes.h"
#include "scene/objects/object_classes.h"

void RegisterControlClasses() {
  RegisterObjectClasses();
  RegisterButtonClasses();
  RegisterLayoutClasses();
  RegisterListBoxClasses();
  RegisterTextBoxClasses();
  RegisterFurtherControlClasses();
  RegisterColorClasses();
  RegisterDefaultStyle();
}
