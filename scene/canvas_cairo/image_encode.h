#pragma once
// Image file decoding and encoding on plain pixel buffers. GdkPixbuf decodes BMP, JPEG, PNG,
// TIFF and GIF and encodes PNG, JPEG, BMP and TIFF; icon files go through our own directory
// reader, GIF output through giflib. Decoded pictures are colour-managed to sRGB, turned
// upright by their EXIF orientation and come out as premultiplied BGRA, rows top-down,
// stride width * 4: the scene bitmap's layout.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scene/canvas_cairo/gobject_ptr.h"

class TStream;

namespace lx::detail {

struct TImageSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TImageSize&, const TImageSize&) = default;
};

// Given the upright size of a picture, the size to decode it at. Results are kept within
// 1 .. the picture's size: decoding never enlarges.
using TSizeChooser = std::function<TImageSize(TImageSize Upright)>;

// A decoded picture: straight 8-bit RGB(A) already in sRGB, plus the mirror and quarter
// turns that make it upright.
class TDecodedImage {
 public:
  TDecodedImage(TGObjectPtr<GdkPixbuf> Pixbuf, bool Mirror, int Turns);

  // The upright size.
  TImageSize Size() const;
  // The upright picture turned clockwise by QuarterTurns (any integer), as premultiplied BGRA
  // rows of the turned width. Dest holds Width * Height * 4 bytes.
  void WriteBgra(uint8_t* Dest, int QuarterTurns = 0) const;

 private:
  TGObjectPtr<GdkPixbuf> Pixbuf;
  bool Mirror;
  int Turns;
};

// Nothing when Data is no picture of a supported format, is damaged or cut short, or has
// more than 2^28 pixels.
std::optional<TDecodedImage> DecodeImage(std::string_view Data,
                                         const TSizeChooser& ChooseSize = nullptr);
// The upright size of the picture in Stream, reading no further than needed where the codec
// allows; 0 x 0 when the data are no supported picture or one DecodeImage refuses as huge.
TImageSize ReadImageSize(TStream& Stream);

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
// is clamped to 0..100. Nothing when the encoder fails.
std::optional<std::string> EncodeImage(const uint8_t* Pixels, TImageSize Size, TImageFormat Format,
                                       std::optional<int> Quality = std::nullopt);

}  // namespace lx::detail
