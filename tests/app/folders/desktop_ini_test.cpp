/*
 * Checks that ReadDesktopIni decodes desktop.ini bytes in several encodings into the same lines,
 * and that SetIconResource puts exactly one IconResource entry into the [.ShellClassInfo] section.
 * Both work on TlxWideStrings of UTF-16 lines. The helpers convert those lines to UTF-8 for
 * comparison and build UTF-16 input in either byte order.
 */
#include "app/folders/desktop_ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/unicode.h"

namespace {

std::vector<std::string> Utf8Lines(const TlxWideStrings& Lines) {
  std::vector<std::string> lines;
  for (const std::u16string& line : Lines)
    lines.push_back(Utf16ToUtf8(line));
  return lines;
}

// ReadDesktopIni fills a caller-owned line list, and this returns that list as UTF-8.
std::vector<std::string> Read(const std::string& Bytes) {
  TlxWideStrings lines;
  ReadDesktopIni(Bytes, lines);
  return Utf8Lines(lines);
}

// Lines as the bytes of a UTF-16 file with byte order mark, in either byte order.
std::string Utf16File(const std::vector<std::string>& Lines, bool BigEndian) {
  // The byte order mark follows the chosen order, and each unit is then split into two bytes in
  // that same order.
  std::string bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const std::string& line : Lines) {
    for (const char16_t unit : Utf8ToUtf16(line + "\r\n")) {
      // For example, 'A' (0x0041) has a high byte of 0 and a low byte of 0x41, so LE writes 41 00
      // and BE writes 00 41.
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += BigEndian ? std::string{high, low} : std::string{low, high};
    }
  }
  return bytes;
}

TEST(DesktopIniRead, TakesEveryEncodingWindowsWritesItIn) {
  const std::vector<std::string> expected = {"[.ShellClassInfo]", "InfoTip=Caf\u00E9 \u20AC5",
                                             "[ViewState]", "Mode=4"};
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // The UTF-8 case mixes CRLF and LF line ends and has no final line end, yet it must give the
  // same four lines. Literals are split before "5" because a hex escape would otherwise take in
  // the following digit.
  const TCase cases[] = {
      {"UTF-16 LE", Utf16File(expected, false)},
      {"UTF-16 BE", Utf16File(expected, true)},
      {"UTF-8",
       "[.ShellClassInfo]\r\nInfoTip=Caf\xC3\xA9 \xE2\x82\xAC"
       "5\r\n[ViewState]\nMode=4"},
      {"UTF-8 with byte order mark",
       "\xEF\xBB\xBF[.ShellClassInfo]\r\nInfoTip=Caf\xC3\xA9 \xE2\x82\xAC"
       "5\r\n[ViewState]\r\nMode=4\r\n"},
      {"Windows-1252",
       "[.ShellClassInfo]\r\nInfoTip=Caf\xE9 \x80"
       "5\r\n[ViewState]\r\nMode=4\r\n"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Read(c.Bytes), expected) << c.Name;
  // Empty input gives no lines at all.
  EXPECT_EQ(Read(""), std::vector<std::string>{});
}

TEST(DesktopIniIconResource, GoesIntoTheShellSectionOnly) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Before;
    std::vector<std::string> After;
  };
  const std::string icon = "IconResource=folder.ico,0";
  const TCase cases[] = {
      {"empty file", {}, {"[.ShellClassInfo]", icon}},
      {"replaces the entry, names trimmed and in any case",
       {"[.ShellClassInfo]", " iconresource = C:\\old.ico,3", "InfoTip=x"},
       {"[.ShellClassInfo]", icon, "InfoTip=x"}},
      {"adds after the section's last entry, before the blank line",
       {"[.ShellClassInfo]", "InfoTip=x", "", "[ViewState]", "Mode=4"},
       {"[.ShellClassInfo]", "InfoTip=x", icon, "", "[ViewState]", "Mode=4"}},
      {"the section is not the last one, and its name has spaces and another case",
       {"[ViewState]", "Mode=4", "[ .shellclassinfo ]", "InfoTip=x", "[Other]", "A=1"},
       {"[ViewState]", "Mode=4", "[ .shellclassinfo ]", "InfoTip=x", icon, "[Other]", "A=1"}},
      {"a missing section is created at the top; other sections keep their own entries",
       {"[ViewState]", "IconResource=kept.ico,1", "Mode=4"},
       {"[.ShellClassInfo]", icon, "[ViewState]", "IconResource=kept.ico,1", "Mode=4"}},
      {"an empty section", {"[.ShellClassInfo]"}, {"[.ShellClassInfo]", icon}},
      {"lines before any section stay",
       {"; comment", "[.ShellClassInfo]"},
       {"; comment", "[.ShellClassInfo]", icon}},
      {"a key that only starts like ours is another key",
       {"[.ShellClassInfo]", "IconResourceX=1"},
       {"[.ShellClassInfo]", "IconResourceX=1", icon}},
  };
  // Each case starts from its own list, so no case depends on the one before.
  for (const TCase& c : cases) {
    TlxWideStrings lines;
    std::vector<std::u16string> before;
    for (const std::string& line : c.Before)
      before.push_back(Utf8ToUtf16(line));
    lines.SetLines(before);
    // Only the value is passed, and the expected lines show that the key is written as
    // "IconResource=".
    SetIconResource(lines, u"folder.ico,0");
    EXPECT_EQ(Utf8Lines(lines), c.After) << c.Name;
  }
}

}  // namespace
