#pragma once
// JPEG through libjpeg: the header gives the size, the EXIF orientation and the ICC profile;
// a picture wanted smaller decodes at the smallest DCT scale that still covers it, straight
// into the target's rows.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsJpeg(std::string_view Head);
// A picture whose data end before its end-of-image marker, or break off inside a scan, is
// damaged; so is one of more than 500 scans (a progressive picture with that many costs a
// full pass over its pixels for each).
TDecodedImage DecodeJpeg(TStream& Stream, const TDecodeOptions& Options);
TImageSize JpegSize(TStream& Stream);

}  // namespace lx::detail
