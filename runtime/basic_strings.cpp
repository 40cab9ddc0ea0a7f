/*
 * Implements the shared line list once for both character types, instantiated at the end for
 * std::string and std::u16string. Every edit ends in Changed, which raises OnChange at once or,
 * between BeginUpdate and EndUpdate, only marks the list so the outermost EndUpdate raises it
 * once. Name=value lookups split lines at their first '=' and compare ignoring ASCII case only.
 */
#include "runtime/basic_strings.h"

#include <algorithm>
#include <optional>

#include "runtime/exceptions.h"

namespace {

template <class Char>
constexpr Char FoldAscii(Char C) {
  // Only A to Z are folded, so letters outside ASCII must match exactly.
  return C >= Char('A') && C <= Char('Z') ? Char(C - 'A' + 'a') : C;
}

template <class Char>
bool SameTextOf(std::basic_string_view<Char> A, std::basic_string_view<Char> B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](Char x, Char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

// The text before the first "=" of a line; none when the line has no "=".
template <class Char>
std::optional<std::basic_string_view<Char>> NamePart(std::basic_string_view<Char> Line) {
  const size_t eq = Line.find(Char('='));
  if (eq == Line.npos) return std::nullopt;
  return Line.substr(0, eq);
}

}  // namespace

template <class Str>
void TBasicStrings<Str>::CheckIndex(int Index, int Limit) const {
  // Limit is Count for access and Count + 1 for Insert, where Index may equal Count to append.
  if (Index < 0 || Index >= Limit)
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

template <class Str>
const Str& TBasicStrings<Str>::Strings(int Index) const {
  CheckIndex(Index, Count());
  return Items[Index];
}

template <class Str>
void TBasicStrings<Str>::SetStrings(int Index, String Value) {
  CheckIndex(Index, Count());
  if (Items[Index] == Value) return;
  Items[Index] = std::move(Value);
  Changed();
}

template <class Str>
int TBasicStrings<Str>::Add(String Value) {
  Items.push_back(std::move(Value));
  Changed();
  return Count() - 1;
}

template <class Str>
void TBasicStrings<Str>::Insert(int Index, String Value) {
  CheckIndex(Index, Count() + 1);
  Items.insert(Items.begin() + Index, std::move(Value));
  Changed();
}

template <class Str>
void TBasicStrings<Str>::Delete(int Index) {
  CheckIndex(Index, Count());
  Items.erase(Items.begin() + Index);
  Changed();
}

template <class Str>
void TBasicStrings<Str>::Clear() {
  // Goes through SetLines, so clearing an already empty list raises no OnChange.
  SetLines({});
}

template <class Str>
int TBasicStrings<Str>::IndexOf(View Value) const {
  for (int i = 0; i < Count(); ++i)
    if (SameTextOf<Char>(Items[i], Value)) return i;
  return -1;
}

template <class Str>
void TBasicStrings<Str>::SetLines(std::vector<String> Value) {
  if (Items == Value) return;
  Items = std::move(Value);
  Changed();
}

template <class Str>
Str TBasicStrings<Str>::Text() const {
  // The break follows every line, the last one included: lines "a" and "b" give "a\r\nb\r\n".
  static constexpr Char lineBreak[] = {Char('\r'), Char('\n'), Char(0)};
  String text;
  for (const String& line : Items)
    text.append(line).append(lineBreak);
  return text;
}

template <class Str>
void TBasicStrings<Str>::SetText(View Value) {
  std::vector<String> lines;
  size_t start = 0;
  // The loop ends once start reaches the end, so a trailing break adds no empty line and an empty
  // text gives no lines.
  while (start < Value.size()) {
    size_t stop = start;
    while (stop < Value.size() && Value[stop] != Char('\r') && Value[stop] != Char('\n'))
      ++stop;
    lines.emplace_back(Value.substr(start, stop - start));
    if (stop < Value.size()) {
      // A CR directly followed by LF counts as one break. For "a\r\n\nb" the breaks take two and
      // one characters, giving lines "a", "" and "b".
      const bool crlf =
          Value[stop] == Char('\r') && stop + 1 < Value.size() && Value[stop + 1] == Char('\n');
      stop += crlf ? 2 : 1;
    }
    start = stop;
  }
  SetLines(std::move(lines));
}

template <class Str>
Str TBasicStrings<Str>::Names(int Index) const {
  // A line without '=' yields an empty name, the same as a line that starts with '='.
  return String(NamePart<Char>(Strings(Index)).value_or(View()));
}

template <class Str>
Str TBasicStrings<Str>::ValueFromIndex(int Index) const {
  const String& line = Strings(Index);
  const size_t eq = line.find(Char('='));
  // Everything after the first '=', further '=' signs included: "a=b=c" gives "b=c".
  return eq == line.npos ? String() : line.substr(eq + 1);
}

template <class Str>
int TBasicStrings<Str>::IndexOfName(View Name) const {
  for (int i = 0; i < Count(); ++i) {
    const auto name = NamePart<Char>(Items[i]);
    // Lines without '=' never match, while an empty Name matches a line starting with '='.
    if (name && SameTextOf(*name, Name)) return i;
  }
  return -1;
}

template <class Str>
Str TBasicStrings<Str>::Values(View Name) const {
  const int index = IndexOfName(Name);
  return index < 0 ? String() : ValueFromIndex(index);
}

template <class Str>
void TBasicStrings<Str>::SetValues(View Name, View Value) {
  const int index = IndexOfName(Name);
  // Because an empty Value deletes the line, this call cannot store a name with an empty value.
  if (Value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  String line(Name);
  line += Char('=');
  line += Value;
  if (index < 0)
    Add(std::move(line));
  else
    SetStrings(index, std::move(line));
}

template <class Str>
void TBasicStrings<Str>::EndUpdate() {
  // An EndUpdate at count zero is ignored; only the outermost one, after a recorded change, raises
  // OnChange.
  if (UpdateCount == 0 || --UpdateCount > 0 || !ChangedWhileUpdating) return;
  ChangedWhileUpdating = false;
  OnChange(this);
}

template <class Str>
void TBasicStrings<Str>::Assign(const TPersistent& Source) {
  if (auto* source = dynamic_cast<const TBasicStrings*>(&Source)) {
    if (source != this) SetLines(source->Items);
    return;
  }
  TPersistent::Assign(Source);
}

template <class Str>
void TBasicStrings<Str>::Changed() {
  if (UpdateCount > 0)
    ChangedWhileUpdating = true;
  else
    OnChange(this);
}

template class TBasicStrings<std::string>;
template class TBasicStrings<std::u16string>;
