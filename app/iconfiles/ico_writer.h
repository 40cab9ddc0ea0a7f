#pragma once
// The Windows icon (.ico) writer.

#include <array>
#include <string>

class TStream;
class TlxBitmap;

// Writes the six images, each redrawn to its size 16, 32, 48, 64, 128 or 256 first, as one
// icon file; the 256-pixel image is a PNG from the default image filter. Raises EFCreateError
// or EWriteError (also when the PNG cannot be made); a file already there is then unchanged.
void SaveIcoFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64, TlxBitmap& B128,
                 TlxBitmap& B256, const std::string& FileName);
// The same icon file written into Stream; raises EWriteError when the PNG cannot be made.
void SaveIcoToStream(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64,
                     TlxBitmap& B128, TlxBitmap& B256, TStream& Stream);

namespace lx::detail {

// An icon file from images already at their sizes: Dibs holds the 16, 32, 48, 64 and 128
// pixel bitmaps, Png the 256-pixel image as a complete PNG file. The directory and the data
// run 32, 48, 64, 128, 256, 16; the bitmaps are 32-bit DIBs, bottom row first, each followed
// by its AND mask (1 bit per pixel, set where alpha is 0).
void WriteIco(TStream& Out, const std::array<const TlxBitmap*, 5>& Dibs, const std::string& Png);

}  // namespace lx::detail
