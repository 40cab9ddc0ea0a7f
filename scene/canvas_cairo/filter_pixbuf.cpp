/*
 * Loads pictures from files and streams into scene bitmaps through the image decoder, and saves
 * bitmaps through the encoder. Each decode first clears Failure, then records the decoder's error
 * message there, so LoadFailure reports only the most recent attempt. Quarter-turn rotations are
 * passed to the decoder as turns. Other angles decode upright, then draw the picture turned onto
 * the target bitmap's canvas. Thumbnails pass a callback that picks the decoded size from the
 * picture's upright size.
 */
#include "scene/canvas_cairo/filter_pixbuf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/image_encode.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"

using lx::detail::TDecodedImage;
using lx::detail::TDecodeOptions;
using lx::detail::TImageFormat;
using lx::detail::TImageSize;

namespace {

// The canvas draws with Cairo, whose image surfaces are limited to this many pixels a side.
constexpr int MaxCairoSide = 32767;

uint8_t* BitmapBytes(TlxBitmap& Bitmap) {
  return reinterpret_cast<uint8_t*>(Bitmap.Bits());
}

void Store(TDecodedImage Image, TlxBitmap& Bitmap) {
  // The bitmap takes ownership of the pixel block and the decoded size.
  Bitmap.TakePixels(std::move(Image.Pixels), Image.Size.Width, Image.Size.Height);
}

TlxMatrix Translation(float X, float Y) {
  TlxMatrix m = IdentityMatrix;
  m.M31 = X;
  m.M32 = Y;
  return m;
}

// Draws the picture into Bitmap through the world transform M, smoothly, with the canvas of
// the bitmap: pictures turned by other angles than quarter turns are for the windows, which
// have installed one.
void DrawTransformed(TDecodedImage& Image, const TlxMatrix& M, TlxBitmap& Bitmap) {
  TlxBitmap picture(0, 0);
  Store(std::move(Image), picture);
  // Draws with the target bitmap's own canvas, with HighSpeed false, so the high quality
  // resampling path is used.
  TlxCanvas& canvas = *Bitmap.Canvas();
  canvas.SetMatrix(M);
  const TlxRect whole{0, 0, float(picture.Width()), float(picture.Height())};
  canvas.DrawBitmap(picture, whole, whole, 1, false);
  // Resets the matrix so later drawing on the bitmap is not transformed.
  canvas.SetMatrix(IdentityMatrix);
}

// Rotates the picture about its centre into a bitmap just large enough for it.
bool StoreRotated(TDecodedImage Image, float Degrees, TlxBitmap& Bitmap) {
  const TImageSize size = Image.Size;
  const float w = static_cast<float>(size.Width), h = static_cast<float>(size.Height);
  // Puts the picture's centre at the origin before rotating, so the rotation is about the centre.
  TlxMatrix m = MatrixMultiply(Translation(-w / 2, -h / 2), MatrixRotation(DegToRad(Degrees)));
  TlxPoint corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (TlxPoint& corner : corners) {
    const TlxVector moved = VectorTransform(VectorFromPoint(corner), m);
    corner = {moved.X, moved.Y};
  }
  const TlxRect bounds = PointsBounds(corners, 3);
  // Moves the rotated picture by half the bounds' size, so it lands inside a bitmap of that size.
  m = MatrixMultiply(m, Translation(RectWidth(bounds) / 2, RectHeight(bounds) / 2));
  const int width = static_cast<int>(RectWidth(bounds));
  const int height = static_cast<int>(RectHeight(bounds));
  // Checked before the bitmap is resized, so an oversized rotation returns false and leaves Bitmap
  // as it was.
  if (std::max({size.Width, size.Height, width, height}) > MaxCairoSide) return false;
  Bitmap.SetSize(width, height);
  // Cleared first, so the corners the turned picture does not cover hold 0 rather than old pixels.
  Bitmap.Clear(0);
  DrawTransformed(Image, m, Bitmap);
  return true;
}

// Trunc for sizes, with nonsense (negative, not finite, too large) kept within int.
int TruncSize(double Value) {
  // NaN and infinities give 0, negatives clamp to 0, and values past INT_MAX clamp to it; the cast
  // then truncates.
  return std::isfinite(Value) ? static_cast<int>(std::clamp(Value, 0.0, double{INT_MAX})) : 0;
}

std::optional<std::string> Encode(TlxBitmap& Bitmap, TImageFormat Format,
                                  const std::string& Params) {
  const std::optional<int> quality = lx::detail::QualityFromParams(Params);
  // A bitmap without pixels yields nothing to write, so the callers return false.
  if (!Bitmap.Bits()) return std::nullopt;
  return lx::detail::EncodeImage(BitmapBytes(Bitmap), {Bitmap.Width(), Bitmap.Height()}, Format,
                                 quality);
}

}  // namespace

const TClassInfo& TlxFilterPixbuf::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxFilterPixbuf, TlxFilter>("TlxFilterPixbuf");
  return info;
}

