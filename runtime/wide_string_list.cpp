/*
 * Loads and saves a list of UTF-16 lines in byte form and in object streams. Loading reads all
 * remaining bytes of a stream or a whole file, treats any read exception as no bytes, decodes them
 * only behind a byte order mark and hands the text to SetText. Saving always writes little-endian
 * behind FF FE, whatever order the text was loaded in. DefineProperties stores the lines as the
 * list property "strings", one wide string each.
 */
#include "runtime/wide_string_list.h"

#include <exception>
#include <string_view>

#include "runtime/stream.h"

namespace {

// The text of UTF-16 bytes behind a byte order mark; empty without one. A trailing odd
// byte cannot form a code unit and is dropped.
std::u16string DecodeUtf16(std::string_view Bytes) {
  // Fewer than two bytes cannot hold a byte order mark.
  if (Bytes.size() < 2) return {};
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  bool bigEndian;
  if (byte(0) == 0xFF && byte(1) == 0xFE)
    bigEndian = false;
  else if (byte(0) == 0xFE && byte(1) == 0xFF)
    bigEndian = true;
  else
    return {};
  std::u16string text;
  // The size is at least 2 here, so this cannot wrap; 7 bytes reserve 7 / 2 - 1 = 2 units.
  text.reserve(Bytes.size() / 2 - 1);
  // With 7 bytes, i takes 2 and 4, and i = 6 stops because 7 < 7 fails, so the seventh byte is
  // dropped.
  for (size_t i = 2; i + 1 < Bytes.size(); i += 2) {
    const unsigned high = bigEndian ? byte(i) : byte(i + 1);
    const unsigned low = bigEndian ? byte(i + 1) : byte(i);
    // Little-endian bytes 41 00 give high 0 and low 0x41, the unit 0x0041.
    text += static_cast<char16_t>(high << 8 | low);
  }
  return text;
}

// Reading errors are swallowed: an unreadable list reads as an empty one.
template <class Read>
std::string BytesOrNothing(Read&& ReadBytes) {
  try {
    return ReadBytes();
  } catch (const std::exception&) {
    return {};
  }
}

void AppendUtf16Le(std::u16string_view Text, std::string& Out) {
  for (const char16_t unit : Text) {
    Out += static_cast<char>(unit & 0xFF);
    Out += static_cast<char>(unit >> 8);
  }
}

}  // namespace

const TClassInfo& TlxWideStrings::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxWideStrings, TPersistent>("TlxWideStrings");
  return info;
}

void TlxWideStrings::LoadFromStream(TStream& Stream) {
  // A failed read yields empty bytes, which decode to empty text, so the list is cleared rather
  // than left as it was.
  SetText(DecodeUtf16(BytesOrNothing([&] { return Stream.ReadRest(); })));
}

void TlxWideStrings::SaveToStream(TStream& Stream) const {
  // The mark matches the low-byte-first order AppendUtf16Le writes.
  std::string bytes = "\xFF\xFE";
  AppendUtf16Le(Text(), bytes);
  Stream.WriteString(bytes);
}

void TlxWideStrings::LoadFromFile(const std::string& FileName) {
  SetText(DecodeUtf16(BytesOrNothing([&] { return ReadFileBytes(FileName); })));
}

void TlxWideStrings::SaveToFile(const std::string& FileName) const {
  TFileStream file(FileName, fmCreate);
  SaveToStream(file);
  file.Flush();
}

void TlxWideStrings::DefineProperties(TFiler& Filer) {
  const auto read = [this](TReader& Reader) {
    std::vector<std::u16string> lines;
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
      lines.push_back(Reader.ReadWideString());
    Reader.ReadListEnd();
    // The lines read replace the whole list at once.
    SetLines(std::move(lines));
  };
  const auto write = [this](TWriter& Writer) {
    Writer.WriteListBegin();
    for (const std::u16string& line : Lines())
      Writer.WriteWideString(line);
    Writer.WriteListEnd();
  };
  Filer.DefineProperty("strings", read, write, true);
}
