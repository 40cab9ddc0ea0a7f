/*
 * Decodes an image, or reads only its size, by matching the first bytes of the stream against each
 * format's signature test and passing the stream to that format's decoder or size reader. The
 * stream is left at its start, so every reader sees the whole file. The helpers after the table
 * serve those decoders: size limits, error messages, swapped sides and clamped target sizes.
 */
#include "scene/canvas_cairo/image_decode.h"

#include <algorithm>
#include <string>

#include "runtime/stream.h"
#include "scene/canvas_cairo/bmp_decoder.h"
#include "scene/canvas_cairo/gif_decoder.h"
#include "scene/canvas_cairo/heif_decoder.h"
#include "scene/canvas_cairo/icns_reader.h"
#include "scene/canvas_cairo/ico_reader.h"
#include "scene/canvas_cairo/jpeg_decoder.h"
#include "scene/canvas_cairo/jxl_decoder.h"
#include "scene/canvas_cairo/png_decoder.h"
#include "scene/canvas_cairo/tiff_decoder.h"
#include "scene/canvas_cairo/webp_decoder.h"

namespace lx::detail {
namespace {

// Enough of the start of a file to tell its format (an ISO media file's brand ends at 12).
constexpr size_t SignatureSize = 12;

// One entry per format: a signature test on the first bytes, a full decoder, and a reader that
// takes the upright size from the headers alone.
struct TFormat {
  bool (*Matches)(std::string_view Head);
  TDecodedImage (*Decode)(TStream& Stream, const TDecodeOptions& Options);
  TImageSize (*Size)(TStream& Stream);
};

// FormatOf tests these in order and takes the first match.
constexpr TFormat Formats[] = {
    {IsJpeg, DecodeJpeg, JpegSize}, {IsPng, DecodePng, PngSize},
    {IsGif, DecodeGif, GifSize},    {IsBmp, DecodeBmp, BmpSize},
    {IsTiff, DecodeTiff, TiffSize}, {IsIconFile, DecodeIcon, IconSize},
    {IsWebp, DecodeWebp, WebpSize}, {IsHeif, DecodeHeif, HeifSize},
    {IsJxl, DecodeJxl, JxlSize},    {IsIcns, DecodeIcns, IcnsSize},
};

// The format of the data at the stream's position, which is left where it was.
const TFormat& FormatOf(TStream& Stream) {
  const int64_t start = Stream.Position();
  std::string head(SignatureSize, '\0');
  // A file shorter than SignatureSize shrinks head to the bytes actually read, so each Matches
  // test sees only real data.
  head.resize(static_cast<size_t>(Stream.Read(head.data(), SignatureSize)));
  // Rewinding before dispatch lets each decoder read its signature again.
  Stream.SetPosition(start);
  const auto format = std::find_if(std::begin(Formats), std::end(Formats),
                                   [&](const TFormat& F) { return F.Matches(head); });
  if (format == std::end(Formats)) throw EImageDecodeError("unsupported format");
  return *format;
}

std::string Number(int64_t Value) {
  return std::to_string(Value);
}

}  // namespace

TDecodedImage DecodeImage(TStream& Stream, const TDecodeOptions& Options) {
  return FormatOf(Stream).Decode(Stream, Options);
}

TImageSize ReadImageSize(TStream& Stream) {
  return FormatOf(Stream).Size(Stream);
}

void ThrowDamaged(std::string_view Format) {
  throw EImageDecodeError("damaged or truncated " + std::string(Format));
}

void CheckPictureSize(int64_t Width, int64_t Height, std::string_view Format) {
  if (Width < 1 || Height < 1) ThrowDamaged(Format);
  // Each side is checked before the product, so both are at most 2^28 and Width * Height cannot
  // overflow int64. For example, 20000 × 20000 passes both side checks but is 400,000,000 pixels,
  // above 268,435,456, and is refused.
  if (Width > MaxPicturePixels || Height > MaxPicturePixels || Width * Height > MaxPicturePixels)
    throw EImageDecodeError("picture too large (" + Number(Width) + " \u00D7 " + Number(Height) +
                            ", limit " + Number(MaxPicturePixels) + " pixels)");
}

std::string ReadEncoded(TStream& Stream) {
  // 2^30 bytes: the size a picture at MaxPicturePixels would take as BGRA.
  constexpr int64_t MaxFileSize = MaxPicturePixels * 4;
  if (Stream.Remaining() > MaxFileSize)
    throw EImageDecodeError("file too large (limit " + Number(MaxFileSize) + " bytes)");
  return Stream.ReadRest();
}

TImageSize Swapped(TImageSize Size) {
  return {Size.Height, Size.Width};
}

TImageSize ChosenSize(const TSizeChooser& Choose, TImageSize Upright) {
  if (!Choose) return Upright;
  const TImageSize chosen = Choose(Upright);
  // For example, with Upright 100 × 50 and a chooser answer of 0 × 200, the result is 1 × 50.
  return {std::clamp(chosen.Width, 1, Upright.Width), std::clamp(chosen.Height, 1, Upright.Height)};
}

}  // namespace lx::detail
