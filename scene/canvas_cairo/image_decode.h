#pragma once
// Image file decoding into the scene bitmap's layout: premultiplied BGRA, rows top-down,
// stride width * 4. The format is told by its signature: JPEG through libjpeg, PNG through
// libpng, GIF (its first frame) through giflib, TIFF through libtiff, WebP through libwebp,
// HEIC and AVIF through libheif, JPEG XL through libjxl, BMP and icon files through our own
// readers. Pictures are colour-managed to sRGB and turned upright by their
// orientation tag. Data are read from a stream only as far as needed; a picture is refused by
// its header, before any pixel is allocated, when it has more than MaxPicturePixels pixels;
// and its pixels are allocated once. A picture wanted at a quarter of its area or less is
// reduced row by row as it decodes, never held at its full size (decode_target.h).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"
#include "scene/core/bitmap.h"

class TStream;

namespace lx::detail {

struct TImageSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TImageSize&, const TImageSize&) = default;
};

// 2^28 pixels (1 GB as BGRA; 16384 x 16384): beyond any photo an icon is made from, and a few
// bytes of GIF or PNG must not make us allocate gigabytes.
inline constexpr int64_t MaxPicturePixels = int64_t{1} << 28;

// Given the upright size of a picture, the size to decode it at. Results are kept within
// 1 .. the picture's size: decoding never enlarges.
using TSizeChooser = std::function<TImageSize(TImageSize Upright)>;

struct TDecodeOptions {
  // Null: the picture's own size.
  TSizeChooser Choose;
  // Clockwise quarter turns applied after the picture is upright (any integer).
  int QuarterTurns = 0;
};

struct TDecodedImage {
  TImageSize Size;
  // Size.Width * Size.Height premultiplied BGRA pixels, rows top-down.
  TlxPixelBlock Pixels;
};

// Data that do not decode. The message says why in a few words, for one line to the user:
// "unsupported format", "damaged or truncated JPEG", "picture too large (W × H, limit N
// pixels)".
class EImageDecodeError : public Exception {
 public:
  using Exception::Exception;
};

// Decodes the picture at the stream's position. Raises EImageDecodeError, EOutOfMemory when
// the pixels cannot be had, and EReadError when the stream itself fails.
TDecodedImage DecodeImage(TStream& Stream, const TDecodeOptions& Options = {});
// The upright size of the picture at the stream's position, from its headers alone: no pixel
// is decoded or allocated. Raises EImageDecodeError for what DecodeImage would refuse by its
// header (format, size, damaged header).
TImageSize ReadImageSize(TStream& Stream);

// ---- for the decoders of each format ----

// "damaged or truncated <Format>".
[[noreturn]] void ThrowDamaged(std::string_view Format);
// Raises "picture too large" beyond MaxPicturePixels, or Format's damage for a side below 1.
void CheckPictureSize(int64_t Width, int64_t Height, std::string_view Format);
TImageSize Swapped(TImageSize Size);
// The rest of the stream, for codecs that decode from memory. A file larger than a picture
// within the limit could be as raw pixels is refused as too large before it is read.
std::string ReadEncoded(TStream& Stream);
// The chooser's answer for Upright, kept within 1 .. Upright; Upright itself without one.
TImageSize ChosenSize(const TSizeChooser& Choose, TImageSize Upright);

}  // namespace lx::detail
