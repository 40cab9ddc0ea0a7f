/*
 * Implements "pictoforge extract". For each named file, Extract reads it whole and splits it into
 * PNG images with ExtractIconImages. FileNames gives the images distinct names, and each image is
 * saved atomically into the output folder with its path printed. A file that cannot be read, is
 * not an icon or holds no image is reported on standard error and makes the exit status 1. The
 * remaining files are still processed.
 */
#include "app/commands/extract_command.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/commands/command_line.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/icon_extract.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"

const char* const ExtractCommandHelp =
    "  pictoforge extract ICON... [--output-dir DIR]\n"
    "      Writes every image of Windows icons (.ico), cursors (.cur) and Mac icons (.icns)\n"
    "      as a PNG picture into DIR (default: the current folder), named after the icon\n"
    "      and the image's size, and for a Mac icon its element type: app-32x32.png,\n"
    "      app-256x256-ic08.png. Prints the name of each file written. Images of 1, 4 or 8\n"
    "      bits in Mac icons are skipped with a note.\n"
    "        pictoforge extract app.ico app.icns --output-dir pictures\n";

namespace {

constexpr TOptionRule ExtractOptions[] = {{"--output-dir", true}};
// Icon files hold a few megabytes at most; anything far larger is not worth reading whole.
constexpr int64_t MaxIconFileSize = int64_t{256} << 20;

// STEM-WxH[-TYPE].png; an image whose size comes twice (icons of several depths) also
// names its depth, and a number tells apart what is still alike.
std::vector<std::string> FileNames(const std::string& Stem, const TExtraction& Extraction) {
  // The first pass counts base names, so the second pass knows which names are shared by several
  // images.
  std::map<std::string, int> count;
  const auto base = [&](const TExtractedImage& Image) {
    std::string name =
        Stem + "-" + std::to_string(Image.Width) + "x" + std::to_string(Image.Height);
    if (!Image.Element.empty()) name += "-" + Image.Element;
    return name;
  };
  for (const TExtractedImage& image : Extraction.Images)
    ++count[base(image)];
  std::map<std::string, int> used;
  std::vector<std::string> names;
  for (const TExtractedImage& image : Extraction.Images) {
    std::string name = base(image);
    // For two 32x32 images of 8 and 32 bits, the names become app-32x32-8bit and app-32x32-32bit.
    // Two alike 32-bit ones become app-32x32-32bit and app-32x32-32bit-2. A BitCount of 0 adds no
    // depth.
    if (count[name] > 1 && image.BitCount > 0) name += "-" + std::to_string(image.BitCount) + "bit";
    if (const int n = ++used[name]; n > 1) name += "-" + std::to_string(n);
    names.push_back(name + ".png");
  }
  return names;
}

// Extracts one file; false when it could not be read or is no icon.
bool Extract(const std::string& Icon, const std::filesystem::path& Folder) {
  std::string data;
  try {
    const auto file = TFileStream::OpenRegularFile(Icon);
    // The size is checked before ReadRest, so an oversized file is never loaded.
    if (file->Size() > MaxIconFileSize) throw EReadError("too large for an icon file");
    data = file->ReadRest();
  } catch (const Exception& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.what());
    return false;
  }
  TExtraction extraction;
  try {
    extraction = ExtractIconImages(data);
  } catch (const Exception& e) {
    std::fprintf(stderr, "pictoforge: '%s': %s\n", Icon.c_str(), e.what());
    return false;
  }
  const std::string stem = std::filesystem::path(Icon).stem().string();
  const std::vector<std::string> names = FileNames(stem, extraction);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string target = (Folder / names[i]).string();
    // names[i] belongs to Images[i], since FileNames makes one name per image in order.
    SaveFileAtomically(target, [&](TStream& Out) { Out.WriteString(extraction.Images[i].Png); });
    std::printf("%s\n", target.c_str());
  }
  for (const std::string& skipped : extraction.Skipped)
    std::fprintf(stderr, "pictoforge: '%s': %s\n", Icon.c_str(), skipped.c_str());
  if (extraction.Images.empty())
    std::fprintf(stderr, "pictoforge: '%s' holds no image to extract\n", Icon.c_str());
  // A file that was read but held no image still counts as a failure.
  return !extraction.Images.empty();
}

}  // namespace

int RunExtractCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, ExtractOptions);
  if (line.Words().empty()) throw TCommandError{"extract needs at least one ICON"};
  const std::filesystem::path folder = line.Value("--output-dir", ".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error))
    throw TCommandError{"cannot create the folder '" + folder.string() + "'" +
                        (error ? ": " + error.message() : "")};
  bool clean = true;
  try {
    // Extract is called before clean is tested, so every file is processed even after an earlier
    // failure.
    for (const std::string& icon : line.Words())
      clean = Extract(icon, folder) && clean;
  } catch (const Exception& e) {
    // An error thrown while saving ends the whole command as one line.
    throw TCommandError{e.what()};
  }
  return clean ? 0 : 1;
}
