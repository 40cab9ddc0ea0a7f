#pragma once
// TlxFilterPixbuf: the image-file filter of the scene library. Decodes BMP, JPEG, PNG, TIFF,
// GIF and ICO into a TlxBitmap (embedded colour profiles and EXIF orientation applied, see
// image_decode.h) and encodes PNG, JPEG, BMP, TIFF and GIF (image_encode.h).

#include <memory>
#include <optional>
#include <string>

#include "scene/canvas_cairo/image_decode.h"
#include "scene/core/filter.h"

class TlxFilterPixbuf : public TlxFilter {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // The factory to install with SetDefaultFilterClass.
  static std::unique_ptr<TlxFilter> Create();

  std::string GetFileTypes() override;
  // The upright size, from the picture's headers alone. Files are opened only when they are
  // regular files: others raise EFOpenError, as files that cannot be opened do.
  TlxPoint GetImageSize(const std::string& FileName) override;
  // Multiples of 90 degrees turn the pixels exactly; other angles draw the picture rotated
  // about its centre into a bitmap that holds all of it, the corners transparent. A
  // rotation that is not a finite number counts as none.
  bool LoadFromFile(const std::string& FileName, float Rotate, TlxBitmap& Bitmap) override;
  // JPEG pictures decode at a reduced scale. There is no embedded-thumbnail lookup: with
  // UseEmbedded the picture is scaled the same way.
  bool LoadThumbnailFromFile(const std::string& FileName, float FitWidth, float FitHeight,
                             bool UseEmbedded, TlxBitmap& Bitmap) override;
  // Encodes completely before it creates the file, so that a failed encoding leaves no file.
  bool SaveToFile(const std::string& FileName, TlxBitmap& Bitmap,
                  const std::string& Params) override;
  // Replaces the bitmap's pixels with the picture; it is not blended over the old content.
  bool LoadFromStream(TStream& Stream, TlxBitmap& Bitmap) override;
  // Unknown format names write PNG. Params "quality=N" sets the JPEG quality; a value that
  // is not an integer raises EConvertError.
  bool SaveToStream(TStream& Stream, TlxBitmap& Bitmap, const std::string& Format,
                    const std::string& Params) override;
  std::string LoadFailure() const override;

 private:
  std::optional<lx::detail::TDecodedImage> Decode(TStream& Stream,
                                                  const lx::detail::TDecodeOptions& Options);

  std::string Failure;
};

// Makes TlxFilterPixbuf the default image-file filter: all the batch commands need, and what
// InstallCairoCanvas does with the canvas.
void InstallImageFilter();
