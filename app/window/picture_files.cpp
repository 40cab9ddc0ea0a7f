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
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return Text;
}

}  // namespace

bool AcceptsDroppedPicture(const TlxDragObject& Data) {
  if (Data.Files.empty()) return false;
  const std::filesystem::path first(Data.Files.front());
  std::error_code error;
  if (!std::filesystem::is_regular_file(first, error)) return false;
  const std::string extension = LowerCase(first.extension().string());
  return !extension.empty() &&
         LowerCase(CreateDefaultFilter()->GetFileTypes()).find(extension) != std::string::npos;
}

void LoadPictureFile(const std::string& FileName, TlxBitmap& Picture, float Rotation) {
  std::unique_ptr<TlxFilter> filter = CreateDefaultFilter();
  TlxBitmap decoded(0, 0);
  if (!filter->LoadFromFile(FileName, Rotation, decoded)) {
    const std::string reason = filter->LoadFailure();
    throw EFOpenError("Cannot load \"" + std::filesystem::path(FileName).filename().string() +
                      "\"" + (reason.empty() ? "" : ": " + reason));
  }
  Picture.Assign(decoded);
}
