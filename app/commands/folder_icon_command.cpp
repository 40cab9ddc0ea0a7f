/*
 * Runs the folder-icon command: it reads the flags and the words after the command, makes sure
 * every FOLDER exists, renders INPUT once to a 256-pixel square and builds the icon images from
 * it. The same image set is then handed to AssignFolderIcon for each folder in turn. Notes that
 * come back are printed to standard error, and the metadata note is printed only once. Library
 * exceptions are rethrown as TCommandError so that they reach the user in the same way as usage
 * errors.
 */
#include "app/commands/folder_icon_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/commands/batch_picture.h"
#include "app/commands/command_line.h"
#include "app/folders/folder_icon.h"
#include "app/styles/icon_render.h"
#include "runtime/exceptions.h"
#include "scene/core/bitmap.h"

const char* const FolderIconCommandHelp =
    "  pictoforge folder-icon INPUT FOLDER... [--windows-only | --linux-only]\n"
    "      Gives each FOLDER the icon. For Windows: a hidden folder.ico and a desktop.ini\n"
    "      that points at it (its other entries are kept). For Linux: a hidden\n"
    "      .folder-icon.png, named in the folder's GIO metadata (GNOME Files, Nemo, Caja)\n"
    "      and in its .directory file (Dolphin). Both unless one is chosen.\n"
    "        pictoforge folder-icon holiday.jpg ~/Pictures/Holiday --linux-only\n";

namespace {

constexpr TOptionRule FolderIconOptions[] = {{"--windows-only"}, {"--linux-only"}};

// The error_code form of is_directory does not throw, so a path that cannot be inspected is
// reported as "not a folder", just like a plain file.
void CheckFolder(const std::string& Folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(Folder, error))
    throw TCommandError{"'" + Folder + "' is not a folder"};
}

}  // namespace

int RunFolderIconCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, FolderIconOptions);
  // Giving both flags is refused outright instead of letting one of them win.
  if (line.Has("--windows-only") && line.Has("--linux-only"))
    throw TCommandError{"--windows-only and --linux-only exclude each other"};
  const TFolderIconForms forms = line.Has("--windows-only") ? fiWindows
                                 : line.Has("--linux-only") ? fiLinux
                                                            : fiBoth;
  const std::vector<std::string>& words = line.Words();
  if (words.size() < 2) throw TCommandError{"folder-icon needs INPUT and FOLDER"};
  // Every folder is checked before the picture is decoded, so a mistyped folder fails before any
  // folder gets an icon file.
  for (size_t i = 1; i < words.size(); ++i)
    CheckFolder(words[i]);
  TSquarePicture picture(words[0], 256);
  // The icons are built from this one 256-pixel render, and every folder shares them.
  const std::unique_ptr<TlxBitmap> crop = picture.Render(256);
  const TIconImages icons(*crop);
  bool metadataNoted = false;
  // A failure stops the loop, but folders earlier in the list keep the icons already assigned to
  // them.
  try {
    for (size_t i = 1; i < words.size(); ++i) {
      const TFolderIconNotes notes = AssignFolderIcon(words[i], icons.Set(), forms);
      for (const std::string& unread : notes.Unread)
        std::fprintf(stderr, "pictoforge: %s\n", unread.c_str());
      // Said once: the reason is the same for every folder.
      if (!notes.Metadata.empty() && !metadataNoted)
        std::fprintf(stderr, "pictoforge: %s\n", notes.Metadata.c_str());
      metadataNoted = metadataNoted || !notes.Metadata.empty();
    }
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
  return 0;
}
