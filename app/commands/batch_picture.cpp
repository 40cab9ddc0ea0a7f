#include "app/commands/batch_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/commands/command_line.h"
#include "app/styles/attention_crop.h"
#include "app/styles/icon_render.h"
#include "scene/canvas_cairo/bitmap_resample.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/filter.h"

namespace {

// The square is never decoded smaller than this, so that scaling down to the largest icon
// still averages several picture pixels into each icon pixel.
constexpr int MinimumDecodedSide = 512;

// Refuses what is no picture file before anything opens it: a FIFO would block the open.
void CheckPictureFile(const std::string& FileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(FileName, error);
  const auto refuse = [&](const char* Reason) {
    return TCommandError{"cannot read '" + FileName + "': " + Reason};
  };
  if (!std::filesystem::exists(status)) throw refuse("no such file");
  if (std::filesystem::is_directory(status)) throw refuse("is a directory");
  if (!std::filesystem::is_regular_file(status)) throw refuse("not a regular file");
}

TCommandError DecodeError(const std::string& FileName, const TlxFilter& Filter) {
  const std::string reason = Filter.LoadFailure();
  return {"cannot decode '" + FileName + "': " + (reason.empty() ? "unsupported format" : reason)};
}

// "10,10,500 reaches outside the picture (400 × 300)".
TCommandError CropOutside(const TlxRect& Crop, const TlxPoint& Size) {
  const auto number = [](float Value) { return std::to_string(static_cast<long long>(Value)); };
  return {"--crop " + number(Crop.Left) + "," + number(Crop.Top) + "," +
          number(Crop.Right - Crop.Left) + " reaches outside the picture (" + number(Size.X) +
          " \u00D7 " + number(Size.Y) + ")"};
}

}  // namespace

TSquarePicture::TSquarePicture(const std::string& FileName, int LargestIcon,
                               const TFraming& Framing)
    : Framing(Framing) {
  CheckPictureFile(FileName);
  auto filter = CreateDefaultFilter();
  Picture = TlxBitmap::CreateEmpty();
  const TlxPoint size = filter->GetImageSize(FileName);
  if (!(std::min(size.X, size.Y) > 0)) throw DecodeError(FileName, *filter);
  const TlxRect square = FramedSquare(Framing, size.X, size.Y);
  if (Framing.Crop &&
      (square.Left < 0 || square.Top < 0 || square.Right > size.X || square.Bottom > size.Y))
    throw CropOutside(square, size);
  const float side = square.Right - square.Left;
  Side = static_cast<int>(side);
  if (Framing.Fit == fiCover && !Framing.Crop) Cut = CutShare(square, size.X, size.Y);
  const int keep = std::max(LargestIcon, MinimumDecodedSide);
  bool loaded;
  if (side > 2 * keep) {
    const float scale = keep / side;
    loaded = filter->LoadThumbnailFromFile(FileName, std::ceil(size.X * scale),
                                           std::ceil(size.Y * scale), false, *Picture);
  } else {
    loaded = filter->LoadFromFile(FileName, 0, *Picture);
  }
  if (!loaded) throw DecodeError(FileName, *filter);
  // The square in the pixels of the picture as decoded, which may be smaller.
  const float kx = Picture->Width() / size.X, ky = Picture->Height() / size.Y;
  Square = Framing.AutoCrop
               ? AttentionSquare(*Picture)
               : MakeRect(square.Left * kx, square.Top * ky, square.Right * kx, square.Bottom * ky);
  Halvings = std::make_unique<TlxBitmapPyramid>(*Picture);
}

TSquarePicture::~TSquarePicture() = default;

std::unique_ptr<TlxBitmap> TSquarePicture::Render(int Size) {
  // From the halving that suits Size: each smaller icon reads a quarter as many pixels.
  TlxRect square = Square;
  TlxBitmap& level = Halvings->LevelAt(Size / RectWidth(Square), square);
  // A square inside the picture that fills the icon over nothing, as the centred square and
  // crops give, is scaled without a canvas; padding and backgrounds are drawn.
  const bool inside = Square.Left >= 0 && Square.Top >= 0 && Square.Right <= Picture->Width() &&
                      Square.Bottom <= Picture->Height();
  if (inside && Framing.Padding <= 0 && ColorAlpha(Framing.Background) == 0) {
    auto icon = std::make_unique<TlxBitmap>(Size, Size);
    lx::detail::ResampleInto(*icon, level, square);
    return icon;
  }
  return RenderFramed(level, square, Framing, Size);
}
