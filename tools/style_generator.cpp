// style_generator: draws the icon styles Pictoforge ships and the picture it starts with.
//
//   style_generator FOLDER                        writes every style as FOLDER/NAME.wisp and
//                                                 the start picture as FOLDER/default.jpg, and
//                                                 removes shipped packages it no longer makes
//   style_generator --contact-sheet FOLDER OUT    renders the packages in FOLDER on two
//                                                 pictures into the PNG OUT
//
// The build runs it into the "styles" folder beside the program. Exit status: 0 on success,
// 1 with the problem on stderr, 2 on a usage error.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "tools/style_generator_pictures.h"
#include "tools/style_generator_sheet.h"
#include "tools/style_generator_styles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage =
    "usage: style_generator FOLDER | --contact-sheet FOLDER OUT.png\n"
    "  FOLDER                  writes the shipped styles and default.jpg into FOLDER\n"
    "  --contact-sheet         renders the styles in FOLDER on two pictures into OUT.png\n";

constexpr std::string_view PackageExtension = ".wisp";
constexpr std::string_view UserStylePrefix = "custom_";
// Good enough that nobody sees blocks when the start picture is zoomed, small enough to load
// at once.
constexpr const char* StartPictureQuality = "quality=92";

// Packages of styles that were renamed or dropped would stay in the gallery: remove every
// shipped package the generator did not just write. User styles are never touched.
void RemoveStalePackages(const fs::path& Folder, const std::set<std::string>& Written) {
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != PackageExtension || name.starts_with(UserStylePrefix) ||
        Written.count(name))
      continue;
    fs::remove(entry.path());
  }
}

void WriteStyles(const fs::path& Folder) {
  fs::create_directories(Folder);
  std::set<std::string> written;
  for (const stylegen::TShippedStyle& style : stylegen::ShippedStyles()) {
    const std::string name = std::string(style.Name) + std::string(PackageExtension);
    TMemoryStream package;
    WriteStylePackage(package, style.Draw());
    package.SaveToFile((Folder / name).string());
    written.insert(name);
  }
  RemoveStalePackages(Folder, written);
  // Written last: the build takes this file as the sign that the folder is complete.
  const std::string start = (Folder / "default.jpg").string();
  if (!stylegen::DrawLandscape()->SaveToFile(start, StartPictureQuality))
    throw EFCreateError("Cannot write " + start);
}

}  // namespace

int main(int argc, char** argv) {
  const bool sheet = argc == 4 && std::string_view(argv[1]) == "--contact-sheet";
  if (!sheet && (argc != 2 || std::string_view(argv[1]).starts_with("-"))) {
    std::fputs(Usage, stderr);
    return 2;
  }
  InstallCairoCanvas();
  try {
    if (sheet)
      stylegen::RenderContactSheet(argv[2], argv[3]);
    else
      WriteStyles(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "style_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
