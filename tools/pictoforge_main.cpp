#include <cstdio>
#include <string_view>

#include "app/batch_command.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/button_classes.h"
#include "scene/core/scene_classes.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::printf("Pictoforge %s\n", PF_VERSION);
    return 0;
  }
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterButtonClasses();
  if (argc > 1) return RunBatchCommand(argc - 1, argv + 1);
  // The window arrives with the main window work; until then, say what the program can do.
  std::printf("Pictoforge %s\n\n", PF_VERSION);
  std::fflush(stdout);
  const char* const help[] = {"--help"};
  return RunBatchCommand(1, help);
}
