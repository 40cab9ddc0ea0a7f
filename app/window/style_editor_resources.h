#pragma once
// The style editor's layout in the binary object stream form, compiled into the program at
// build time (resources/).

#include <string_view>

namespace lx::detail {
extern const std::string_view StyleEditorLayoutBinary;
}  // namespace lx::detail
