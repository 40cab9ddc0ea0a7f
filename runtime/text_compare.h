#pragma once
// ASCII case-insensitive comparison, used for every look-up by name.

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

}  // namespace lx
