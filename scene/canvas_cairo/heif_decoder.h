#pragma once
// HEIF pictures through libheif: HEIC (HEVC) and AVIF (AV1), the file's primary image with
// its alpha. libheif turns the picture upright (irot, imir) and crops it (clap) itself; an
// embedded ICC profile is applied as for JPEG, deeper colour is brought to 8 bits.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

// An ISO media file whose major brand is an image brand of HEIF or AVIF (not a video).
bool IsHeif(std::string_view Head);
TDecodedImage DecodeHeif(TStream& Stream, const TDecodeOptions& Options);
TImageSize HeifSize(TStream& Stream);

}  // namespace lx::detail
