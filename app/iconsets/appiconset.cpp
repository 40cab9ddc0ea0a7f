/*
 * Describes the AppIcon set as a list of files: Contents.json generated as text, the opaque iOS
 * icon, and one PNG for each macOS slot. Each file is made later from the icon sizes it asks for.
 */
#include "app/iconsets/appiconset.h"

#include "app/iconsets/iconset.h"
#include "scene/core/bitmap.h"

namespace {

constexpr int IosIconSize = 1024;

// Every image with idiom, size, scale and file name, as Xcode 14 and later write a
// single-size iOS icon beside the macOS images.
std::string Contents() {
  const auto image = [](const std::string& Idiom, const std::string& Platform, int Points,
                        int Scale, const std::string& File) {
    const std::string size = std::to_string(Points) + "x" + std::to_string(Points);
    return "    {\n      \"filename\" : \"" + File + "\",\n      \"idiom\" : \"" + Idiom + "\",\n" +
           (Platform.empty() ? "" : "      \"platform\" : \"" + Platform + "\",\n") +
           "      \"scale\" : \"" + std::to_string(Scale) + "x\",\n      \"size\" : \"" + size +
           "\"\n    }";
  };
  std::string images = image("universal", "ios", IosIconSize, 1, IosIconFile);
  for (const TMacIconSlot& slot : MacIconSlots)
    images += ",\n" + image("mac", "", slot.Points, slot.Scale, slot.FileName());
  return "{\n  \"images\" : [\n" + images +
         "\n  ],\n  \"info\" : {\n    \"author\" : \"pictoforge\",\n    \"version\" : 1\n  }\n}\n";
}

}  // namespace

std::vector<TSetFile> AppIconSetFiles(TlxColor Background) {
  const std::string folder = std::string(AppIconSetFolder) + "/";
  std::vector<TSetFile> files;
  files.push_back({folder + "Contents.json", [](const TImageOfSize&) { return Contents(); }});
  files.push_back({folder + IosIconFile, [Background, folder](const TImageOfSize& Icons) {
                     // Inner equals the size, so the icon fills the whole picture before the alpha
                     // channel is dropped.
                     return OpaquePngFile(
                         *OnBackground(Icons, IosIconSize, IosIconSize, Background),
                         folder + IosIconFile);
                   }});
  for (const TMacIconSlot& slot : MacIconSlots)
    files.push_back(PngOfSize(folder + slot.FileName(), slot.Pixels()));
  return files;
}
