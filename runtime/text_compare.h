#pragma once
// ASCII case-insensitive comparison, used for every look-up by name.

#include <span>
#include <string_view>

namespace lx {

constexpr char AsciiLower(char C) {
  return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

constexpr bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (AsciiLower(A[i]) != AsciiLower(B[i])) return false;
  return true;
}

// The name of Names closest to Word, for a "did you mean" hint after a look-up failed: the
// fewest single-character edits (insertion, deletion, change, swap of neighbours; ASCII
// case ignored), and only when they are few for the word's length (about one in three
// characters). Empty when nothing is that close; the first of equally close names wins.
std::string_view NearestName(std::string_view Word, std::span<const std::string_view> Names);

}  // namespace lx
