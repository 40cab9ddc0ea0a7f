/*
 * Fills a list box with style packages from two folders: shipped styles sorted by path, then user
 * styles named custom_N.wisp in numeric order. It also saves and deletes user style files. A file
 * that cannot be opened or parsed is left out of the gallery without stopping the load. A new user
 * style takes the first free number, and saving creates the user folder when needed.
 */
#include "app/style_gallery.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

#include "app/iconfiles/atomic_file.h"
#include "app/style_item.h"
#include "app/style_package.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/controls/list_box.h"
#include "scene/core/bitmap.h"

namespace {

constexpr std::string_view UserPrefix = "custom_";
constexpr std::string_view Extension = ".wisp";

// N of "custom_N.wisp" (decimal, no leading zeros), or nothing for any other name.
std::optional<long> UserStyleNumber(const std::string& Name) {
  if (!Name.starts_with(UserPrefix) || !Name.ends_with(Extension)) return std::nullopt;
  const std::string_view digits = std::string_view(Name).substr(
      UserPrefix.size(), Name.size() - UserPrefix.size() - Extension.size());
  // custom_12.wisp gives 12. custom_012.wisp and custom_.wisp give nothing, and so does a number
  // too large for long, which from_chars reports as an error.
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

std::vector<std::filesystem::path> PackagesIn(const std::filesystem::path& Folder) {
  std::vector<std::filesystem::path> files;
  // Errors go into error rather than being thrown, so a missing folder yields an empty list.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
    if (entry.path().extension() == Extension && entry.is_regular_file(error))
      files.push_back(entry.path());
  return files;
}

TlxStyleItem* ReadStyleFileAt(const std::filesystem::path& File, TlxListBox& Gallery,
                              TComponent* Owner) {
  try {
    auto stream = TFileStream::OpenRegularFile(File.string());
    return ReadStyleFile(*stream, Gallery, Owner);
  } catch (const EStreamError&) {
    return nullptr;  // an unreadable file costs the gallery one style, not the start
  }
}

}  // namespace

TlxStyleItem* ReadStyleFile(TStream& Stream, TlxListBox& Gallery, TComponent* Owner) {
  std::optional<TStylePackage> package = ReadStylePackage(Stream);
  if (!package) return nullptr;
  auto* item = new TlxStyleItem(Owner);
  item->SetPackage(*package);
  item->SetParent(&Gallery);
  return item;
}

void LoadStyleGallery(TlxListBox& Gallery, TComponent* Owner, const TStyleFolders& Folders) {
  Gallery.BeginUpdate();
  std::vector<std::filesystem::path> shipped = PackagesIn(Folders.Shipped);
  // Names reserved for user styles are skipped among the shipped styles.
  std::erase_if(shipped, [](const std::filesystem::path& File) {
    return File.filename().string().starts_with(UserPrefix);
  });
  std::sort(shipped.begin(), shipped.end());
  for (const auto& file : shipped)
    ReadStyleFileAt(file, Gallery, Owner);

  std::vector<std::pair<long, std::filesystem::path>> user;
  for (const auto& file : PackagesIn(Folders.User))
    if (std::optional<long> number = UserStyleNumber(file.filename().string()))
      user.emplace_back(*number, file);
  // Sorting by number puts custom_2 before custom_10; sorting by name would reverse them.
  std::sort(user.begin(), user.end());
  for (const auto& [number, file] : user)
    if (TlxStyleItem* item = ReadStyleFileAt(file, Gallery, Owner))
      item->MarkAsUserStyle(file.string());
  Gallery.EndUpdate();
}

std::filesystem::path NextUserStyleFile(const std::filesystem::path& UserFolder) {
  std::error_code error;
  for (long n = 1;; ++n) {
    std::filesystem::path file =
        UserFolder / (std::string(UserPrefix) + std::to_string(n) + std::string(Extension));
    // The first free number wins, so a gap left by a deleted style is filled: with custom_1 gone
    // and custom_2 present, custom_1 is returned.
    if (!std::filesystem::exists(file, error)) return file;
  }
}

void SaveStyleFile(const TlxStyleItem& Item, const std::filesystem::path& FileName) {
  std::error_code error;
  std::filesystem::create_directories(FileName.parent_path(), error);
  const TStylePackage package = Item.Package();
  SaveFileAtomically(FileName.string(),
                     [&package](TStream& Stream) { WriteStylePackage(Stream, package); });
}

bool DeleteUserStyle(TlxListBox& Gallery) {
  auto* item = dynamic_cast<TlxStyleItem*>(Gallery.ItemByIndex(Gallery.ItemIndex()));
  if (!item || !item->IsUserStyle()) return false;
  std::error_code error;
  // Only a regular file is removed. If the file is missing or its removal fails, the item stays in
  // the gallery and false is returned.
  if (!std::filesystem::is_regular_file(item->FileName(), error)) return false;
  if (!std::filesystem::remove(item->FileName(), error) || error) return false;
  delete item;
  return true;
}
