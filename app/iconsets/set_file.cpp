#include "app/iconsets/set_file.h"

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"

std::unique_ptr<TlxBitmap> OnBackground(const TImageOfSize& Icons, int Size, int Inner,
                                        TlxColor Background) {
  auto picture = std::make_unique<TlxBitmap>(Size, Size);
  picture->Clear(Background | 0xFF000000);
  TlxBitmap& icon = Icons(Inner);
  // Inner has the parity of Size, so the icon sits on whole pixels, unresampled.
  const float at = float(Size - Inner) / 2;
  picture->Canvas()->DrawBitmap(icon, MakeRect(0, 0, Inner, Inner),
                                MakeRect(at, at, at + Inner, at + Inner), 1, false);
  return picture;
}

std::string PngFile(TlxBitmap& Image, const std::string& Path) {
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, Image, "png", {}) || png.Size() == 0)
    throw EWriteError("Cannot encode the PNG image for \"" + Path + "\"");
  return png.Bytes();
}

TSetFile PngOfSize(const std::string& Path, int Size) {
  return {Path, [Path, Size](const TImageOfSize& Icons) { return PngFile(Icons(Size), Path); }};
}
