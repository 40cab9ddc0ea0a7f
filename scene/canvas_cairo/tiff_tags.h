#pragma once
// The first image directory of a TIFF structure as a JPEG's EXIF block holds it, which is
// where a JPEG records its orientation. Classic and BigTIFF, either byte order. (TIFF files
// themselves are read by libtiff, directory and all.)

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class TStream;

namespace lx::detail {

inline constexpr uint16_t TiffOrientation = 274;

// The value of each of Tags that the first directory holds as one unsigned integer (SHORT,
// LONG or LONG8), by tag; of a tag that repeats, its first entry, as libtiff reads it. The
// structure starts at the stream's position. Tags that are missing, of other types or damaged
// are left out; nothing is raised.
std::map<uint16_t, uint64_t> ReadTiffTags(TStream& Stream, const std::vector<uint16_t>& Tags);

// The orientation code of a JPEG's APP1 block ("Exif\0\0" and a TIFF structure); 0 when it
// has none.
int ExifOrientation(std::string_view App1);

}  // namespace lx::detail
