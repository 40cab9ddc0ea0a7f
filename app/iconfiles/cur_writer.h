#pragma once
// The Windows cursor (.cur) writer: an icon file whose directory holds each image's hotspot,
// the pixel the pointer's position names.

#include <span>
#include <string>

#include "app/iconfiles/ico_writer.h"

class TlxBitmap;

// A hotspot in the units of a 256-pixel image, so that one hotspot serves every size.
struct TCursorHotspot {
  int X = 0;
  int Y = 0;
};

// The pixel of an image of Size pixels that holds Hotspot (0 to 255 on each axis).
TCursorHotspot ScaledHotspot(TCursorHotspot Hotspot, int Size);
// A cursor file of Images, each square and already at its size (1 to 256 pixels, no two
// alike), PNG-compressed as Png says, each with Hotspot scaled to its size. Raises
// EWriteError when a PNG cannot be made.
std::string BuildCur(std::span<TlxBitmap* const> Images, TIcoPng Png, TCursorHotspot Hotspot);
