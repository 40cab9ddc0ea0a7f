#pragma once
// "pictoforge folder-icon": gives folders the icon of a picture, for Windows and for Linux
// file managers.

#include <span>
#include <string_view>

extern const char* const FolderIconCommandHelp;
// Arguments are those after the command's name; returns the exit status. Raises
// TCommandError for usage errors and failures.
int RunFolderIconCommand(std::span<const std::string_view> Arguments);
