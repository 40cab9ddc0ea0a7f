#include "app/iconfiles/cur_writer.h"

#include <vector>

#include "runtime/stream.h"
#include "scene/core/bitmap.h"

TCursorHotspot ScaledHotspot(TCursorHotspot Hotspot, int Size) {
  // The image pixel that covers the 256-unit pixel's top-left corner: the same spot of the
  // picture at every size, and never outside the image.
  return {Hotspot.X * Size / 256, Hotspot.Y * Size / 256};
}

std::string BuildCur(std::span<TlxBitmap* const> Images, TIcoPng Png, TCursorHotspot Hotspot) {
  std::vector<lx::detail::TIconFileImage> entries = lx::detail::IconFileImages(Images, Png);
  for (lx::detail::TIconFileImage& entry : entries) {
    const TCursorHotspot spot = ScaledHotspot(Hotspot, entry.Size);
    entry.Field4 = static_cast<uint16_t>(spot.X);
    entry.Field6 = static_cast<uint16_t>(spot.Y);
  }
  TMemoryStream out;
  lx::detail::WriteIconDirectory(out, 2, entries);
  return out.Bytes();
}
