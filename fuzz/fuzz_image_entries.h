#pragma once
// The fuzzed entry point of image decoding, shared by the libFuzzer target and the test that
// replays its corpus: signature dispatch, the GdkPixbuf loaders with our completeness checks,
// the icon reader and the size probe. Damaged input may only fail to decode. What decodes
// must write all its pixels, turned, and the size probe must agree with it; a broken
// invariant raises std::logic_error.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/pixbuf_codec.h"

namespace lx::detail {

inline void FuzzImageEntry(std::string_view Data) {
  const auto image = DecodeImage(Data);
  TMemoryStream stream{std::string(Data)};
  const TImageSize probed = ReadImageSize(stream);
  if (!image) return;
  const TImageSize size = image->Size();
  if (probed != size) throw std::logic_error("the size probe and the decoder disagree");
  std::vector<uint8_t> pixels(size_t(size.Width) * size.Height * 4);
  image->WriteBgra(pixels.data(), 1);
}

}  // namespace lx::detail
