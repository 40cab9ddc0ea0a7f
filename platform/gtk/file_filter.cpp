/*
 * Parses the dialogs' "Name|patterns" filter text and rewrites patterns as case-insensitive globs
 * for GTK.
 */
#include "platform/gtk/file_filter.h"

namespace {

std::string_view Trimmed(std::string_view Text) {
  constexpr std::string_view blanks = " \t";
  const size_t first = Text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // All-blank text gives an empty view; otherwise both ends are cut, so "  *.ico " becomes
  // "*.ico".
  return Text.substr(first, Text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view Text, char Separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = Text.find(Separator, start);
    // When no separator is left, end is npos and substr takes the rest. "a||b" gives "a", "" and
    // "b", and empty text gives one empty part.
    parts.push_back(Text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool IsAsciiLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

}  // namespace

std::vector<TFileFilter> ParseFileFilter(std::string_view Filter) {
  std::vector<TFileFilter> filters;
  const std::vector<std::string_view> fields = Split(Filter, '|');
  // Fields pair up as name and patterns: four fields give two filters, and a fifth, unpaired name
  // is skipped.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    TFileFilter filter{std::string(Trimmed(fields[i])), {}};
    for (std::string_view pattern : Split(fields[i + 1], ';'))
      if (!Trimmed(pattern).empty()) filter.Patterns.emplace_back(Trimmed(pattern));
    if (!filter.Patterns.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

std::string CaseInsensitiveGlob(std::string_view Pattern) {
  std::string glob;
  for (char c : Pattern) {
    if (!IsAsciiLetter(c)) {
      glob += c;
      continue;
    }
    // Setting or clearing bit 0x20 gives the ASCII lower and upper case, so "P" becomes "[pP]".
    const char lower = static_cast<char>(c | 0x20), upper = static_cast<char>(c & ~0x20);
    glob += {'[', lower, upper, ']'};
  }
  return glob;
}
