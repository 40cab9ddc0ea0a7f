#pragma once
// "pictoforge check": reports what an icon file holds and every problem in it.

#include <span>
#include <string_view>

extern const char* const CheckCommandHelp;
// Arguments are those after the command's name; returns 0 when every file is clean, 1 when
// any has problems or cannot be read. Raises TCommandError for usage errors.
int RunCheckCommand(std::span<const std::string_view> Arguments);
