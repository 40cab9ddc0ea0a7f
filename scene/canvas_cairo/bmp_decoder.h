#pragma once
// BMP: the file header, any info header from the 12-byte core header to the 124-byte fifth
// version, 1, 4, 8, 16, 24 and 32 bits a pixel, bit fields (alpha included) and the RLE8
// and RLE4 compressions, with an embedded colour profile. Rows go to the decode target one
// by one as they are read; the size probe reads the same header the same way.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsBmp(std::string_view Head);
// A file whose pixel data end early is damaged. Pixels that RLE data skip stay transparent;
// a 32-bit picture takes its alpha only from an alpha bit field, as the format says.
TDecodedImage DecodeBmp(TStream& Stream, const TDecodeOptions& Options);
TImageSize BmpSize(TStream& Stream);

}  // namespace lx::detail
