#pragma once
// Lossless JPEG 2000 (JP2 file format) encoding through OpenJPEG.

#include <vector>

#include "scene/core/color.h"

class TStream;

namespace lx::detail {

// Writes Width x Height straight colours, row by row from the top, as a JP2 file of four 8-bit
// components red, green, blue, alpha: sRGB, reversible 5/3 wavelet, one lossless layer, six
// resolutions, 64 x 64 code blocks, LRCP order, one tile, no colour transform, and a channel
// definition box marking the fourth component as the opacity of the whole image. Returns
// false when the encoder fails; whatever reached Out by then is no usable file.
bool EncodeJp2(const std::vector<TlxColor>& Pixels, int Width, int Height, TStream& Out);

}  // namespace lx::detail
