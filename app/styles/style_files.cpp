/*
 * Finds the style package files in the shipped and user folders and orders them. It also names the
 * next free user file and resolves a style name to a file. Shipped files come first in path order,
 * with custom_ names moved to Skipped, and user files follow in TUserOrder. ResolveStyleFile
 * searches that list from its end, so a user style wins over a shipped one of the same name. An
 * unknown name throws, suggesting the nearest installed name.
 */
#include "app/styles/style_files.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <tuple>

#include "runtime/exceptions.h"
#include "runtime/text_compare.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view UserPrefix = "custom_";
constexpr std::string_view Extension = ".wisp";

// How user styles are ordered: "custom_N.wisp" by N, however many digits it has (leading
// zeros aside), then any other name; ties by name.
struct TUserOrder {
  bool Numbered = false;
  std::string Digits;  // N without leading zeros
  std::string Name;

  explicit TUserOrder(const std::string& FileName) : Name(FileName) {
    if (!FileName.starts_with(UserPrefix) || !FileName.ends_with(Extension)) return;
    const std::string_view digits = std::string_view(FileName).substr(
        UserPrefix.size(), FileName.size() - UserPrefix.size() - Extension.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return;
    Numbered = true;
    // custom_007.wisp gives Digits "7"; for custom_0.wisp find_first_not_of returns npos, which
    // min clamps to the size, leaving Digits empty.
    Digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  }
  // Numbered names come before the others. Among them, fewer digits sort first, so 9 precedes 10,
  // and equal lengths compare as text, which for digit strings is numeric order. The full name
  // then separates ties such as custom_7 and custom_07.
  friend bool operator<(const TUserOrder& A, const TUserOrder& B) {
    if (A.Numbered != B.Numbered) return A.Numbered;
    if (A.Digits.size() != B.Digits.size()) return A.Digits.size() < B.Digits.size();
    return std::tie(A.Digits, A.Name) < std::tie(B.Digits, B.Name);
  }
};

// The regular "*.wisp" files of Folder; the others go to Skipped.
std::vector<fs::path> PackagesIn(const fs::path& Folder, std::vector<TSkippedStyleFile>& Skipped) {
  std::vector<fs::path> files;
  std::error_code error;
  // A missing or unreadable folder sets error and yields no entries instead of throwing; an entry
  // whose type check fails is reported as not a regular file.
  for (const auto& entry : fs::directory_iterator(Folder, error)) {
    if (entry.path().extension() != Extension) continue;
    if (entry.is_regular_file(error))
      files.push_back(entry.path());
    else
      Skipped.push_back({entry.path(), "not a regular file"});
  }
  return files;
}

}  // namespace

TStyleFiles FindStyleFiles(const TStyleFolders& Folders) {
  TStyleFiles result;
  std::vector<fs::path> shipped = PackagesIn(Folders.Shipped, result.Skipped);
  std::erase_if(shipped, [&](const fs::path& File) {
    if (!File.filename().string().starts_with(UserPrefix)) return false;
    result.Skipped.push_back({File, "\"custom_\" names are kept for the user's own styles"});
    return true;
  });
  // Shipped files are ordered by their full path.
  std::sort(shipped.begin(), shipped.end());
  std::vector<std::pair<TUserOrder, fs::path>> user;
  for (auto& file : PackagesIn(Folders.User, result.Skipped))
    user.emplace_back(TUserOrder(file.filename().string()), std::move(file));
  std::sort(user.begin(), user.end(),
            [](const auto& A, const auto& B) { return A.first < B.first; });

  for (auto& file : shipped)
    result.Found.push_back({std::move(file), false});
  for (auto& [order, file] : user)
    result.Found.push_back({std::move(file), true});
  return result;
}

void ReportSkippedStyle(const fs::path& File, const std::string& Reason) {
  std::fprintf(stderr, "pictoforge: style %s skipped: %s\n", File.string().c_str(), Reason.c_str());
}

fs::path NextUserStyleFile(const fs::path& UserFolder) {
  std::error_code error;
  // Counts up from 1 and returns the first custom_N.wisp that does not exist; with an error code,
  // exists reports false on failure, so that name is returned.
  for (long n = 1;; ++n) {
    fs::path file =
        UserFolder / (std::string(UserPrefix) + std::to_string(n) + std::string(Extension));
    if (!fs::exists(file, error)) return file;
  }
}

fs::path ResolveStyleFile(const std::string& NameOrFile, const TStyleFolders& Folders) {
  // A name ending in .wisp or containing a slash is taken as a path as it stands, without
  // consulting the folders.
  if (NameOrFile.ends_with(Extension) || NameOrFile.find('/') != std::string::npos)
    return NameOrFile;
  const std::vector<TStyleFile> files = FindStyleFiles(Folders).Found;
  std::vector<std::string> names;
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (it->Name() == NameOrFile) return it->File;
    names.push_back(it->Name());
  }
  const std::vector<std::string_view> candidates(names.begin(), names.end());
  // When no nearest name is found, the message points to the listing command instead of a
  // suggestion.
  const std::string_view nearest = lx::NearestName(NameOrFile, candidates);
  throw EFOpenError("no style named \"" + NameOrFile + "\" is installed (" +
                    (nearest.empty() ? "pictoforge styles lists them"
                                     : "did you mean " + std::string(nearest) + "?") +
                    ")");
}
