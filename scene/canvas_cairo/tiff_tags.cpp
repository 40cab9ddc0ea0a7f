/*
 * Reads the first image directory of TIFF data at a stream's position and returns the requested
 * tags that hold one SHORT or LONG value (or LONG8 in BigTIFF), keyed by tag. The header's
 * byte-order mark sets the reader's endianness, and its version number selects the classic or
 * BigTIFF layout. Offsets count from where the header starts. ExifOrientation runs this over the
 * TIFF data inside an Exif APP1 segment.
 */
#include "scene/canvas_cairo/tiff_tags.h"

#include <algorithm>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/stream.h"

namespace lx::detail {
namespace {

using namespace std::string_view_literals;

constexpr uint16_t TypeShort = 3, TypeLong = 4, TypeLong8 = 16;
// A directory holds at most this many entries in classic TIFF; BigTIFF counts beyond it
// are damage as far as we are concerned.
constexpr uint64_t MaxEntries = 65535;

class TTiffReader {
 public:
  TTiffReader(TStream& Stream, bool BigEndian) : In(Stream), BigEndian(BigEndian) {}

  // Builds the value most significant byte first; for little-endian data it walks the bytes
  // backwards, so bytes 01 02 with Size 2 give 0x0201.
  uint64_t Number(std::string_view Bytes, size_t At, int Size) const {
    uint64_t value = 0;
    for (int i = 0; i < Size; ++i) {
      const auto byte = static_cast<uint8_t>(Bytes[At + (BigEndian ? i : Size - 1 - i)]);
      value = value << 8 | byte;
    }
    return value;
  }

  std::string Bytes(int64_t Count) {
    std::string bytes(static_cast<size_t>(Count), '\0');
    In.ReadBuffer(bytes.data(), Count);
    return bytes;
  }

  TStream& In;
  bool BigEndian;
};

}  // namespace

std::map<uint16_t, uint64_t> ReadTiffTags(TStream& Stream, const std::vector<uint16_t>& Tags) {
  std::map<uint16_t, uint64_t> found;
  try {
    const int64_t base = Stream.Position();
    std::string head(8, '\0');
    if (Stream.Read(head.data(), 8) != 8) return found;
    if (!head.starts_with("II"sv) && !head.starts_with("MM"sv)) return found;
    TTiffReader reader(Stream, head[0] == 'M');
    const bool big = reader.Number(head, 2, 2) == 43;
    if (!big && reader.Number(head, 2, 2) != 42) return found;
    // Classic: 4-byte offsets, 12-byte entries; BigTIFF: 8-byte offsets, 20-byte entries.
    const int offsetSize = big ? 8 : 4;
    const int countSize = big ? 8 : 2;
    const int entrySize = big ? 20 : 12;
    // BigTIFF keeps the first directory's offset in the next 8 bytes, so they are appended to the
    // header and read at index 8.
    const uint64_t directory =
        big ? reader.Number(head + reader.Bytes(8), 8, 8) : reader.Number(head, 4, 4);
    // The offset is capped so that adding it to base cannot overflow.
    Stream.SetPosition(base + static_cast<int64_t>(std::min<uint64_t>(directory, INT64_MAX / 2)));
    const uint64_t count = reader.Number(reader.Bytes(countSize), 0, countSize);
    if (count > MaxEntries) return found;
    const std::string entries = reader.Bytes(static_cast<int64_t>(count) * entrySize);
    for (size_t at = 0; at < entries.size(); at += entrySize) {
      const auto tag = static_cast<uint16_t>(reader.Number(entries, at, 2));
      const uint64_t type = reader.Number(entries, at + 2, 2);
      const uint64_t values = reader.Number(entries, at + 4, offsetSize);
      // Only entries with exactly one value count; that value sits inline right after the count
      // field, and try_emplace keeps a repeated tag's first entry.
      if (values != 1 || std::find(Tags.begin(), Tags.end(), tag) == Tags.end()) continue;
      const size_t value = at + 4 + offsetSize;
      if (type == TypeShort) found.try_emplace(tag, reader.Number(entries, value, 2));
      if (type == TypeLong) found.try_emplace(tag, reader.Number(entries, value, 4));
      if (type == TypeLong8 && big) found.try_emplace(tag, reader.Number(entries, value, 8));
    }
  } catch (const EStreamError&) {
    // A directory cut short holds none of the tags.
  }
  return found;
}

int ExifOrientation(std::string_view App1) {
  constexpr std::string_view ExifHeader("Exif\0\0", 6);
  // 0 when the segment is not Exif or has no single-valued orientation tag.
  if (!App1.starts_with(ExifHeader)) return 0;
  TMemoryStream tiff{std::string(App1.substr(ExifHeader.size()))};
  const auto tags = ReadTiffTags(tiff, {TiffOrientation});
  const auto orientation = tags.find(TiffOrientation);
  return orientation == tags.end() ? 0 : static_cast<int>(orientation->second);
}

}  // namespace lx::detail
