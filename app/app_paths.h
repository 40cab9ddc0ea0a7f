#pragma once
// Where the program finds its shipped files and keeps the user's styles.

#include <filesystem>
#include <string>

// The folder of the running executable.
std::filesystem::path ExecutableFolder();
// The shipped styles and the start picture: "styles" beside the executable in the build
// tree, else share/pictoforge/styles of the installation the executable belongs to.
std::filesystem::path ShippedStylesFolder();
// The user's own styles: $XDG_DATA_HOME/pictoforge/styles (by default
// ~/.local/share/pictoforge/styles). It may not exist yet; it is created on the first save.
std::filesystem::path UserStylesFolder();
// Where the gallery reads its styles from and the editor writes new ones to.
struct TStyleFolders {
  std::filesystem::path Shipped;
  std::filesystem::path User;
};
// The shipped and the user's style folders above.
TStyleFolders DefaultStyleFolders();
// The user's manual as a file:// address: "doc/manual.html" beside the executable in the build
// tree, else share/doc/pictoforge/manual.html of the installation.
std::string ManualLocation();
// Path as a file:// address, with every byte outside the unreserved set percent-encoded.
std::string FileUri(const std::filesystem::path& Path);
