/*
 * Decodes desktop.ini bytes into lines and edits INI entries in them. ReadDesktopIni tries UTF-16
 * by byte order mark, then UTF-8 with any mark stripped, and falls back to Windows-1252.
 * SetIniValue finds a section by its header and replaces or adds a key line among the lines up to
 * the next header. Names are compared trimmed of spaces and tabs, folding ASCII case only.
 */
#include "app/folders/desktop_ini.h"

#include <array>
#include <optional>

#include "runtime/unicode.h"

namespace {

constexpr std::u16string_view ShellSection = u".ShellClassInfo";
constexpr std::u16string_view IconKey = u"IconResource";

// Windows-1252 from 0x80 to 0x9F; the five codes it leaves undefined map to the C1 controls
// of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> Cp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::u16string FromCp1252(std::string_view Bytes) {
  std::u16string text;
  text.reserve(Bytes.size());
  for (const char c : Bytes) {
    const auto byte = static_cast<uint8_t>(c);
    // Bytes below 0x80 and from 0xA0 up keep their code point: 0x80 maps to U+20AC through
    // Cp1252High[0], and 0xE9 stays U+00E9.
    text += byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t{byte};
  }
  return text;
}

// UTF-16 after its byte order mark; a trailing odd byte cannot form a unit and is dropped.
std::optional<std::u16string> FromUtf16(std::string_view Bytes) {
  if (Bytes.size() < 2) return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(Bytes[i]); };
  const bool little = byte(0) == 0xFF && byte(1) == 0xFE;
  const bool big = byte(0) == 0xFE && byte(1) == 0xFF;
  if (!little && !big) return std::nullopt;
  std::u16string text;
  text.reserve(Bytes.size() / 2);
  // Stopping at i + 1 < size skips a lone last byte: 7 bytes give the mark plus two units.
  for (size_t i = 2; i + 1 < Bytes.size(); i += 2)
    text += static_cast<char16_t>(little ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1));
  return text;
}

std::u16string_view Trimmed(std::u16string_view Text) {
  const auto blank = [](char16_t C) { return C == u' ' || C == u'\t'; };
  while (!Text.empty() && blank(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back()))
    Text.remove_suffix(1);
  return Text;
}

bool SameAsciiText(std::u16string_view A, std::u16string_view B) {
  // Only A to Z fold; other letters must match exactly.
  const auto lower = [](char16_t C) { return C >= u'A' && C <= u'Z' ? char16_t(C + 32) : C; };
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (lower(A[i]) != lower(B[i])) return false;
  return true;
}

// The name of the section a line opens ("[Name]"), or nothing when it opens none.
std::optional<std::u16string_view> SectionName(std::u16string_view Line) {
  const std::u16string_view text = Trimmed(Line);
  if (!text.starts_with(u'[')) return std::nullopt;
  const size_t close = text.find(u']');
  if (close == std::u16string_view::npos) return std::nullopt;
  // Text after "]" is ignored: "[ Shell ]" gives "Shell", and "[]" gives an empty name.
  return Trimmed(text.substr(1, close - 1));
}

bool IsKeyLine(std::u16string_view Line, std::u16string_view Key) {
  const size_t equals = Line.find(u'=');
  // A line without "=" is never a key line; the value side is not examined.
  return equals != std::u16string_view::npos && SameAsciiText(Trimmed(Line.substr(0, equals)), Key);
}

}  // namespace

void ReadDesktopIni(std::string_view Bytes, TlxWideStrings& Lines) {
  if (std::optional<std::u16string> text = FromUtf16(Bytes)) return Lines.SetText(*text);
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  if (Bytes.starts_with(Utf8Mark)) Bytes.remove_prefix(Utf8Mark.size());
  // The UTF-8 check decides between the two, so plain ASCII takes the UTF-8 path, which gives the
  // same text.
  Lines.SetText(IsValidUtf8(Bytes) ? Utf8ToUtf16(Bytes) : FromCp1252(Bytes));
}

void SetIniValue(TlxWideStrings& Lines, std::u16string_view Section, std::u16string_view Key,
                 std::u16string_view Value) {
  const std::u16string line = std::u16string(Key) + u"=" + std::u16string(Value);
  int section = -1;
  // Only the first matching header counts; a later duplicate section is left alone.
  for (int i = 0; i < Lines.Count() && section < 0; ++i) {
    const auto name = SectionName(Lines[i]);
    if (name && SameAsciiText(*name, Section)) section = i;
  }
  if (section < 0) {
    Lines.Insert(0, u"[" + std::u16string(Section) + u"]");
    Lines.Insert(1, line);
    return;
  }
  int lastEntry = section;
  for (int i = section + 1; i < Lines.Count() && !SectionName(Lines[i]); ++i) {
    if (IsKeyLine(Lines[i], Key)) return Lines.SetStrings(i, line);
    // Blank lines don't move the insert point, so a new key lands right after the last entry, not
    // after blanks before the next header.
    if (!Trimmed(Lines[i]).empty()) lastEntry = i;
  }
  Lines.Insert(lastEntry + 1, line);
}

void SetIconResource(TlxWideStrings& Lines, std::u16string_view Value) {
  SetIniValue(Lines, ShellSection, IconKey, Value);
}
