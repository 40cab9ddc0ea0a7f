#include "runtime/printable.h"

#include <gtest/gtest.h>

#include "runtime/unicode.h"

namespace {

TEST(Printable, EscapesEveryByteATerminalCouldActOn) {
  struct TCase {
    std::string Bytes;
    std::string Text;
  };
  const TCase cases[] = {
      {"TlxButton.Fill", "TlxButton.Fill"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {"\x7F\x9B\xFF", "\\x7F\\x9B\\xFF"},
      {"caf\xC3\xA9", "caf\\xC3\\xA9"},
      // A backslash of the data cannot pass for an escape.
      {"\\x41", "\\\\x41"},
      {"", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(lx::Printable(c.Bytes), c.Text) << c.Text;
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  struct TCase {
    std::string Bytes;
    bool Valid;
  };
  const TCase cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\xEF\xBF\xBD", true},  // U+FFFD itself is a character
      {"a\xFF", false},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\x80", false},              // a lone continuation byte
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << lx::Printable(c.Bytes);
}

}  // namespace
