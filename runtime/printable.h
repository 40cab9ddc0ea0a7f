#pragma once
// Bytes from outside input (names and values read from a stream) as they may appear in a
// message: a terminal or log that shows the message must never receive a control sequence
// from the data.

#include <string>
#include <string_view>

namespace lx {

// Printable ASCII stays as it is and a backslash is doubled; every other byte becomes \xNN
// (two upper-case hexadecimal digits), so the original bytes can be told from the text.
std::string Printable(std::string_view Bytes);

}  // namespace lx
