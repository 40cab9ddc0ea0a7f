/*
 * Adds the form, timer, dialog and menu classes to the class registry so stream readers can create
 * them by name; a repeated call adds nothing.
 */
#include "platform/platform_classes.h"

#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/timer.h"
#include "runtime/class_registry.h"

void RegisterPlatformClasses() {
  RegisterClasses({&TForm::StaticClass(), &TTimer::StaticClass(), &TOpenDialog::StaticClass(),
                   &TSaveDialog::StaticClass(), &TSelectDirectoryDialog::StaticClass(),
                   &TPopupMenu::StaticClass(), &TMenuItem::StaticClass()});
}
