#pragma once
// JPEG XL through libjxl, the bare code stream and the container alike; of an animation, its
// first frame. libjxl turns the picture upright by its orientation field. Pictures stored in
// libjxl's own colour space (XYB) come out as sRGB; pictures kept in their original space
// carry its ICC profile, which is applied as for JPEG.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsJxl(std::string_view Head);
TDecodedImage DecodeJxl(TStream& Stream, const TDecodeOptions& Options);
TImageSize JxlSize(TStream& Stream);

}  // namespace lx::detail
