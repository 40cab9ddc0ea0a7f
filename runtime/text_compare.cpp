#include "runtime/text_compare.h"

#include <algorithm>
#include <vector>

namespace lx {

namespace {

// The optimal string alignment distance: edits as NearestName counts them, each character
// edited at most once.
size_t EditDistance(std::string_view A, std::string_view B) {
  const size_t width = B.size() + 1;
  std::vector<size_t> d((A.size() + 1) * width);
  const auto at = [&](size_t I, size_t J) -> size_t& { return d[I * width + J]; };
  for (size_t i = 0; i <= A.size(); ++i)
    at(i, 0) = i;
  for (size_t j = 0; j <= B.size(); ++j)
    at(0, j) = j;
  for (size_t i = 1; i <= A.size(); ++i)
    for (size_t j = 1; j <= B.size(); ++j) {
      const bool same = AsciiLower(A[i - 1]) == AsciiLower(B[j - 1]);
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
      if (i > 1 && j > 1 && AsciiLower(A[i - 1]) == AsciiLower(B[j - 2]) &&
          AsciiLower(A[i - 2]) == AsciiLower(B[j - 1]))
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  return at(A.size(), B.size());
}

}  // namespace

std::string_view NearestName(std::string_view Word, std::span<const std::string_view> Names) {
  // Option dashes are part of the name but no evidence of closeness.
  const size_t letters = Word.size() - std::min(Word.find_first_not_of('-'), Word.size());
  const size_t allowed = std::clamp<size_t>(letters / 3, 1, 3);
  std::string_view nearest;
  size_t best = allowed + 1;
  for (const std::string_view name : Names) {
    const size_t distance = EditDistance(Word, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

}  // namespace lx
