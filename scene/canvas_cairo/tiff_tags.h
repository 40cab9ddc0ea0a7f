#pragma once
// The first image directory of a TIFF structure: a TIFF file's, or the one inside a JPEG's
// EXIF block, which is how both record their size and orientation. Classic and BigTIFF,
// either byte order.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class TStream;

namespace lx::detail {

inline constexpr uint16_t TiffImageWidth = 256;
inline constexpr uint16_t TiffImageLength = 257;
inline constexpr uint16_t TiffOrientation = 274;

// The value of each of Tags that the first directory holds as one unsigned integer (SHORT,
// LONG or LONG8), by tag. The structure starts at the stream's position. Tags that are
// missing, of other types or damaged are left out; nothing is raised.
std::map<uint16_t, uint64_t> ReadTiffTags(TStream& Stream, const std::vector<uint16_t>& Tags);

// The orientation code of a JPEG's APP1 block ("Exif\0\0" and a TIFF structure); 0 when it
// has none.
int ExifOrientation(std::string_view App1);

}  // namespace lx::detail
