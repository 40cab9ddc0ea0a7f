#pragma once
// "pictoforge convert": icons from one picture (-o OUTPUT) or from many, converted in
// parallel into a folder (--output-dir DIR).

#include <span>
#include <string_view>

// The help text of the command, for "pictoforge --help".
extern const char* const ConvertCommandHelp;
// Arguments are those after the command's name; returns the exit status. Raises
// TCommandError for usage errors and for the failure of a single conversion.
int RunConvertCommand(std::span<const std::string_view> Arguments);
