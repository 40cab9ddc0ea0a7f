#pragma once
// Pictures built to cost a decoder far more than their size suggests, generated at run time
// so that tests can keep them small and benchmarks can scale them: a GIF of many frames (only
// the first is ever shown) and a JPEG of many empty comment segments before its image.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/canvas_cairo/image_encode.h"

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
  const std::string jpeg = detail::EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()),
                                               {16, 16}, detail::ifJpeg, 95)
                               .value();
  std::string out = jpeg.substr(0, 2);
  out.reserve(jpeg.size() + 4 * size_t(Segments));
  for (int i = 0; i < Segments; ++i)
    out += std::string("\xFF\xFE\x00\x02", 4);
  return out + jpeg.substr(2);
}

}  // namespace lx::test
