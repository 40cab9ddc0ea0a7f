#pragma once
// Caret arithmetic on UTF-16 text for the entry boxes: caret indexes count UTF-16 units, but
// a caret never stands between the two halves of a surrogate pair, and word steps follow the
// spaces. Also the cleaning of text that arrives from outside (the clipboard) for a box of
// one line.

#include <string>
#include <string_view>

namespace lx::detail {

// Whether Index (0..length) lies between two characters, not inside a surrogate pair.
bool IsCaretStop(std::u16string_view Text, int Index);
// Index clamped to 0..length and moved back to the start of a pair it falls into.
int CaretStopAtOrBefore(std::u16string_view Text, int Index);
// The caret stop after Index (past a whole pair), at most the length.
int NextCaretStop(std::u16string_view Text, int Index);
// The caret stop before Index (before a whole pair), at least 0.
int PreviousCaretStop(std::u16string_view Text, int Index);
// Index moved forward by Count characters (a pair counts once), at most the length.
int AdvanceCharacters(std::u16string_view Text, int Index, int Count);
// The characters (a pair counts once) between the caret stops From and To.
int CountCharacters(std::u16string_view Text, int From, int To);

// Ctrl+Left: the start of the word before Index (spaces skipped leftwards, then the word).
int PreviousWordStart(std::u16string_view Text, int Index);
// Ctrl+Right: the start of the next word (the rest of this word skipped, then the spaces).
int NextWordStart(std::u16string_view Text, int Index);
// The word (a run of non-spaces) or the run of spaces that the character at Index belongs to,
// as [Start, End); at the end of the text, the run before it.
void WordAt(std::u16string_view Text, int Index, int& Start, int& End);

// Whether the character may stand in a box of one line: no control characters (C0, DEL,
// C1) and no line or paragraph separators.
bool IsPrintable(char32_t Character);
// Text as a box of one line takes it from the clipboard: every character that is not
// printable (line breaks and tabs included) is dropped.
std::u16string SingleLineText(std::u16string_view Text);

}  // namespace lx::detail
