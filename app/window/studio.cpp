/*
 * Starts the studio. It installs the window platform and exits with 1 and a message unless the gtk
 * backend is installed. Then it registers the layout classes and runs the main window until it
 * closes.
 */
#include "app/window/studio.h"

#include <cstdio>
#include <string>

#include "app/window/main_form.h"
#include "app/window/window_platform.h"
#include "platform/application.h"
#include "platform/backend.h"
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
  std::string problem;
  // An empty problem text means no display was found.
  if (InstallWindowPlatform(problem).Name() != "gtk") {
    std::fprintf(stderr,
                 "pictoforge: %s; see pictoforge --help for the commands that work without a "
                 "window\n",
                 problem.empty() ? "no display to open the window on" : problem.c_str());
    return 1;
  }
  RegisterStudioClasses();
  Application().SetTitle("Pictoforge");
  // A null picture becomes an empty name, which makes the window load its default start picture.
  Application().CreateForm<TfrmMain>(Picture ? Picture : "");
  Application().Run();
  FreeApplication();
  return 0;
}
