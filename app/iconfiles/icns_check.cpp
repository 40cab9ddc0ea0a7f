// The Mac icon side of the icon checker (icon_check.h).

#include <algorithm>
#include <map>

#include "app/iconfiles/icon_check.h"
#include "app/iconfiles/jp2_decoder.h"

namespace lx::detail {
namespace {

// Both the file head and every element head are this long: a four-byte type followed by a
// big-endian 32-bit length that counts the head itself.
constexpr int64_t HeadSize = 8;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";

// Chooses which check CheckElement runs; an element gets its kind from the ElementTypes row whose
// Type equals its Name.
enum TElementKind {
  ekRle,        // run-length packed red, green and blue channels
  ekMask,       // 8-bit alpha, unpacked
  ekPicture,    // PNG, JPEG 2000 or packed ARGB
  ekFixed,      // 1-, 4- or 8-bit images and 1-bit masks of a fixed byte count
  ekDirectory,  // "TOC ": the types and lengths of the elements after it
  ekInfo,       // no image: version, name, property lists
};

// Width and Height are the pixel size an element of this type must hold, or 0 for types without an
// image. FixedBytes is read only for ekFixed rows: "ics#", for example, must hold exactly 64
// bytes.
struct TElementType {
  std::string_view Type;
  TElementKind Kind;
  int Width;
  int Height;
  int64_t FixedBytes = 0;
};

// Searched linearly by CheckElement, and the first row whose Type equals the element's Name
// decides its kind, size and byte count. The "icm" rows are 16 wide and 12 high.
constexpr TElementType ElementTypes[] = {
    {"is32", ekRle, 16, 16},         {"il32", ekRle, 32, 32},
    {"ih32", ekRle, 48, 48},         {"it32", ekRle, 128, 128},
    {"s8mk", ekMask, 16, 16},        {"l8mk", ekMask, 32, 32},
    {"h8mk", ekMask, 48, 48},        {"t8mk", ekMask, 128, 128},
    {"icp4", ekPicture, 16, 16},     {"icp5", ekPicture, 32, 32},
    {"icp6", ekPicture, 64, 64},     {"ic07", ekPicture, 128, 128},
    {"ic08", ekPicture, 256, 256},   {"ic09", ekPicture, 512, 512},
    {"ic10", ekPicture, 1024, 1024}, {"ic11", ekPicture, 32, 32},
    {"ic12", ekPicture, 64, 64},     {"ic13", ekPicture, 256, 256},
    {"ic14", ekPicture, 512, 512},   {"ic04", ekPicture, 16, 16},
    {"ic05", ekPicture, 32, 32},     {"ics#", ekFixed, 16, 16, 64},
    {"ICN#", ekFixed, 32, 32, 256},  {"ich#", ekFixed, 48, 48, 576},
    {"icm#", ekFixed, 16, 12, 48},   {"ics4", ekFixed, 16, 16, 128},
    {"icl4", ekFixed, 32, 32, 512},  {"ich4", ekFixed, 48, 48, 1152},
    {"icm4", ekFixed, 16, 12, 96},   {"ics8", ekFixed, 16, 16, 256},
    {"icl8", ekFixed, 32, 32, 1024}, {"ich8", ekFixed, 48, 48, 2304},
    {"icm8", ekFixed, 16, 12, 192},  {"TOC ", ekDirectory, 0, 0},
    {"icnV", ekInfo, 0, 0},          {"name", ekInfo, 0, 0},
    {"info", ekInfo, 0, 0},          {"sbtp", ekInfo, 0, 0},
    {"slct", ekInfo, 0, 0},          {"\xFD\xD9\x2F\xA8", ekInfo, 0, 0},
};

// No bounds check: callers make sure Pos + 4 is within Data. The bytes 00 00 01 00 give 256.
uint32_t Be32(std::string_view Data, size_t Pos) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

// Gives "1 byte", but "0 bytes" and "12 bytes".
std::string Bytes(int64_t Count) {
  return std::to_string(Count) + (Count == 1 ? " byte" : " bytes");
}

// A type as text: printable ASCII as it is, other bytes as \xNN.
std::string TypeName(std::string_view Type) {
  // Both Name and the TOC's listed types pass through here, so the two compare in the same text
  // form. For example, a byte 0x0A becomes the four characters \x0A.
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : Type) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      name += c;
    } else {
      name += "\\x";
      name += Digits[byte >> 4];
      name += Digits[byte & 15];
    }
  }
  return name;
}

// Unpacks the channel packets of Data; returns the bytes they produce and the bytes of Data
// left when Wanted were produced.
struct TUnpacked {
  // Can exceed Wanted when the last packet was longer than the bytes still missing.
  int64_t Produced = 0;
  // Is 0 when Cut is set, because Unpack then moves to the end of Data.
  int64_t Left = 0;
  bool Cut = false;  // a packet announced more data than there are
};

