/*
 * Moves carets over UTF-16 text in whole characters. Each helper first pulls its index back to a
 * caret stop with CaretStopAtOrBefore, so an index inside a surrogate pair acts as the start of
 * that pair. Word steps treat only the plain space as a separator. SingleLineText filters
 * clipboard text unit by unit through IsPrintable.
 */
#include "scene/controls/text_editing.h"

#include <algorithm>

namespace lx::detail {

namespace {

bool IsHighSurrogate(char16_t Unit) {
  return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t Unit) {
  return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

int Length(std::u16string_view Text) {
  return static_cast<int>(Text.size());
}

// Spaces separate words; only the plain space counts, as the text of one line holds no other
// breaking white space worth stopping at.
bool IsSpaceAt(std::u16string_view Text, int Index) {
  return Text[Index] == u' ';
}

}  // namespace

bool IsCaretStop(std::u16string_view Text, int Index) {
  // 0 and the length are always stops, and anything outside 0..length is not. For "a" followed by
  // a surrogate pair (length 3), index 2 splits the pair and is not a stop.
  if (Index <= 0 || Index >= Length(Text)) return Index >= 0 && Index <= Length(Text);
  return !(IsHighSurrogate(Text[Index - 1]) && IsLowSurrogate(Text[Index]));
}

int CaretStopAtOrBefore(std::u16string_view Text, int Index) {
  Index = std::clamp(Index, 0, Length(Text));
  // Only a low surrogate that follows a high one fails, so one step back reaches the start of the
  // pair: index 2 in the example above becomes 1.
  return IsCaretStop(Text, Index) ? Index : Index - 1;
}

int NextCaretStop(std::u16string_view Text, int Index) {
  Index = CaretStopAtOrBefore(Text, Index);
  if (Index >= Length(Text)) return Length(Text);
  // From 1 in the example, index 2 is not a stop, so the result is 3.
  return IsCaretStop(Text, Index + 1) ? Index + 1 : Index + 2;
}

int PreviousCaretStop(std::u16string_view Text, int Index) {
  Index = CaretStopAtOrBefore(Text, Index);
  if (Index <= 0) return 0;
  return IsCaretStop(Text, Index - 1) ? Index - 1 : Index - 2;
}

int AdvanceCharacters(std::u16string_view Text, int Index, int Count) {
  Index = CaretStopAtOrBefore(Text, Index);
  for (; Count > 0 && Index < Length(Text); --Count)
    Index = NextCaretStop(Text, Index);
  return Index;
}

int CountCharacters(std::u16string_view Text, int From, int To) {
  int count = 0;
  // Both ends are normalized first, and a To before From counts 0.
  for (int i = CaretStopAtOrBefore(Text, From); i < CaretStopAtOrBefore(Text, To);
       i = NextCaretStop(Text, i))
    ++count;
  return count;
}

int PreviousWordStart(std::u16string_view Text, int Index) {
  Index = CaretStopAtOrBefore(Text, Index);
  while (Index > 0 && IsSpaceAt(Text, Index - 1))
    --Index;
  while (Index > 0 && !IsSpaceAt(Text, Index - 1))
    --Index;
  return Index;
}

int NextWordStart(std::u16string_view Text, int Index) {
  Index = CaretStopAtOrBefore(Text, Index);
  while (Index < Length(Text) && !IsSpaceAt(Text, Index))
    ++Index;
  while (Index < Length(Text) && IsSpaceAt(Text, Index))
    ++Index;
  return Index;
}

void WordAt(std::u16string_view Text, int Index, int& Start, int& End) {
  Index = CaretStopAtOrBefore(Text, Index);
  if (Text.empty()) {
    Start = End = 0;
    return;
  }
  if (Index == Length(Text)) --Index;
  const bool space = IsSpaceAt(Text, Index);
  Start = End = Index;
  // The run grows both ways while the characters match the kind of the starting one: in "ab  cd",
  // index 3 gives [2, 4).
  while (Start > 0 && IsSpaceAt(Text, Start - 1) == space)
    --Start;
  while (End < Length(Text) && IsSpaceAt(Text, End) == space)
    ++End;
}

bool IsPrintable(char32_t Character) {
  if (Character < 0x20 || (Character >= 0x7F && Character <= 0x9F)) return false;
  return Character != 0x2028 && Character != 0x2029;
}

std::u16string SingleLineText(std::u16string_view Text) {
  std::u16string kept;
  kept.reserve(Text.size());
  // Each UTF-16 unit is tested on its own; surrogate units lie above 0x9F, so pairs are kept.
  for (char16_t unit : Text)
    if (IsPrintable(unit)) kept.push_back(unit);
  return kept;
}

}  // namespace lx::detail
