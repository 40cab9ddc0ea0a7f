#pragma once
// TIFF through libtiff: the first image directory, read by libtiff for the size probe as for
// the decoder, so that both see the same picture. Every photometric form libtiff converts to
// RGBA is decoded; rows go to the decode target a strip (or a row of tiles) at a time.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsTiff(std::string_view Head);
// Anything libtiff reports as an error makes the picture damaged.
TDecodedImage DecodeTiff(TStream& Stream, const TDecodeOptions& Options);
TImageSize TiffSize(TStream& Stream);

}  // namespace lx::detail
