#pragma once
// PNG through libpng, straight into the target's rows, interlaced pictures included; the
// embedded ICC profile (iCCP) is applied.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsPng(std::string_view Head);
// The data must run through the IEND chunk: an interlaced picture cut after its first pass
// has every row, but only a coarse sketch of it.
TDecodedImage DecodePng(TStream& Stream, const TDecodeOptions& Options);
TImageSize PngSize(TStream& Stream);

}  // namespace lx::detail
