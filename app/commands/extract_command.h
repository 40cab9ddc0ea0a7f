#pragma once
// "pictoforge extract": the images of icon, cursor and Mac icon files as PNG pictures, the
// reverse of convert.

#include <span>
#include <string_view>

// The help text of the command, for "pictoforge --help".
extern const char* const ExtractCommandHelp;
// Arguments are those after the command's name; returns the exit status.
int RunExtractCommand(std::span<const std::string_view> Arguments);
