/*
 * Starts the graphical studio on the GTK desktop platform. It registers the scene, control,
 * platform and main-form classes, then runs the main form on the optional picture until the
 * application ends.
 */
#include "app/studio.h"

#include <cstdio>

#include "app/main_form.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/gtk/desktop_platform.h"
#include "platform/platform_classes.h"
#include "scene/controls/control_classes.h"
#include "scene/core/scene_classes.h"

void RegisterStudioClasses() {
  RegisterCoreSceneClasses();
  RegisterControlClasses();
  RegisterPlatformClasses();
  RegisterMainFormClasses();
}

int RunStudio(const char* Picture) {
  // Any other platform means no window can be opened, so the run ends with status 1.
  if (InstallDesktopPlatform().Name() != "gtk") {
    std::fputs(
        "pictoforge: no display to open the window on; see pictoforge --help for the "
        "commands that work without one\n",
        stderr);
    return 1;
  }
  RegisterStudioClasses();
  Application().SetTitle("Pictoforge");
  Application().CreateForm<TfrmMain>(Picture ? Picture : "");
  Application().Run();
  FreeApplication();
  return 0;
}
