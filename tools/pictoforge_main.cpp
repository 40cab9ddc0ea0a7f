// pictoforge: the icon studio's window, or with a command, its batch mode.
//   pictoforge [PICTURE]       opens the window (with PICTURE as the first picture)
//   pictoforge COMMAND ...     runs a batch command (pictoforge --help lists them)

#include <cstdio>
#include <string_view>

#include "app/commands/batch_command.h"
#include "app/commands/signal_exit.h"
#include "app/window/studio.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/scene_classes.h"

namespace {

// Commands are words; anything with a dot or a slash in it names a picture to open.
bool NamesPicture(std::string_view Argument) {
  return !Argument.starts_with("-") && Argument.find_first_of("./") != std::string_view::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::printf("Pictoforge %s\n", PF_VERSION);
    return 0;
  }
  const bool batch = argc > 1 && !NamesPicture(argv[1]);
  // Before anything can start a thread.
  if (batch) RemoveTemporariesOnSignals();
  InstallCairoCanvas();
  if (batch) {
    RegisterCoreSceneClasses();
    return RunBatchCommand(argc - 1, argv + 1);
  }
  const int status = RunStudio(argc > 1 ? argv[1] : nullptr);
  if (status != 0 && argc == 1) {
    // No display: show what works without one.
    const char* const help[] = {"--help"};
    RunBatchCommand(1, help);
  }
  return status;
}
