/*
 * Turns icon images into file bytes, either as a PNG from the default image filter or as an RGB
 * PNG without alpha through libpng's simplified API. OnBackground composes the icon over a solid
 * colour for opaque sets. PngOfSize wraps PngFile as a TSetFile whose Make asks Icons for its
 * size.
 */
#include "app/iconsets/set_file.h"

#include <png.h>

#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"

std::unique_ptr<TlxBitmap> OnBackground(const TImageOfSize& Icons, int Size, int Inner,
                                        TlxColor Background) {
  auto picture = std::make_unique<TlxBitmap>(Size, Size);
  // The top byte is forced to 0xFF, so the background is opaque whatever alpha Background carries.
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

std::string OpaquePngFile(const TlxBitmap& Image, const std::string& Path) {
  const TlxColor* pixels = Image.Bits();
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(Image.Width()) * Image.Height() * 3);
  for (size_t i = 0; i < size_t(Image.Width()) * Image.Height(); ++i)
    for (const uint8_t channel : {ColorRed(pixels[i]), ColorGreen(pixels[i]), ColorBlue(pixels[i])})
      rgb.push_back(channel);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(Image.Width());
  image.height = static_cast<png_uint_32>(Image.Height());
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string png;
  // The first call, with no buffer, only reports the size needed. The second call fills a buffer
  // of that size, and the final resize trims it to the bytes actually written.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr))
      png.clear();
  }
  png_image_free(&image);
  if (png.empty()) throw EWriteError("Cannot encode the PNG image for \"" + Path + "\"");
  png.resize(size);
  return png;
}

TSetFile PngOfSize(const std::string& Path, int Size) {
  return {Path, [Path, Size](const TImageOfSize& Icons) { return PngFile(Icons(Size), Path); }};
}
