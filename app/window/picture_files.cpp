/*
 * Checks whether a drag carries a picture the default image filter can read, and decodes picture
 * files either whole with a rotation or as a thumbnail bounded by a side. Both loaders go through
 * LoadThrough, which decodes into a separate bitmap and copies it into the caller's picture only
 * on success. A failed load therefore leaves Picture unchanged and raises EFOpenError with the
 * filter's reason.
 */
#include "app/window/picture_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "runtime/exceptions.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "scene/core/visual_object.h"

namespace {

std::string LowerCase(std::string Text) {
  // Each byte is passed to std::tolower as unsigned char.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return Text;
}

}  // namespace

bool AcceptsDroppedPicture(const TlxDragObject& Data) {
  if (Data.Files.empty()) return false;
  const std::filesystem::path first(Data.Files.front());
  std::error_code error;
  // The error_code form returns false for a missing or unreadable path instead of throwing.
  if (!std::filesystem::is_regular_file(first, error)) return false;
  const std::string extension = LowerCase(first.extension().string());
  // Matching is case-insensitive: ".JPG" is lowered to ".jpg" and looked up in the lowered list of
  // file types.
  return !extension.empty() &&
         LowerCase(CreateDefaultFilter()->GetFileTypes()).find(extension) != std::string::npos;
}

namespace {

// Loads FileName through Load, a call of the default filter; raises what LoadPictureFile
// promises when it fails.
template <class TLoad>
void LoadThrough(const std::string& FileName, TlxBitmap& Picture, TLoad&& Load) {
  std::unique_ptr<TlxFilter> filter = CreateDefaultFilter();
  TlxBitmap decoded(0, 0);
  // The filter's failure text is appended when it gives one.
  if (!Load(*filter, decoded)) {
    const std::string reason = filter->LoadFailure();
    throw EFOpenError("Cannot load \"" + std::filesystem::path(FileName).filename().string() +
                      "\"" + (reason.empty() ? "" : ": " + reason));
  }
  Picture.Assign(decoded);
}

}  // namespace

void LoadPictureFile(const std::string& FileName, TlxBitmap& Picture, float Rotation) {
  LoadThrough(FileName, Picture, [&](TlxFilter& Filter, TlxBitmap& Decoded) {
    return Filter.LoadFromFile(FileName, Rotation, Decoded);
  });
}

void LoadPictureFileWithin(const std::string& FileName, float Side, TlxBitmap& Picture) {
  LoadThrough(FileName, Picture, [&](TlxFilter& Filter, TlxBitmap& Decoded) {
    return Filter.LoadThumbnailFromFile(FileName, Side, Side, false, Decoded);
  });
}
