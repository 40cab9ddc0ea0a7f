// The Windows icon side of the icon checker (icon_check.h).

#include <algorithm>
#include <map>
#include <tuple>

#include "app/iconfiles/icon_check.h"

namespace lx::detail {
namespace {

// The icon file header is 6 bytes, with the type at offset 2 and the image count at offset 4; each
// of the count directory entries after it takes 16 bytes.
constexpr int64_t HeaderSize = 6;
constexpr int64_t EntrySize = 16;
// The bitmap info header a DIB image must begin with; ImageDepth and CheckDib read its fields at
// fixed offsets below this size.
constexpr int64_t InfoHeaderSize = 40;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";

// Reads Bytes bytes at Pos as a little-endian unsigned value, last byte first: the bytes 34 12
// with Bytes 2 give 0x1234. There is no bounds check, so Pos + Bytes must lie within Data.
uint32_t Le(std::string_view Data, int64_t Pos, int Bytes) {
  uint32_t value = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(Data[static_cast<size_t>(Pos) + i]);
  return value;
}

std::string Bytes(int64_t Count) {
  return std::to_string(Count) + (Count == 1 ? " byte" : " bytes");
}

// The fields of one 16-byte directory entry as the checks below use them; Offset and Length come
// from unsigned 32-bit fields, so they are never negative.
struct TDirectoryEntry {
  int Width = 0;
  int Height = 0;
  // 0 when the directory does not say: a cursor's entry holds its hotspot there.
  int BitCount = 0;
  int64_t Offset = 0;
  int64_t Length = 0;
};

// An icon entry's planes and bit-count fields hold the colour planes and the depth; a
// cursor's hold the hotspot's x and y.
TDirectoryEntry ReadEntry(std::string_view Data, int64_t At, bool Cursor, TCheckedEntry& Out) {
  // A width or height byte of 0 stands for 256, so sides run from 1 to 256.
  const auto side = [](uint32_t Byte) { return Byte == 0 ? 256 : static_cast<int>(Byte); };
  // The braces follow the struct's field order, so Offset is read from entry offset 12 and Length
  // from entry offset 8.
  const TDirectoryEntry entry{side(Le(Data, At, 1)), side(Le(Data, At + 1, 1)),
                              Cursor ? 0 : static_cast<int>(Le(Data, At + 6, 2)),
                              Le(Data, At + 12, 4), Le(Data, At + 8, 4)};
  Out.Width = entry.Width;
  Out.Height = entry.Height;
  Out.Offset = entry.Offset;
  Out.Length = entry.Length;
  // For a cursor, HasHotspot also marks the entry, and CheckDuplicates relies on that mark.
  if (Cursor) {
    Out.HasHotspot = true;
    Out.HotspotX = static_cast<int>(Le(Data, At + 4, 2));
    Out.HotspotY = static_cast<int>(Le(Data, At + 6, 2));
  }
  return entry;
}

// The depth the image's own header gives: a DIB's bit count, 32 for a PNG, 0 when unknown.
int ImageDepth(std::string_view Data, const TDirectoryEntry& Entry) {
  const auto size = static_cast<int64_t>(Data.size());
  // Without the 40 header bytes from Offset onward there is nothing to read, so the depth is
  // unknown. This test also keeps the read at image offset 14 inside Data.
  if (Entry.Offset < HeaderSize || Entry.Offset + InfoHeaderSize > size) return 0;
  const std::string_view image = Data.substr(static_cast<size_t>(Entry.Offset));
  // A PNG counts as 32 bits without its header being read; a DIB's depth is the 16-bit bit count
  // at offset 14.
  return image.starts_with(PngSignature) ? 32 : static_cast<int>(Le(image, 14, 2));
}

bool IsDepth(int Bits) {
  return Bits == 1 || Bits == 4 || Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32;
}

// A DIB image: its header against the directory entry, and its colour data and AND mask
// against the bytes the entry holds.
void CheckDib(std::string_view Image, const TDirectoryEntry& Entry, TCheckedEntry& Out) {
  auto& problems = Out.Problems;
  const auto length = static_cast<int64_t>(Image.size());
  // Without the full header no field can be read, so only the length is reported.
  if (length < InfoHeaderSize) {
    Out.Encoding = "DIB";
    problems.push_back("too short for a bitmap header: " + Bytes(length) + " of " +
                       Bytes(InfoHeaderSize));
    return;
  }
  // The header's own size field may exceed 40; the palette and pixels start after it, as colourEnd
  // shows.
  const int64_t headerSize = Le(Image, 0, 4);
  // Width and height are signed in the header, so a negative height stays negative and fails the
  // directory comparison.
  const int64_t width = static_cast<int32_t>(Le(Image, 4, 4));
  const int64_t height = static_cast<int32_t>(Le(Image, 8, 4));
  const int planes = static_cast<int>(Le(Image, 12, 2));
  const int bits = static_cast<int>(Le(Image, 14, 2));
  const uint32_t compression = Le(Image, 16, 4);
  const int64_t coloursUsed = Le(Image, 32, 4);
  Out.Encoding = "DIB " + std::to_string(bits) + "-bit";
  if (headerSize < InfoHeaderSize || headerSize > length)
    problems.push_back("bitmap header size " + std::to_string(headerSize) + " is not possible");
  if (width != Entry.Width)
    problems.push_back("bitmap width " + std::to_string(width) + ", the directory says " +
                       std::to_string(Entry.Width));
  // The height covers the colour rows and the AND mask rows together, so a 32-pixel entry needs
  // 64.
  if (height != 2 * int64_t{Entry.Height})
    problems.push_back("bitmap height " + std::to_string(height) +
                       ", twice the directory's height is " + std::to_string(2 * Entry.Height));
  if (planes != 1) problems.push_back(std::to_string(planes) + " colour planes, not 1");
  if (!IsDepth(bits)) problems.push_back(std::to_string(bits) + " bits per pixel is no DIB depth");
  // A directory bit count of 0 is not compared; every cursor entry has 0.
  if (Entry.BitCount != 0 && Entry.BitCount != bits)
    problems.push_back("the directory says " + std::to_string(Entry.BitCount) +
                       " bits per pixel, the bitmap has " + std::to_string(bits));
  // Compression 3 is accepted only at 16 and 32 bits, where it adds three 4-byte colour masks (12
  // bytes) ahead of the pixels.
  const bool bitfields = compression == 3 && (bits == 16 || bits == 32);
  if (compression != 0 && !bitfields)
    problems.push_back("compressed bitmap (method " + std::to_string(compression) +
                       "), which icons cannot hold");
  // The sizes below are computed only from a header without problems and with positive sides.
  if (!problems.empty() || width <= 0 || height <= 0) return;

  const int64_t rows = height / 2;
  // A depth of 8 or less has a palette of 4 bytes per colour: coloursUsed colours, or else 2 to
  // the depth. For example, 8 bits with coloursUsed 0 give 4 × 256 = 1024 bytes.
  const int64_t palette =
      bits <= 8 ? 4 * (coloursUsed > 0 ? coloursUsed : int64_t{1} << bits) : (bitfields ? 12 : 0);
  // Rows are padded to 4 bytes. A 32-pixel 32-bit image has 32 rows of 128 bytes (4096), and its
  // mask has rows of 4 bytes (128). With a 40-byte header, colourEnd is 4136 and needed is 4264.
  const int64_t colourBytes = (width * bits + 31) / 32 * 4 * rows;
  const int64_t maskBytes = (width + 31) / 32 * 4 * rows;
  const int64_t colourEnd = headerSize + palette + colourBytes;
  const int64_t needed = colourEnd + maskBytes;
  // The max keeps the reported amount at 0 when even the header's own size runs past the image.
  if (length < colourEnd) {
    problems.push_back("colour data short: " + Bytes(std::max<int64_t>(0, length - headerSize)) +
                       " of " + Bytes(palette + colourBytes));
    return;
  }
  // Image bytes that end exactly at the colour data are only a warning; a mask that is present but
  // short is a problem.
  if (length == colourEnd) {
    // Windows reads such an image, opaque where it has no alpha channel.
    Out.Encoding += " without AND mask";
    Out.Warnings.push_back("no AND mask: the doubled height announces " + Bytes(maskBytes) +
                           " after the colour data");
    return;
  }
  Out.Encoding += " with AND mask";
  // The entry's length must equal the computed size exactly, neither shorter nor longer.
  if (length < needed)
    problems.push_back("AND mask short: " + Bytes(length - colourEnd) + " of " + Bytes(maskBytes));
  else if (length > needed)
    problems.push_back("the directory gives " + Bytes(length) + ", the image needs " +
                       Bytes(needed));
}

void CheckImage(std::string_view Data, const TDirectoryEntry& Entry, TCheckedEntry& Out) {
  const auto size = static_cast<int64_t>(Data.size());
  // Running past the end does not stop the check; the part inside the file is still examined.
  if (Entry.Offset + Entry.Length > size)
    Out.Problems.push_back("runs past the end of the file: ends at " +
                           std::to_string(Entry.Offset + Entry.Length) + ", the file has " +
                           Bytes(size));
  // An offset inside the header or past the end, or a zero length, leaves no bytes to look at. A
  // too-small offset is reported as an overlap by CheckOverlaps.
  if (Entry.Offset < HeaderSize || Entry.Offset >= size || Entry.Length == 0) {
    Out.Encoding = "none";
    if (Entry.Length == 0) Out.Problems.push_back("the directory gives it 0 bytes");
    return;
  }
  // The view is clipped to the file, so it holds only the bytes actually present.
  const std::string_view image =
      Data.substr(static_cast<size_t>(Entry.Offset),
                  static_cast<size_t>(std::min(Entry.Length, size - Entry.Offset)));
  if (image.starts_with(PngSignature)) {
    Out.Encoding = "PNG";
    CheckEmbeddedPicture(image, true, Entry.Width, Entry.Height, Out.Problems);
  } else {
    CheckDib(image, Entry, Out);
  }
}

// Entries whose bytes overlap one another or the directory.
void CheckOverlaps(const std::vector<TDirectoryEntry>& Entries, int64_t DirectoryEnd,
                   std::vector<TCheckedEntry>& Out) {
  // The indexes are sorted by offset, so each entry is compared with its neighbour just before it,
  // and each problem lands on the entry's original index.
  std::vector<size_t> order(Entries.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t A, size_t B) { return Entries[A].Offset < Entries[B].Offset; });
  for (size_t k = 0; k < order.size(); ++k) {
    const TDirectoryEntry& entry = Entries[order[k]];
    // Entries of length 0 hold no bytes and are never reported as overlapping.
    if (entry.Offset < DirectoryEnd && entry.Length > 0)
      Out[order[k]].Problems.push_back("overlaps the directory, which ends at " +
                                       std::to_string(DirectoryEnd));
    if (k == 0) continue;
    const size_t before = order[k - 1];
    // Only the preceding entry in offset order is compared. Entries at offsets 100 (length 50) and
    // 120 give the one at 120 a problem naming the other.
    if (Entries[before].Offset + Entries[before].Length > entry.Offset && entry.Length > 0)
      Out[order[k]].Problems.push_back("overlaps " + Out[before].Name);
  }
}

void CheckDuplicates(std::string_view Data, const std::vector<TDirectoryEntry>& Entries,
                     std::vector<TCheckedEntry>& Out) {
  // The key is (width, height, depth), mapped to the first entry that has it; a later entry with
  // the same key names that first one.
  std::map<std::tuple<int, int, int>, size_t> seen;
  for (size_t i = 0; i < Entries.size(); ++i) {
    // A cursor's directory holds the hotspot where the depth would be, so its depth comes from the
    // image header, or is 0 when that header cannot be read.
    const int depth = Out[i].HasHotspot ? ImageDepth(Data, Entries[i]) : Entries[i].BitCount;
    const auto key = std::make_tuple(Entries[i].Width, Entries[i].Height, depth);
    const auto [first, inserted] = seen.emplace(key, i);
    if (!inserted) Out[i].Problems.push_back("same size and depth as " + Out[first->second].Name);
  }
}

}  // namespace

