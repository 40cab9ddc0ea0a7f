#pragma once
// Pictures built to cost a decoder far more than their size suggests, generated at run time
// so that tests can keep them small and benchmarks can scale them: a GIF of many frames (only
// the first is ever shown), a JPEG of many empty comment segments before its image, and a
// PNG of a few kilobytes that holds a huge picture.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/canvas_cairo/pixbuf_encoder.h"

namespace lx::test {

// A GIF89a of Frames 1 x 1 frames on a 1 x 1 screen: the first red, every later one blue.
inline std::string ManyFrameGif(int Frames) {
  std::string gif("GIF89a\x01\x00\x01\x00\x81\x00\x00", 13);  // global table of 4 colours
  gif += std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00\x00", 12);
  for (int i = 0; i < Frames; ++i) {
    gif += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    // LZW, minimum code size 2: clear (4), the index (0 or 1), end (5), in 3-bit codes.
    gif += i == 0 ? std::string("\x02\x02\x44\x01\x00", 5) : std::string("\x02\x02\x4C\x01\x00", 5);
  }
  return gif + "\x3B";
}

// A 16 x 16 JPEG of one colour (0xRRGGBB) with Segments empty comments right after its start.
inline std::string ManySegmentJpeg(int Segments, uint32_t Color) {
  const std::vector<uint32_t> pixels(16 * 16, 0xFF000000u | Color);
  const std::string jpeg = detail::EncodeWithPixbuf(reinterpret_cast<const uint8_t*>(pixels.data()),
                                                    {16, 16}, detail::ifJpeg, 95)
                               .value();
  std::string out = jpeg.substr(0, 2);
  out.reserve(jpeg.size() + 4 * size_t(Segments));
  for (int i = 0; i < Segments; ++i)
    out += std::string("\xFF\xFE\x00\x02", 4);
  return out + jpeg.substr(2);
}

// A valid PNG of Width x Height black pixels at one bit each, compressed to almost nothing:
// 16384 x 16384 takes about 30 KB. Empty when libpng fails.
inline std::string HugePng(int Width, int Height) {
  std::string out;
  std::vector<png_byte> row(size_t(Width + 7) / 8, 0);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  const auto append = [](png_structp Png, png_bytep Data, size_t Count) {
    static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<char*>(Data), Count);
  };
  png_set_write_fn(png, &out, append, nullptr);
  png_set_IHDR(png, info, png_uint_32(Width), png_uint_32(Height), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < Height; ++y)
    png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace lx::test
