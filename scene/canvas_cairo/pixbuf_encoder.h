#pragma once
// JPEG, BMP and TIFF through GdkPixbuf's savers: the image filter's encoder of the formats it
// does not write itself, installed with the canvas.

#include "scene/canvas_cairo/image_encode.h"

namespace lx::detail {

// As EncodeImage for JPEG, BMP and TIFF; nothing for the others.
std::optional<std::string> EncodeWithPixbuf(const uint8_t* Pixels, TImageSize Size,
                                            TImageFormat Format, std::optional<int> Quality);

}  // namespace lx::detail
