#include "app/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace {

// An environment variable that holds an absolute path, else nothing.
std::filesystem::path AbsoluteFromEnvironment(const char* Name) {
  const char* value = std::getenv(Name);
  // Both an unset variable and an empty value give the empty path.
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
  std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  // HOME unset, empty or relative falls back to the password entry; if that fails too, the result
  // stays empty.
  if (home.empty())
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
  return home;
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : executable.parent_path();
}

std::filesystem::path ShippedStylesFolder() {
  const std::filesystem::path here = ExecutableFolder();
  std::error_code error;
  if (std::filesystem::is_directory(here / "styles", error)) return here / "styles";
  // Not checked for existence: /usr/bin/pictoforge gives /usr/share/pictoforge/styles.
  return here.parent_path() / "share" / "pictoforge" / "styles";
}

std::filesystem::path UserStylesFolder() {
  // XDG base directories: a relative value is ignored, as if it were not set.
  std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (data.empty()) data = HomeFolder() / ".local" / "share";
  return data / "pictoforge" / "styles";
}

TStyleFolders DefaultStyleFolders() {
  return {ShippedStylesFolder(), UserStylesFolder()};
}

std::string ManualLocation() {
  const std::filesystem::path here = ExecutableFolder();
  std::error_code error;
  std::filesystem::path manual = here / "doc" / "manual.html";
  if (!std::filesystem::is_regular_file(manual, error))
    manual = here.parent_path() / "share" / "doc" / "pictoforge" / "manual.html";
  return FileUri(manual);
}

std::string FileUri(const std::filesystem::path& Path) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // lexically_normal folds "." and ".." segments before encoding.
  for (const unsigned char c : Path.lexically_normal().string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += char(c);
    } else {
      uri += '%';
      // High nibble then low: a space, byte 0x20, becomes "%20".
      uri += Hex[c >> 4];
      uri += Hex[c & 15];
    }
  }
  return uri;
}
