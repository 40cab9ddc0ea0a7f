/*
 * Escapes a byte string for messages in one pass: printable ASCII is copied, a backslash is
 * doubled and any other byte becomes \x and two hexadecimal digits.
 */
#include "runtime/printable.h"

namespace lx {

std::string Printable(std::string_view Bytes) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(Bytes.size());
  for (const char c : Bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      text += "\\x";
      // High nibble first, then low: byte 0x1B gives "\x1B".
      text += Digits[byte >> 4];
      text += Digits[byte & 15];
    }
  }
  return text;
}

}  // namespace lx
