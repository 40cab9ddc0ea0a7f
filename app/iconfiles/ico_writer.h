#pragma once
// The Windows icon (.ico) writer.

#include <array>
#include <string>

class TStream;
class TlxBitmap;

namespace lx::detail {

// An icon file from images already at their sizes: Dibs holds the 16, 32, 48, 64 and 128
// pixel bitmaps, Png the 256-pixel image as a complete PNG file. The directory and the data
// run 32, 48, 64, 128, 256, 16; the bitmaps are 32-bit DIBs, bottom row first, without mask.
void WriteIco(TStream& Out, const std::array<const TlxBitmap*, 5>& Dibs, const std::string& Png);

}  // namespace lx::detail
