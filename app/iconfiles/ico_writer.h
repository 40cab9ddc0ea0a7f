#pragma once
// The Windows icon (.ico) writer, and the directory layout it shares with cursors.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TStream;
class TlxBitmap;

// Which images of a Windows icon or cursor are stored as PNG: those of 256 pixels (the layout
// every Windows since Vista reads, and the default), all of them (the smallest file), or none.
enum TIcoPng { ipLarge, ipAll, ipNone };

// Writes the six images, each redrawn to its size 16, 32, 48, 64, 128 or 256 first, as one
// icon file; the 256-pixel image is a PNG from the default image filter. Raises EFCreateError
// or EWriteError (also when the PNG cannot be made); a file already there is then unchanged.
void SaveIcoFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64, TlxBitmap& B128,
                 TlxBitmap& B256, const std::string& FileName);
// The same icon file written into Stream; raises EWriteError when the PNG cannot be made.
void SaveIcoToStream(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64,
                     TlxBitmap& B128, TlxBitmap& B256, TStream& Stream);
// An icon file of Images, each square and already at its size (1 to 256 pixels, no two
// alike), PNG-compressed as Png says. Raises EWriteError when a PNG cannot be made.
std::string BuildIco(std::span<TlxBitmap* const> Images, TIcoPng Png);

namespace lx::detail {

// One image of an icon or cursor file. The two 16-bit directory fields hold the colour planes
// and the depth for an icon, the hotspot for a cursor.
struct TIconFileImage {
  int Size = 0;
  std::string Data;
  uint16_t Field4 = 1;
  uint16_t Field6 = 32;
};

// Whether an image of Size pixels is stored as PNG under Png.
bool IsPngEntry(int Size, TIcoPng Png);
// An image as an icon file holds it: a complete PNG file, or a 32-bit DIB, bottom row first,
// followed by its AND mask (1 bit per pixel, set where alpha is 0).
std::string IconImageData(TlxBitmap& Image, bool Png);
// The images as an icon file holds them, in directory order (below), encoded as Png says.
std::vector<TIconFileImage> IconFileImages(std::span<TlxBitmap* const> Images, TIcoPng Png);
// The directory order of Sizes (indexes into it): ascending, the smallest last, as the
// studio has always written its icons.
std::vector<size_t> DirectoryOrder(std::span<const int> Sizes);
// Header (Type 1 for an icon, 2 for a cursor), directory and image data, in the order given.
void WriteIconDirectory(TStream& Out, uint16_t Type, const std::vector<TIconFileImage>& Images);

// An icon file from images already at their sizes: Dibs holds the 16, 32, 48, 64 and 128
// pixel bitmaps, Png the 256-pixel image as a complete PNG file. The directory and the data
// run 32, 48, 64, 128, 256, 16.
void WriteIco(TStream& Out, const std::array<const TlxBitmap*, 5>& Dibs, const std::string& Png);

}  // namespace lx::detail
