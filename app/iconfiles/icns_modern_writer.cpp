/*
 * Builds a Mac icon file that stores every image as a PNG. Each pixel size is encoded once from
 * the image ImageOfSize returns, and that PNG is placed in every element of that size. The
 * elements are wrapped in the "icns" head, and SaveModernIcnsFile writes the whole file through
 * SaveFileAtomically.
 */
#include "app/iconfiles/icns_modern_writer.h"

#include <map>
#include <memory>
#include <string_view>

#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/byte_order.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/icon_image.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

struct TModernElement {
  std::string_view Type;
  int Pixels;
};

// In the order macOS's own tools write them: by point size, 1x before 2x.
constexpr TModernElement kElements[] = {
    {"icp4", 16},  {"ic11", 32},  {"icp5", 32},  {"ic12", 64},  {"ic07", 128},
    {"ic13", 256}, {"ic08", 256}, {"ic14", 512}, {"ic09", 512}, {"ic10", 1024},
};

// Redraws only when Image is not already Size by Size. An empty stream counts as a failure even
// when the filter reports success.
std::string EncodePng(TlxBitmap& Image, int Size) {
  std::unique_ptr<TlxBitmap> sized;
  TlxBitmap* source = &Image;
  if (Image.Width() != Size || Image.Height() != Size) {
    sized = lx::detail::RedrawToSize(Image, Size);
    source = sized.get();
  }
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, *source, "png", "") || png.Size() == 0)
    throw EWriteError("The " + std::to_string(Size) + "-pixel icon image could not be encoded");
  return png.Bytes();
}

}  // namespace

// Every element's size must be one of ModernIcnsSizes, or pngs.at throws.
std::string BuildModernIcns(const std::function<TlxBitmap&(int Size)>& ImageOfSize) {
  // One encoding per pixel size: 32, 64, 256 and 512 each serve two elements.
  std::map<int, std::string> pngs;
  for (const int size : ModernIcnsSizes)
    pngs[size] = EncodePng(ImageOfSize(size), size);
  std::string elements;
  for (const TModernElement& element : kElements)
    elements += lx::detail::IcnsElement(element.Type, pngs.at(element.Pixels));
  std::string file = "icns";
  // The 8 counts the "icns" type and this length field.
  lx::detail::AppendBE32(file, static_cast<uint32_t>(8 + elements.size()));
  file += elements;
  return file;
}

void SaveModernIcnsFile(const std::function<TlxBitmap&(int Size)>& ImageOfSize,
                        const std::string& FileName) {
  const std::string file = BuildModernIcns(ImageOfSize);
  SaveFileAtomically(FileName, [&](TStream& Out) { Out.WriteString(file); });
}
