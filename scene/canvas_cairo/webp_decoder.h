#pragma once
// WebP through libwebp: lossy and lossless, with alpha; of an animation, its first frame on
// the animation's canvas. The embedded ICC profile (ICCP) and the EXIF orientation are
// applied as for JPEG. A picture wanted smaller is scaled by libwebp as it decodes, so only
// the small picture is ever held.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsWebp(std::string_view Head);
TDecodedImage DecodeWebp(TStream& Stream, const TDecodeOptions& Options);
TImageSize WebpSize(TStream& Stream);

}  // namespace lx::detail