std::unique_ptr<TlxFilter> TlxFilterPixbuf::Create() {
  return std::make_unique<TlxFilterPixbuf>();
}

std::string TlxFilterPixbuf::GetFileTypes() {
  return "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico;*.webp;*.avif;*.heic;*.heif;*.jxl;*."
         "icns";
}

TlxPoint TlxFilterPixbuf::GetImageSize(const std::string& FileName) {
  const auto file = TFileStream::OpenRegularFile(FileName);
  try {
    Failure.clear();
    const TImageSize size = lx::detail::ReadImageSize(*file);
    return {static_cast<float>(size.Width), static_cast<float>(size.Height)};
  } catch (const lx::detail::EImageDecodeError& e) {
    Failure = e.what();
    return {};
  }
}

std::optional<TDecodedImage> TlxFilterPixbuf::Decode(TStream& Stream,
                                                     const TDecodeOptions& Options) {
  try {
    Failure.clear();
    return lx::detail::DecodeImage(Stream, Options);
  } catch (const lx::detail::EImageDecodeError& e) {
    Failure = e.what();
    return std::nullopt;
  }
}

bool TlxFilterPixbuf::LoadFromFile(const std::string& FileName, float Rotate, TlxBitmap& Bitmap) {
  if (!std::isfinite(Rotate)) Rotate = 0;
  // Whole multiples of 90 degrees, negative ones included, turn the pixels exactly.
  const bool quarterTurns = std::fmod(Rotate, 90.0f) == 0;
  int turns = 0;
  if (quarterTurns) {
    // For -90, fmod gives -90, +360 gives 270, so turns is 3.
    double turn = std::fmod(double{Rotate}, 360.0);
    if (turn < 0) turn += 360;
    turns = static_cast<int>(turn) / 90;
  }
  const auto file = TFileStream::OpenRegularFile(FileName);
  // No size callback here, so the picture keeps its decoded size; the decoder applies the quarter
  // turns.
  std::optional<TDecodedImage> image = Decode(*file, {nullptr, turns});
  if (!image) return false;
  // Other angles were decoded with 0 turns and are rotated here instead.
  if (!quarterTurns) return StoreRotated(std::move(*image), Rotate, Bitmap);
  Store(std::move(*image), Bitmap);
  return true;
}

bool TlxFilterPixbuf::LoadThumbnailFromFile(const std::string& FileName, float FitWidth,
                                            float FitHeight, bool UseEmbedded, TlxBitmap& Bitmap) {
  const auto choose = [=](TImageSize Upright) {
    TlxRect fitted{0, 0, static_cast<float>(Upright.Width), static_cast<float>(Upright.Height)};
    float ratio = RectFitInto(fitted, {0, 0, FitWidth, FitHeight});
    // Thumbnails are never enlarged (a ratio of 0 or below 1 means the natural size).
    if (!(ratio >= 1)) ratio = 1;
    if (UseEmbedded) {
      return TImageSize{TruncSize(Upright.Width / ratio), TruncSize(Upright.Height / ratio)};
    }
    return TImageSize{TruncSize(RectWidth(fitted)), TruncSize(RectHeight(fitted))};
  };
  const auto file = TFileStream::OpenRegularFile(FileName);
  std::optional<TDecodedImage> image = Decode(*file, {choose, 0});
  if (!image) return false;
  Store(std::move(*image), Bitmap);
  return true;
}

bool TlxFilterPixbuf::SaveToFile(const std::string& FileName, TlxBitmap& Bitmap,
                                 const std::string& Params) {
  const std::optional<TImageFormat> format = lx::detail::FormatFromFileName(FileName);
  if (!format) return false;
  const std::optional<std::string> bytes = Encode(Bitmap, *format, Params);
  if (!bytes) return false;
  // The file is created only after encoding succeeds, so an unknown extension or an empty bitmap
  // leaves no file behind.
  TFileStream file(FileName, fmCreate);
  file.WriteBuffer(bytes->data(), static_cast<int64_t>(bytes->size()));
  file.Flush();
  return true;
}

bool TlxFilterPixbuf::LoadFromStream(TStream& Stream, TlxBitmap& Bitmap) {
  std::optional<TDecodedImage> image = Decode(Stream, {});
  if (!image) return false;
  Store(std::move(*image), Bitmap);
  return true;
}

std::string TlxFilterPixbuf::LoadFailure() const {
  return Failure;
}

bool TlxFilterPixbuf::SaveToStream(TStream& Stream, TlxBitmap& Bitmap, const std::string& Format,
                                   const std::string& Params) {
  const std::optional<std::string> bytes =
      Encode(Bitmap, lx::detail::FormatFromName(Format), Params);
  if (!bytes) return false;
  Stream.WriteBuffer(bytes->data(), static_cast<int64_t>(bytes->size()));
  return true;
}

void InstallImageFilter() {
  SetDefaultFilterClass(TlxFilterPixbuf::Create);
}
