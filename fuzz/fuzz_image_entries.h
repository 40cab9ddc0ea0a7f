#pragma once
// The fuzzed entry point of image decoding, shared by the libFuzzer target and the test that
// replays its corpus: signature dispatch, every format's decoder and size probe. Damaged
// input may only fail to decode (EImageDecodeError). What decodes must agree with the size
// probe; pictures of ordinary size are also turned and scaled. A broken invariant raises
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

// Pictures up to this size are also turned and halved; for a larger one (a few bytes may
// declare a quarter of a gigapixel) that would only spend the fuzzer's time.
inline constexpr int64_t FuzzFinishedPixels = int64_t{1} << 20;

inline void FuzzImageEntry(std::string_view Data) {
  TMemoryStream stream{std::string(Data)};
  std::optional<TImageSize> probed;
  try {
    probed = ReadImageSize(stream);
  } catch (const EImageDecodeError&) {
  }
  const bool finish = probed && FuzzArea(*probed) <= FuzzFinishedPixels;
  TDecodeOptions options;
  if (finish) {
    options.Choose = [](TImageSize Upright) {
      return TImageSize{(Upright.Width + 1) / 2, (Upright.Height + 1) / 2};
    };
    options.QuarterTurns = 1;
  }
  TDecodedImage image;
  try {
    stream.SetPosition(0);
    image = DecodeImage(stream, options);
  } catch (const EImageDecodeError&) {
    return;
  }
  if (!probed) throw std::logic_error("the picture decodes but its size probe refuses it");
  const TImageSize decoded = finish ? Swapped(image.Size) : image.Size;
  const TImageSize expected =
      finish ? TImageSize{(probed->Width + 1) / 2, (probed->Height + 1) / 2} : *probed;
  // The probe names an icon's best image by its header; when that one is damaged, a smaller
  // one decodes instead.
  const bool smallerIcon = IsIconFile(Data) && FuzzArea(expected) > FuzzArea(decoded);
  if (decoded != expected && !smallerIcon)
    throw std::logic_error("the size probe and the decoder disagree");
}

}  // namespace lx::detail
