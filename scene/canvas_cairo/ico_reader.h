#pragma once
// Windows icon files: the directory, and the uncompressed bitmap (DIB) images inside it.
// PNG-compressed images are handed back as bytes for the PNG decoder. Damaged files never
// make the reader look outside the data it was given.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>
#include <vector>

#include "scene/canvas_cairo/gobject_ptr.h"

namespace lx::detail {

struct TIconEntry {
  // From the image's own header when it can be read, else from the directory (0 meaning 256).
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  // The image's bytes inside the file: a complete PNG file or a DIB without file header.
  std::string_view Data;
  bool IsPng() const;
};

bool IsIconFile(std::string_view Data);
// The images whose bytes lie inside Data, best first: largest area, then most bits per pixel.
std::vector<TIconEntry> ReadIconDirectory(std::string_view Data);
// Decodes a DIB icon image (info header, colour table, pixels, optional AND mask) into straight
// RGBA. 32-bit images take their alpha channel unless it is all zero; the others, and 32-bit
// images without alpha, take it from the AND mask (opaque when the mask is missing).
// Null when the image is compressed, of an unknown depth or cut short.
TGObjectPtr<GdkPixbuf> DecodeIconBitmap(std::string_view Dib);

}  // namespace lx::detail
