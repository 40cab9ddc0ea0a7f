#include "app/iconsets/favicon_set.h"

#include <cmath>

#include "app/iconfiles/ico_writer.h"
#include "scene/core/bitmap.h"

namespace {

constexpr int AppleTouchSize = 180;
constexpr int MaskableSize = 512;

// The side of the icon in a maskable icon of Size pixels: the largest even square inside the
// safe zone, the centred circle of 80 % of the width, so that no mask cuts into the picture.
int MaskableInner(int Size) {
  const int side = static_cast<int>(std::floor(Size * 0.4 * std::sqrt(2.0)));
  return side - (Size - side) % 2;
}

struct TManifestIcon {
  const char* File;
  int Size;
  const char* Purpose;
};

constexpr TManifestIcon ManifestIcons[] = {
    {"icon-192.png", 192, "any"},
    {"icon-512.png", 512, "any"},
    {"icon-maskable-512.png", MaskableSize, "maskable"},
};

// Sources relative to the manifest, so the set works wherever on the site it lies.
std::string Manifest() {
  std::string icons;
  for (const TManifestIcon& icon : ManifestIcons) {
    const std::string size = std::to_string(icon.Size);
    icons += std::string(icons.empty() ? "" : ",\n") + "    {\"src\": \"" + icon.File +
             "\", \"sizes\": \"" + size + "x" + size +
             "\", \"type\": \"image/png\", \"purpose\": \"" + icon.Purpose + "\"}";
  }
  return "{\n  \"icons\": [\n" + icons + "\n  ]\n}\n";
}

}  // namespace

std::vector<TSetFile> FaviconSet(TlxColor Background) {
  std::vector<TSetFile> files;
  files.push_back({"favicon.ico", [](const TImageOfSize& Icons) {
                     std::vector<TlxBitmap*> images;
                     for (const int size : FaviconIcoSizes)
                       images.push_back(&Icons(size));
                     return BuildIco(images, ipAll);
                   }});
  files.push_back({"apple-touch-icon.png", [Background](const TImageOfSize& Icons) {
                     return PngFile(
                         *OnBackground(Icons, AppleTouchSize, AppleTouchSize, Background),
                         "apple-touch-icon.png");
                   }});
  files.push_back(PngOfSize("icon-192.png", 192));
  files.push_back(PngOfSize("icon-512.png", 512));
  files.push_back(
      {"icon-maskable-512.png", [Background](const TImageOfSize& Icons) {
         return PngFile(*OnBackground(Icons, MaskableSize, MaskableInner(MaskableSize), Background),
                        "icon-maskable-512.png");
       }});
  files.push_back({WebManifestFile, [](const TImageOfSize&) { return Manifest(); }});
  return files;
}

std::string FaviconLinks() {
  return "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"16x16 32x32 48x48\">\n"
         "<link rel=\"apple-touch-icon\" href=\"/apple-touch-icon.png\">\n"
         "<link rel=\"manifest\" href=\"/site.webmanifest\">\n";
}