// Stops as soon as Wanted bytes are produced, so any later packets count as Left rather than as
// output.
TUnpacked Unpack(std::string_view Data, int64_t Wanted) {
  TUnpacked result;
  size_t pos = 0;
  while (pos < Data.size() && result.Produced < Wanted) {
    const auto control = static_cast<uint8_t>(Data[pos++]);
    // A literal packet carries control + 1 bytes, and a run packet carries one byte however long
    // the run.
    const size_t dataBytes = control < 128 ? control + 1u : 1u;
    if (pos + dataBytes > Data.size()) {
      result.Cut = true;
      pos = Data.size();
      break;
    }
    // A run packet repeats its byte control - 125 times: 128 gives 3 and 255 gives 130.
    result.Produced += control < 128 ? control + 1 : control - 125;
    pos += dataBytes;
  }
  result.Left = static_cast<int64_t>(Data.size() - pos);
  return result;
}

void CheckPacked(std::string_view Data, int Channels, const TElementType& Type,
                 std::vector<std::string>& Problems) {
  // For example, three channels of 16x16 need 768 bytes.
  const int64_t wanted = int64_t{Channels} * Type.Width * Type.Height;
  const TUnpacked unpacked = Unpack(Data, wanted);
  if (unpacked.Cut) Problems.push_back("the last channel packet runs past the element's end");
  // Trailing bytes are reported only when the count is exact, so one damaged element yields one
  // size message and not two.
  if (unpacked.Produced != wanted)
    Problems.push_back("channel data unpack to " + Bytes(unpacked.Produced) + ", " +
                       std::to_string(Channels) + " channels of " +
                       SizeText(Type.Width, Type.Height) + " need " + Bytes(wanted));
  else if (unpacked.Left > 0)
    Problems.push_back(Bytes(unpacked.Left) + " after the channel data");
}

void CheckRle(std::string_view Data, const TElementType& Type, TCheckedEntry& Out) {
  Out.Encoding = "RLE channels";
  // The four-byte prefix is removed even when it is wrong, so the channels after it are still
  // checked. The min keeps data shorter than four bytes from underflowing.
  if (Type.Type == "it32") {
    if (Data.size() < 4 || Be32(Data, 0) != 0)
      Out.Problems.push_back("it32 does not start with its four zero bytes");
    Data.remove_prefix(std::min<size_t>(4, Data.size()));
  }
  // Writers may store the small sizes unpacked, as 4 bytes a pixel.
  if (static_cast<int64_t>(Data.size()) == int64_t{4} * Type.Width * Type.Height) {
    Out.Encoding = "unpacked ARGB";
    return;
  }
  // Three channels: red, green and blue, with the alpha held in the separate mask element.
  CheckPacked(Data, 3, Type, Out.Problems);
}

// Tries the formats by their leading bytes in this order. The "ARGB" tag is stripped before the
// four channels are unpacked.
void CheckPicture(std::string_view Data, const TElementType& Type, TCheckedEntry& Out) {
  if (Data.starts_with(PngSignature)) {
    Out.Encoding = "PNG";
    // The true here and the false for JPEG 2000 are the only difference between the two calls.
    CheckEmbeddedPicture(Data, true, Type.Width, Type.Height, Out.Problems);
  } else if (IsJpeg2000(Data)) {
    Out.Encoding = "JPEG 2000";
    CheckEmbeddedPicture(Data, false, Type.Width, Type.Height, Out.Problems);
  } else if (Data.starts_with("ARGB")) {
    Out.Encoding = "RLE channels (ARGB)";
    CheckPacked(Data.substr(4), 4, Type, Out.Problems);
  } else {
    Out.Encoding = "unknown data";
    Out.Problems.push_back(Data.empty() ? "the element holds no picture"
                                        : "neither PNG, JPEG 2000 nor packed ARGB data");
  }
}

// The table of contents against the elements that follow it.
void CheckDirectory(std::string_view Data, const std::vector<TCheckedEntry>& Elements, size_t Next,
                    TCheckedEntry& Out) {
  // Each 8-byte entry is a type and a length (head included). Entry k is compared with the element
  // at Next + k. A TOC that is element 0 and lists two entries is checked against elements 1 and
  // 2.
  Out.Encoding = "table of contents";
  // Any partial entry at the end is reported here only; the loop below skips it.
  if (Data.size() % 8 != 0) Out.Problems.push_back("its length is not a multiple of 8");
  for (size_t i = 0; i + 8 <= Data.size(); i += 8) {
    const std::string type = TypeName(Data.substr(i, 4));
    const int64_t length = Be32(Data, i + 4);
    const size_t index = Next + i / 8;
    // The TOC lists more elements than follow it.
    if (index >= Elements.size()) {
      Out.Problems.push_back("lists " + type + ", which the file does not hold");
    } else if (Elements[index].Name != type || Elements[index].Length != length) {
      Out.Problems.push_back("lists " + type + " of " + Bytes(length) + " where the file has " +
                             Elements[index].Name + " of " + Bytes(Elements[index].Length));
    }
  }
}

