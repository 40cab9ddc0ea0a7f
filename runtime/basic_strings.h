#pragma once
// TBasicStrings: the list of text lines shared by the UTF-8 string list (TStringList) and the
// scene library's wide string list (TlxWideStrings). Both behave alike apart from the character
// type and their file forms, so the list operations and the name=value access live here once.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/events.h"
#include "runtime/persistent.h"

template <class Str>
class TBasicStrings : public TPersistent {
 public:
  using String = Str;
  using Char = typename Str::value_type;
  using View = std::basic_string_view<Char>;

  TBasicStrings() = default;
  TBasicStrings(const TBasicStrings&) = delete;
  TBasicStrings& operator=(const TBasicStrings&) = delete;

  int Count() const { return static_cast<int>(Items.size()); }
  // The line at Index; raises EStringListError for an index outside 0..Count-1.
  const String& Strings(int Index) const;
  const String& operator[](int Index) const { return Strings(Index); }
  void SetStrings(int Index, String Value);
  // Appends a line and returns its index.
  int Add(String Value);
  // Inserts before Index (0..Count).
  void Insert(int Index, String Value);
  void Delete(int Index);
  void Clear();
  // Index of the first line equal to Value, ignoring ASCII case; -1 when absent.
  int IndexOf(View Value) const;

  const std::vector<String>& Lines() const { return Items; }
  // Replaces every line at once (a single change).
  void SetLines(std::vector<String> Value);
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  // Every line followed by CR LF.
  String Text() const;
  // Splits at CR LF, LF or CR; a final line break does not start another line.
  void SetText(View Value);

  // Name=value access: the name is the text before the first "=". Lines without "=" have
  // neither a name nor a value.
  String Names(int Index) const;
  String ValueFromIndex(int Index) const;
  // Index of the first line whose name equals Name, ignoring ASCII case; -1 when absent.
  int IndexOfName(View Name) const;
  // The value of the first line named Name; empty when there is none.
  String Values(View Name) const;
  // Replaces the first line named Name by Name=Value, or appends it; an empty Value
  // deletes that line instead.
  void SetValues(View Name, View Value);

  // Changes between BeginUpdate and EndUpdate raise OnChange once, at the outermost
  // EndUpdate, and only when something changed.
  void BeginUpdate() { ++UpdateCount; }
  void EndUpdate();

  void Assign(const TPersistent& Source) override;

  // Raised after every change of the lines, with the list as sender.
  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  void CheckIndex(int Index, int Limit) const;

  std::vector<String> Items;
  int UpdateCount = 0;
  bool ChangedWhileUpdating = false;
};

extern template class TBasicStrings<std::string>;
extern template class TBasicStrings<std::u16string>;
