#pragma once
// Image file encoding from premultiplied BGRA pixels (rows top-down, stride width * 4, the
// scene bitmap's layout): PNG and GIF here, JPEG, BMP and TIFF through the encoder the canvas
// installs (GdkPixbuf's savers). Also the format names and encoder parameters of the image
// filter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

enum TImageFormat { ifPng, ifJpeg, ifBmp, ifTiff, ifGif };

// "jpeg"/"jpg", "png", "bmp", "tif"/"tiff" and "gif" in any case; anything else is PNG.
TImageFormat FormatFromName(std::string_view Name);
// By the extension of FileName in any case; nothing for other extensions.
std::optional<TImageFormat> FormatFromFileName(std::string_view FileName);
// The value of the last "quality=N" item of space-separated encoder parameters (names in
// any case, other items ignored). Raises EConvertError when N is not an integer.
std::optional<int> QualityFromParams(std::string_view Params);

// Encodes Width x Height premultiplied BGRA pixels. PNG, TIFF and GIF keep transparency;
// JPEG and BMP hold the colours as composited over black. Quality applies to JPEG only and
// is clamped to 0..100. Nothing when the encoder fails, or for JPEG, BMP and TIFF while no
// encoder of them is installed.
std::optional<std::string> EncodeImage(const uint8_t* Pixels, TImageSize Size, TImageFormat Format,
                                       std::optional<int> Quality = std::nullopt);

// The encoder of JPEG, BMP and TIFF. The batch commands write none of them and run without it
// (and without the libraries it needs); InstallCairoCanvas installs GdkPixbuf's.
using TOtherFormatEncoder = std::optional<std::string> (*)(const uint8_t* Pixels, TImageSize Size,
                                                           TImageFormat Format,
                                                           std::optional<int> Quality);
void SetOtherFormatEncoder(TOtherFormatEncoder Encoder);

}  // namespace lx::detail
