#include "app/commands/batch_command.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/check_command.h"
#include "app/commands/command_line.h"
#include "app/commands/convert_command.h"
#include "app/commands/folder_icon_command.h"
#include "app/commands/styles_command.h"
#include "runtime/exceptions.h"

namespace {

// A command of the batch mode: its name, what it does, its help text.
struct TBatchCommand {
  std::string_view Name;
  int (*Run)(std::span<const std::string_view> Arguments);
  const char* const* Help;
};

constexpr TBatchCommand Commands[] = {
    {"convert", RunConvertCommand, &ConvertCommandHelp},
    {"check", RunCheckCommand, &CheckCommandHelp},
    {"folder-icon", RunFolderIconCommand, &FolderIconCommandHelp},
    {"styles", RunStylesCommand, &StylesCommandHelp},
};

void PrintUsage(std::FILE* Out) {
  std::fputs("Usage:\n", Out);
  for (const TBatchCommand& command : Commands)
    std::fputs(*command.Help, Out);
  std::fputs(
      "  pictoforge --help      this text\n"
      "  pictoforge --version   the program's version\n"
      "\n"
      "INPUT may be a BMP, JPEG, PNG, TIFF, GIF or ICO picture. Errors are reported on\n"
      "standard error, one line each; the exit status is 0 on success, and 1 when something\n"
      "failed, a checked icon has problems or the command line cannot be understood.\n",
      Out);
}

}  // namespace

int RunBatchCommand(int ArgumentCount, const char* const* Arguments) {
  const std::vector<std::string_view> args(Arguments, Arguments + ArgumentCount);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintUsage(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                    [&](const TBatchCommand& C) { return C.Name == args[0]; });
  try {
    if (command == std::end(Commands))
      throw TCommandError{"unknown command '" + std::string(args[0]) + "' (see --help)"};
    return command->Run(std::span(args).subspan(1));
  } catch (const TCommandError& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.Message.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.what());
  }
  return 1;
}
