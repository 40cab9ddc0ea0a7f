/*
 * Builds the legacy Mac icon file. The four smaller images each become a run-length packed colour
 * element followed by an unpacked 8-bit mask element, and the 256-pixel image becomes a JPEG 2000
 * "ic08" element. The result is written through SaveFileAtomically, so a failed save leaves any
 * existing file unchanged.
 */
#include "app/iconfiles/icns_writer.h"

#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/byte_order.h"
#include "app/iconfiles/icns_packing.h"
#include "app/iconfiles/icon_image.h"
#include "app/iconfiles/jp2_encoder.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

namespace {

struct TElementTypes {
  std::string_view Colour;
  std::string_view Mask;
  std::string_view Prefix;  // before the packed channels
};

// Paired by index with Images[0] to Images[3]. Only it32 carries the four zero bytes before its
// channels, which the checker also expects.
constexpr TElementTypes kColourAndMask[] = {
    {"is32", "s8mk", ""},
    {"il32", "l8mk", ""},
    {"ih32", "h8mk", ""},
    {"it32", "t8mk", std::string_view("\0\0\0\0", 4)},
};

// The mask is one alpha byte per pixel, unpacked: 1024 bytes at 32x32. Only the colour channels
// are packed.
std::string ColourAndMask(const TlxBitmap& Bitmap, const TElementTypes& Types) {
  const std::vector<TlxColor> pixels = lx::detail::StraightPixels(Bitmap);
  std::string alpha(pixels.size(), '\0');
  for (size_t i = 0; i < pixels.size(); ++i)
    alpha[i] = static_cast<char>(ColorAlpha(pixels[i]));
  std::string colour(Types.Prefix);
  colour += lx::detail::PackColourChannels(pixels);
  return lx::detail::IcnsElement(Types.Colour, colour) + lx::detail::IcnsElement(Types.Mask, alpha);
}

std::string Jp2Element(const TlxBitmap& Bitmap) {
  TMemoryStream jp2;
  if (!lx::detail::EncodeJp2(lx::detail::StraightPixels(Bitmap), Bitmap.Width(), Bitmap.Height(),
                             jp2))
    jp2.Clear();
  return lx::detail::IcnsElement("ic08", jp2.Bytes());
}

}  // namespace

void SaveIcnsFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B128, TlxBitmap& B256,
                  const std::string& FileName) {
  // Kept alive until BuildIcns returns, since it receives raw pointers to these images.
  const std::unique_ptr<TlxBitmap> sized[] = {
      lx::detail::RedrawToSize(B16, 16), lx::detail::RedrawToSize(B32, 32),
      lx::detail::RedrawToSize(B48, 48), lx::detail::RedrawToSize(B128, 128),
      lx::detail::RedrawToSize(B256, 256)};
  const std::string file = lx::detail::BuildIcns(
      {sized[0].get(), sized[1].get(), sized[2].get(), sized[3].get(), sized[4].get()});
  SaveFileAtomically(FileName, [&](TStream& Out) { Out.WriteString(file); });
}

namespace lx::detail {

std::string IcnsElement(std::string_view Type, std::string_view Data) {
  std::string element(Type);
  // The length counts the 8-byte head: 100 bytes of data give 108.
  AppendBE32(element, static_cast<uint32_t>(8 + Data.size()));
  element += Data;
  return element;
}

// Images[4] is not used by the colour and mask loop and goes only to ic08.
std::string BuildIcns(const std::array<const TlxBitmap*, 5>& Images) {
  std::string elements;
  for (size_t i = 0; i < std::size(kColourAndMask); ++i)
    elements += ColourAndMask(*Images[i], kColourAndMask[i]);
  elements += Jp2Element(*Images[4]);
  std::string file = "icns";
  AppendBE32(file, static_cast<uint32_t>(8 + elements.size()));
  return file + elements;
}

}  // namespace lx::detail
