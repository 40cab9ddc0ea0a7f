/*
 * Builds and maintains the style gallery. LoadStyleGallery takes the file list from
 * FindStyleFiles, reports the skipped entries, and turns each found file into a list-box item
 * through ReadStyleFileAt, which wraps ReadStyleFile. User files get their path recorded on the
 * item. DeleteUserStyle later relies on that path to remove both the file and the item, and
 * SaveStyleFile writes a package copy through an atomic replace.
 */
#include "app/window/style_gallery.h"

#include <algorithm>
#include <system_error>

#include "app/iconfiles/atomic_file.h"
#include "app/styles/style_files.h"
#include "app/styles/style_item.h"
#include "app/styles/style_package.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/controls/list_box.h"
#include "scene/core/bitmap.h"

namespace {

// The style of File as a new gallery item; nullptr, with a line on standard error saying why,
// when the file cannot be read or holds no usable package: it costs the gallery one style,
// not the start.
TlxStyleItem* ReadStyleFileAt(const std::filesystem::path& File, TlxListBox& Gallery,
                              TComponent* Owner) {
  try {
    auto stream = TFileStream::OpenRegularFile(File.string());
    return ReadStyleFile(*stream, Gallery, Owner);
  } catch (const EStylePackageError& e) {
    ReportSkippedStyle(File, e.what());
  } catch (const EStreamError& e) {
    ReportSkippedStyle(File, e.what());
  }
  return nullptr;
}

}  // namespace

TlxStyleItem* ReadStyleFile(TStream& Stream, TlxListBox& Gallery, TComponent* Owner) {
  auto* item = new TlxStyleItem(Owner);
  item->SetPackage(ReadStylePackage(Stream));
  item->SetParent(&Gallery);
  return item;
}

void LoadStyleGallery(TlxListBox& Gallery, TComponent* Owner, const TStyleFolders& Folders) {
  const TStyleFiles files = FindStyleFiles(Folders);
  for (const TSkippedStyleFile& skipped : files.Skipped)
    ReportSkippedStyle(skipped.File, skipped.Reason);
  // Bracketing the appends lets the list box lay itself out once, after the last style, rather
  // than per item.
  Gallery.BeginUpdate();
  for (const TStyleFile& file : files.Found) {
    TlxStyleItem* item = ReadStyleFileAt(file.File, Gallery, Owner);
    // Only user files get a file name, and IsUserStyle in DeleteUserStyle depends on this mark, so
    // shipped styles can never be deleted.
    if (item && file.User) item->MarkAsUserStyle(file.File.string());
  }
  Gallery.EndUpdate();
}

void SaveStyleFile(const TlxStyleItem& Item, const std::filesystem::path& FileName) {
  std::error_code error;
  // The error_code overload does not throw, so a folder that cannot be made surfaces only when the
  // atomic save fails.
  std::filesystem::create_directories(FileName.parent_path(), error);
  const TStylePackage package = Item.Package();
  SaveFileAtomically(FileName.string(),
                     [&package](TStream& Stream) { WriteStylePackage(Stream, package); });
}

bool DeleteUserStyle(TlxListBox& Gallery) {
  auto* item = dynamic_cast<TlxStyleItem*>(Gallery.ItemByIndex(Gallery.ItemIndex()));
  if (!item || !item->IsUserStyle()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(item->FileName(), error)) return false;
  // remove returns false when nothing was removed. The item is deleted only after its file is
  // gone, so a failed removal leaves the gallery untouched.
  if (!std::filesystem::remove(item->FileName(), error) || error) return false;
  delete item;
  return true;
}
