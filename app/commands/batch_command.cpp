/*
 * Dispatches the batch mode's commands from one table of name, runner and help text.
 * RunBatchCommand looks up the first word and answers help requests from that same table.
 * Otherwise it hands the remaining words to the command's runner. A TCommandError or Exception
 * ends as one "pictoforge:" line on standard error and exit status 1.
 */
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
#include "app/commands/extract_command.h"
#include "app/commands/folder_icon_command.h"
#include "app/commands/styles_command.h"
#include "app/commands/thumbnail_command.h"
#include "runtime/exceptions.h"

namespace {

// A command of the batch mode: its name, what it does, its help text.
struct TBatchCommand {
  std::string_view Name;
  int (*Run)(std::span<const std::string_view> Arguments);
  // The address of each command's help variable, read through when printing. A constexpr table can
  // take that address, but cannot read the value of a pointer defined elsewhere.
  const char* const* Help;
};

// The table's order is the order of the full usage text and of the names offered as suggestions.
constexpr TBatchCommand Commands[] = {
    {"convert", RunConvertCommand, &ConvertCommandHelp},
    {"check", RunCheckCommand, &CheckCommandHelp},
    {"extract", RunExtractCommand, &ExtractCommandHelp},
    {"folder-icon", RunFolderIconCommand, &FolderIconCommandHelp},
    {"styles", RunStylesCommand, &StylesCommandHelp},
    {"thumbnail", RunThumbnailCommand, &ThumbnailCommandHelp},
};

// Printed after every usage text, whether full or for one command.
constexpr const char* CommonHelp =
    "\n"
    "INPUT may be a BMP, JPEG, PNG, TIFF, GIF or ICO picture. Errors are reported on\n"
    "standard error, one line each; the exit status is 0 on success, and 1 when something\n"
    "failed, a checked icon has problems or the command line cannot be understood.\n";

// Help for every command, or with Command for that one.
void PrintUsage(std::FILE* Out, const TBatchCommand* Command = nullptr) {
  std::fputs("Usage:\n", Out);
  if (Command) {
    std::fputs(*Command->Help, Out);
  } else {
    std::fputs(
        "  pictoforge [PICTURE]\n"
        "      Opens the icon studio's window, with PICTURE as its first picture.\n",
        Out);
    for (const TBatchCommand& command : Commands)
      std::fputs(*command.Help, Out);
    std::fputs(
        "  pictoforge help [COMMAND], pictoforge COMMAND --help, pictoforge --help\n"
        "                         this text, or the part about COMMAND\n"
        "  pictoforge --version   the program's version\n",
        Out);
  }
  std::fputs(CommonHelp, Out);
}

const TBatchCommand* FindCommand(std::string_view Name) {
  const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                    [&](const TBatchCommand& C) { return C.Name == Name; });
  // Points into the static table, so it stays valid; null when no name matches.
  return command == std::end(Commands) ? nullptr : &*command;
}

TCommandError UnknownCommand(std::string_view Word) {
  std::vector<std::string_view> names;
  // A word starting with "-" is compared only with the two global options, not with command names.
  if (Word.starts_with("-")) {
    names = {"--help", "--version"};
    return {"unknown option '" + std::string(Word) + "'" + DidYouMean(Word, names)};
  }
  for (const TBatchCommand& command : Commands)
    names.push_back(command.Name);
  // "help" is handled before any table lookup, so it is added to the candidates by hand.
  names.push_back("help");
  return {"unknown command '" + std::string(Word) + "'" + DidYouMean(Word, names)};
}

// Whether the command's arguments ask for its help (before any "--", after which every word
// is plain).
bool AsksForHelp(std::span<const std::string_view> Arguments) {
  for (const std::string_view word : Arguments) {
    // "convert -- --help" passes "--help" on to the command as a plain word.
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

}  // namespace

int RunBatchCommand(int ArgumentCount, const char* const* Arguments) {
  const std::vector<std::string_view> args(Arguments, Arguments + ArgumentCount);
  try {
    // Nothing to run: the full usage goes to stderr with status 1.
    if (args.empty()) {
      PrintUsage(stderr);
      return 1;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
      // "help convert" prints the convert part alone; "help frob" throws unknown command instead.
      const TBatchCommand* command = args.size() > 1 ? FindCommand(args[1]) : nullptr;
      if (args.size() > 1 && !command) throw UnknownCommand(args[1]);
      PrintUsage(stdout, command);
      return 0;
    }
    const TBatchCommand* command = FindCommand(args[0]);
    if (!command) throw UnknownCommand(args[0]);
    const auto rest = std::span(args).subspan(1);
    // Checked before Run, so "convert a.png --help" only prints help and converts nothing.
    if (AsksForHelp(rest)) {
      PrintUsage(stdout, command);
      return 0;
    }
    return command->Run(rest);
  } catch (const TCommandError& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.Message.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.what());
  }
  return 1;
}
