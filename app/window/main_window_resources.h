#pragma once
// The main window's layout and its two style sets, in the binary object stream form, compiled
// into the program at build time (resources/).

#include <string_view>

namespace lx::detail {
extern const std::string_view MainWindowLayoutBinary;
extern const std::string_view MainWindowStyleBinary;
extern const std::string_view MainWindowExtrasBinary;
}  // namespace lx::detail
