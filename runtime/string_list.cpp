/*
 * Loads and saves the list's text as UTF-8 through streams, with file variants that open a file
 * stream and hand it to the stream methods.
 */
#include "runtime/string_list.h"

#include <string_view>

#include "runtime/stream.h"

const TClassInfo& TStringList::StaticClass() {
  static const TClassInfo info = DescribeClass<TStringList, TPersistent>("TStringList");
  return info;
}

void TStringList::LoadFromStream(TStream& Stream) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  const std::string bytes = Stream.ReadRest();
  std::string_view text = bytes;
  // Only a leading UTF-8 byte order mark is dropped; the rest reaches SetText unchanged.
  if (text.starts_with(bom)) text.remove_prefix(bom.size());
  SetText(text);
}

void TStringList::SaveToStream(TStream& Stream) const {
  Stream.WriteString(Text());
}

void TStringList::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

void TStringList::SaveToFile(const std::string& FileName) const {
  TFileStream file(FileName, fmCreate);
  SaveToStream(file);
  file.Flush();
}
