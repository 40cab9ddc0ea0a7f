#pragma once
// "pictoforge styles": the icon styles installed, as convert --style names them.

#include <span>
#include <string_view>

extern const char* const StylesCommandHelp;
// Arguments are those after the command's name; returns the exit status. Raises
// TCommandError for usage errors.
int RunStylesCommand(std::span<const std::string_view> Arguments);
