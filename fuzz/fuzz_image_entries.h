#pragma once
// The fuzzed entry point of image decoding, shared by the libFuzzer target and the test that
// replays its corpus: signature dispatch, every format's decoder and size probe. Damaged
// input may only fail to decode (EImageDecodeError). What decodes must agree with the size
// probe, and its pixels are all read, turned and scaled; a broken invariant raises
// std::logic_error.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/stream.h"
#include "scene/canvas_cairo/ico_reader.h"
#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

inline int64_t FuzzArea(TImageSize Size) {
  return int64_t{Size.Width} * Size.Height;
}

inline void FuzzImageEntry(std::string_view Data) {
  TMemoryStream stream{std::string(Data)};
  std::optional<TImageSize> probed;
  try {
    probed = ReadImageSize(stream);
  } catch (const EImageDecodeError&) {
  }
  // Turned a quarter and halved, so that both finishing steps see every decoded picture.
  const TDecodeOptions options{
      [](TImageSize Upright) {
        return TImageSize{(Upright.Width + 1) / 2, (Upright.Height + 1) / 2};
      },
      1};
  TDecodedImage image;
  try {
    stream.SetPosition(0);
    image = DecodeImage(stream, options);
  } catch (const EImageDecodeError&) {
    return;
  }
  const TImageSize halved = Swapped(image.Size);
  if (!probed) throw std::logic_error("the picture decodes but its size probe refuses it");
  const TImageSize expected{(probed->Width + 1) / 2, (probed->Height + 1) / 2};
  // The probe names an icon's best image by its header; when that one is damaged, a smaller
  // one decodes instead.
  const bool smallerIcon = IsIconFile(Data) && FuzzArea(expected) > FuzzArea(halved);
  if (halved != expected && !smallerIcon)
    throw std::logic_error("the size probe and the decoder disagree");
  uint32_t sum = 0;
  for (int64_t i = 0; i < FuzzArea(image.Size); ++i)
    sum += image.Pixels[i];
  if (FuzzArea(image.Size) == 0 && sum == 0) throw std::logic_error("an empty picture decoded");
}

}  // namespace lx::detail
