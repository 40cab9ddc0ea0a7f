#pragma once
// Windows icon files: the directory, and the uncompressed bitmap (DIB) images inside it.
// PNG-compressed images go to the PNG decoder. Damaged files never make the reader look
// outside the bytes of the file.

#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

struct TIconEntry {
  // From the image's own header.
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  // Where the image's bytes lie, from the start of the file.
  int64_t Offset = 0;
  int64_t Size = 0;
  bool Png = false;
};

bool IsIconFile(std::string_view Head);
// The images whose bytes lie inside the file and whose header is usable (a PNG whose size is
// within the picture limit; an uncompressed DIB of 1, 4, 8, 16, 24 or 32 bits with all its
// colour pixels), best first: largest area, then most bits per pixel. The file starts at
// the stream's position.
std::vector<TIconEntry> ReadIconDirectory(TStream& Stream);
// The usable images (as above) of an icon or a cursor file, in directory order.
std::vector<TIconEntry> ReadIconImages(TStream& Stream);
// One image of the file at the stream's position, as listed by ReadIconImages.
TDecodedImage DecodeIconEntry(TStream& Stream, const TIconEntry& Entry,
                              const TDecodeOptions& Options);
// The best image that decodes. A DIB takes its 32-bit alpha channel unless it is all zero;
// the other depths, and 32 bits without alpha, take it from the AND mask (opaque when the
// mask is missing).
TDecodedImage DecodeIcon(TStream& Stream, const TDecodeOptions& Options);
// The size of the best image, by its header.
TImageSize IconSize(TStream& Stream);

}  // namespace lx::detail
