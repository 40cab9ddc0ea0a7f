#include "app/styles/style_files.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "runtime/exceptions.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view UserPrefix = "custom_";
constexpr std::string_view Extension = ".wisp";

// N of "custom_N.wisp" (decimal, no leading zeros), or nothing for any other name.
std::optional<long> UserStyleNumber(const std::string& Name) {
  if (!Name.starts_with(UserPrefix) || !Name.ends_with(Extension)) return std::nullopt;
  const std::string_view digits = std::string_view(Name).substr(
      UserPrefix.size(), Name.size() - UserPrefix.size() - Extension.size());
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

std::vector<fs::path> PackagesIn(const fs::path& Folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Folder, error))
    if (entry.path().extension() == Extension && entry.is_regular_file(error))
      files.push_back(entry.path());
  return files;
}

}  // namespace

std::vector<TStyleFile> FindStyleFiles(const TStyleFolders& Folders) {
  std::vector<fs::path> shipped = PackagesIn(Folders.Shipped);
  std::erase_if(shipped, [](const fs::path& File) {
    return File.filename().string().starts_with(UserPrefix);
  });
  std::sort(shipped.begin(), shipped.end());
  std::vector<std::pair<long, fs::path>> user;
  for (const auto& file : PackagesIn(Folders.User))
    if (std::optional<long> number = UserStyleNumber(file.filename().string()))
      user.emplace_back(*number, file);
  std::sort(user.begin(), user.end());

  std::vector<TStyleFile> files;
  for (auto& file : shipped)
    files.push_back({std::move(file), false});
  for (auto& [number, file] : user)
    files.push_back({std::move(file), true});
  return files;
}

fs::path NextUserStyleFile(const fs::path& UserFolder) {
  std::error_code error;
  for (long n = 1;; ++n) {
    fs::path file =
        UserFolder / (std::string(UserPrefix) + std::to_string(n) + std::string(Extension));
    if (!fs::exists(file, error)) return file;
  }
}

fs::path ResolveStyleFile(const std::string& NameOrFile, const TStyleFolders& Folders) {
  if (NameOrFile.ends_with(Extension) || NameOrFile.find('/') != std::string::npos)
    return NameOrFile;
  const std::vector<TStyleFile> files = FindStyleFiles(Folders);
  for (auto it = files.rbegin(); it != files.rend(); ++it)
    if (it->Name() == NameOrFile) return it->File;
  throw EFOpenError("no style named \"" + NameOrFile +
                    "\" is installed (pictoforge styles lists them)");
}
