#include "app/commands/batch_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/commands/command_line.h"
#include "app/styles/icon_render.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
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

}  // namespace

TSquarePicture::TSquarePicture(const std::string& FileName, int LargestIcon) {
  CheckPictureFile(FileName);
  auto filter = CreateDefaultFilter();
  Picture = TlxBitmap::CreateEmpty();
  const TlxPoint size = filter->GetImageSize(FileName);
  const float side = std::min(size.X, size.Y);
  if (!(side > 0)) throw DecodeError(FileName, *filter);
  Side = static_cast<int>(side);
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
  Square = CentredSquare(Picture->Width(), Picture->Height());
}

TSquarePicture::~TSquarePicture() = default;

std::unique_ptr<TlxBitmap> TSquarePicture::Render(int Size) {
  auto icon = std::make_unique<TlxBitmap>(Size, Size);
  icon->Canvas()->DrawBitmap(*Picture, Square, MakeRect(0, 0, Size, Size), 1, false);
  return icon;
}
