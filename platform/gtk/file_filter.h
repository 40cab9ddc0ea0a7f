#pragma once
// The file dialogs' filter text ("Icons|*.ico;*.icns|All files|*") as a list of named
// pattern sets, and the patterns as the case-insensitive globs a GTK file filter needs.

#include <string>
#include <string_view>
#include <vector>

struct TFileFilter {
  std::string Name;
  std::vector<std::string> Patterns;
  friend bool operator==(const TFileFilter&, const TFileFilter&) = default;
};

// Splits "Name|*.a;*.b|Name|*.c" into filters. Blanks around names and patterns are dropped,
// as are empty patterns; a filter without patterns is left out, and a name without a
// pattern list at the end is ignored.
std::vector<TFileFilter> ParseFileFilter(std::string_view Filter);

// "*.png" as "*.[pP][nN][gG]": GTK matches patterns case-sensitively, Windows-born filters
// are meant without case.
std::string CaseInsensitiveGlob(std::string_view Pattern);
