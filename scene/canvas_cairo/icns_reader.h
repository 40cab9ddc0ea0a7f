#pragma once
// Mac icon files (icns) as pictures: the largest element that decodes. PNG elements go to the
// PNG decoder; the packed elements (is32, il32, ih32, it32 with their 8-bit masks, and the
// ARGB form of ic04 and ic05) are unpacked here. Elements held as JPEG 2000 are passed over.
// Damaged files never make the reader look outside the bytes of the file.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsIcns(std::string_view Head);
TDecodedImage DecodeIcns(TStream& Stream, const TDecodeOptions& Options);
TImageSize IcnsSize(TStream& Stream);

}  // namespace lx::detail