TIconCheck CheckIco(std::string_view Data) {
  TIconCheck check;
  const auto size = static_cast<int64_t>(Data.size());
  check.FileSize = size;
  // Under 6 bytes neither type nor count can be read, and Format stays empty.
  if (size < HeaderSize) {
    check.Problems.push_back("too short for an icon header: " + Bytes(size));
    return check;
  }
  const uint32_t type = Le(Data, 2, 2);
  // Any type other than 2 is checked as an icon.
  check.Format = type == 2 ? "cur" : "ico";
  const int64_t count = Le(Data, 4, 2);
  if (count == 0) check.Problems.push_back("the directory lists no images");
  // This is the end the header announces, used even when the file is shorter, so offsets inside it
  // count as overlaps.
  const int64_t directoryEnd = HeaderSize + count * EntrySize;
  // Only entries wholly inside the file are read: a 38-byte file with a count of 2 lists (38 − 6)
  // / 16 = 2 entries, and a 30-byte file lists 1.
  const int64_t listed = std::min(count, (size - HeaderSize) / EntrySize);
  if (listed < count)
    check.Problems.push_back("the directory of " + std::to_string(count) +
                             " entries runs past the end of the file (" + Bytes(size) + ")");
  std::vector<TDirectoryEntry> entries;
  // The value starts at the directory's end, so any bytes beyond both the directory and every
  // image count as trailing.
  int64_t imagesEnd = directoryEnd;
  for (int64_t i = 0; i < listed; ++i) {
    TCheckedEntry checked;
    checked.Name = "#" + std::to_string(i + 1);
    const TDirectoryEntry entry =
        ReadEntry(Data, HeaderSize + i * EntrySize, check.Format == "cur", checked);
    entries.push_back(entry);
    imagesEnd = std::max(imagesEnd, entry.Offset + entry.Length);
    CheckImage(Data, entry, checked);
    check.Entries.push_back(std::move(checked));
  }
  // These checks run only after every entry has been read, since they compare entries with one
  // another.
  CheckOverlaps(entries, directoryEnd, check.Entries);
  CheckDuplicates(Data, entries, check.Entries);
  // Trailing bytes are reported only when the whole directory was read; otherwise unread entries
  // could still claim them.
  if (listed == count && imagesEnd < size)
    check.Problems.push_back(Bytes(size - imagesEnd) + " after the last image");
  return check;
}

}  // namespace lx::detail