// An unknown type gets no size and no problems, since Out.Width and Out.Height stay as they were.
void CheckElement(std::string_view Data, TCheckedEntry& Out) {
  const auto type = std::find_if(std::begin(ElementTypes), std::end(ElementTypes),
                                 [&](const TElementType& T) { return T.Type == Out.Name; });
  if (type == std::end(ElementTypes)) {
    Out.Encoding = "unknown element";
    return;
  }
  Out.Width = type->Width;
  Out.Height = type->Height;
  // Only the data after the head, which CheckIcns has already cut at the file's end.
  const auto length = static_cast<int64_t>(Data.size());
  const int64_t pixels = int64_t{type->Width} * type->Height;
  switch (type->Kind) {
    case ekRle:
      return CheckRle(Data, *type, Out);
    case ekMask:
      Out.Encoding = "8-bit mask";
      // One alpha byte per pixel: 16x16 needs 256.
      if (length != pixels)
        Out.Problems.push_back("mask of " + Bytes(length) + ", " +
                               SizeText(type->Width, type->Height) + " needs " + Bytes(pixels));
      return;
    case ekPicture:
      return CheckPicture(Data, *type, Out);
    case ekFixed:
      Out.Encoding = "indexed or 1-bit image";
      if (length != type->FixedBytes)
        Out.Problems.push_back("holds " + Bytes(length) + ", the type needs " +
                               Bytes(type->FixedBytes));
      return;
    case ekDirectory:
    case ekInfo:
      Out.Encoding = type->Kind == ekInfo ? "information" : "table of contents";
      return;
  }
}

// Every later element with a repeated Name is flagged with the offset of the first one, which
// stays unflagged. Three "is32" at bytes 8, 100 and 200 give two problems, both citing byte 8.
void CheckDuplicates(std::vector<TCheckedEntry>& Elements) {
  std::map<std::string, int64_t> seen;
  for (TCheckedEntry& element : Elements) {
    const auto [first, inserted] = seen.emplace(element.Name, element.Offset);
    if (!inserted)
      element.Problems.push_back("a second " + element.Name + " (the first is at byte " +
                                 std::to_string(first->second) + ")");
  }
}

}  // namespace

TIconCheck CheckIcns(std::string_view Data) {
  TIconCheck check;
  check.Format = "icns";
  const auto size = static_cast<int64_t>(Data.size());
  check.FileSize = size;
  // Below 8 bytes, the length field at byte 4 cannot be read, so nothing else is checked.
  if (size < HeadSize) {
    check.Problems.push_back("too short for a Mac icon header: " + Bytes(size));
    return check;
  }
  const int64_t announced = Be32(Data, 4);
  if (announced != size)
    check.Problems.push_back("the header gives the file " + Bytes(announced) + ", it has " +
                             Bytes(size));
  std::vector<std::string_view> contents;
  int64_t pos = HeadSize;
  // Each element needs a full 8-byte head. Anything shorter left at the end is reported once and
  // ends the walk.
  while (pos < size) {
    if (size - pos < HeadSize) {
      check.Problems.push_back(Bytes(size - pos) + " at the end that form no element");
      break;
    }
    TCheckedEntry element;
    element.Name = TypeName(Data.substr(static_cast<size_t>(pos), 4));
    element.Offset = pos;
    element.Length = Be32(Data, static_cast<size_t>(pos) + 4);
    // A length under 8 would never move pos past this element, so the walk stops here. The damaged
    // element gets no content, which leaves contents one shorter than Entries.
    if (element.Length < HeadSize) {
      element.Problems.push_back("its length " + std::to_string(element.Length) +
                                 " is shorter than its own head: the elements after it are lost");
      element.Encoding = "damaged";
      check.Entries.push_back(std::move(element));
      break;
    }
    // The end is clamped so the content substring stays inside Data. With pos 100, Length 50 and a
    // 120-byte file, end is 120, the content is 12 bytes, and the message says the element ends at
    // 150.
    const int64_t end = std::min(pos + element.Length, size);
    if (pos + element.Length > size)
      element.Problems.push_back("runs past the end of the file: ends at " +
                                 std::to_string(pos + element.Length) + ", the file has " +
                                 Bytes(size));
    contents.push_back(Data.substr(static_cast<size_t>(pos + HeadSize),
                                   static_cast<size_t>(end - pos - HeadSize)));
    check.Entries.push_back(std::move(element));
    pos = end;
  }
  if (check.Entries.empty()) check.Problems.push_back("holds no elements");
  // Runs over contents, so a damaged last element gets no further checks.
  for (size_t i = 0; i < contents.size(); ++i) {
    TCheckedEntry& element = check.Entries[i];
    // The TOC needs the whole list and its own successor index, so it is checked only after every
    // head has been read.
    if (element.Name == "TOC ")
      CheckDirectory(contents[i], check.Entries, i + 1, element);
    else
      CheckElement(contents[i], element);
  }
  // Runs last, so its message follows each element's own problems.
  CheckDuplicates(check.Entries);
  return check;
}

}  // namespace lx::detail
