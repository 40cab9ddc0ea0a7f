/*
 * Encodes premultiplied BGRA pixels as a single-image GIF89a held in a string. SplitPlanes turns
 * the pixels into straight red, green and blue planes and flags those below half alpha. giflib's
 * quantizer then picks the palette, with entry 255 held back when any pixel is clear.
 * RefinePalette moves each colour to the mean of its pixels, and clear pixels are pointed at entry
 * 255. WriteGif then streams the whole image through giflib into the string.
 */
#include "scene/canvas_cairo/gif_encoder.h"

#include <gif_lib.h>

#include <array>
#include <climits>
#include <vector>

#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

// The largest width or height the 16-bit fields of a GIF descriptor can hold.
constexpr int MaxGifSide = 65535;
// The last palette entry; the quantizer is kept from handing it out only when some pixel is clear.
constexpr int TransparentIndex = 255;
// Pixels below this alpha become transparent; GIF has no partial transparency.
constexpr uint8_t MinOpaqueAlpha = 128;

// The channel planes of one image in pixel order, as the quantizer takes them. Clear marks the
// pixels that are to be written as transparent, and AnyClear says whether there is one.
struct TColorPlanes {
  explicit TColorPlanes(size_t Count) : Red(Count), Green(Count), Blue(Count), Clear(Count) {}
  std::vector<GifByteType> Red, Green, Blue;
  std::vector<bool> Clear;
  bool AnyClear = false;
};

TColorPlanes SplitPlanes(const uint8_t* Pixels, size_t Count) {
  TColorPlanes planes(Count);
  for (size_t i = 0; i < Count; ++i, Pixels += 4) {
    const uint8_t alpha = Pixels[3];
    if (alpha < MinOpaqueAlpha) {
      // Black keeps clear pixels from spreading over the palette.
      planes.Clear[i] = planes.AnyClear = true;
      continue;
    }
    // Premultiplied channels are brought back to straight colour before quantizing; in BGRA order,
    // byte 2 is red.
    planes.Red[i] = Unpremultiply(Pixels[2], alpha);
    planes.Green[i] = Unpremultiply(Pixels[1], alpha);
    planes.Blue[i] = Unpremultiply(Pixels[0], alpha);
  }
  return planes;
}

// The quantizer builds its colours from 5-bit bins (white comes out as 248); set every
// entry to the mean of the pixels actually mapped to it.
void RefinePalette(const TColorPlanes& Planes, const std::vector<GifByteType>& Indexes,
                   std::array<GifColorType, 256>& Palette) {
  std::array<std::array<uint64_t, 4>, 256> sums{};
  for (size_t i = 0; i < Indexes.size(); ++i) {
    // Clear pixels are left out, so the black they were quantized as does not pull a colour's mean
    // toward black.
    if (Planes.Clear[i]) continue;
    auto& sum = sums[Indexes[i]];
    sum[0] += Planes.Red[i];
    sum[1] += Planes.Green[i];
    sum[2] += Planes.Blue[i];
    ++sum[3];
  }
  for (size_t k = 0; k < Palette.size(); ++k) {
    const auto& sum = sums[k];
    if (sum[3] == 0) continue;
    // A rounded mean: two pixels of 250 and 255 give (505 + 1) / 2 = 253. Entries that no pixel
    // uses keep the quantizer's colour.
    Palette[k].Red = static_cast<GifByteType>((sum[0] + sum[3] / 2) / sum[3]);
    Palette[k].Green = static_cast<GifByteType>((sum[1] + sum[3] / 2) / sum[3]);
    Palette[k].Blue = static_cast<GifByteType>((sum[2] + sum[3] / 2) / sum[3]);
  }
}

// giflib's output callback: appends to the string passed to EGifOpen and reports every byte as
// written.
int AppendToString(GifFileType* Gif, const GifByteType* Bytes, int Count) {
  static_cast<std::string*>(Gif->UserData)->append(reinterpret_cast<const char*>(Bytes), Count);
  return Count;
}

bool WriteGif(std::string& Out, int Width, int Height, const ColorMapObject* Map, bool Transparent,
              std::vector<GifByteType>& Indexes) {
  int error = 0;
  GifFileType* gif = EGifOpen(&Out, AppendToString, &error);
  if (!gif) return false;
  EGifSetGifVersion(gif, true);
  // Colour resolution 8, background index 0 and the global palette; the image descriptor below has
  // no local palette, so every line uses this one.
  bool ok = EGifPutScreenDesc(gif, Width, Height, 8, 0, Map) == GIF_OK;
  if (ok && Transparent) {
    const GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, TransparentIndex};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
         GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < Height; ++y) {
    ok = EGifPutLine(gif, Indexes.data() + size_t(y) * Width, Width) == GIF_OK;
  }
  // The handle is closed even after a failed step, so that giflib releases it; the result needs
  // both the close and every earlier step to succeed.
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

}  // namespace

// Besides the 16-bit limit on each side, the pixel count must fit in an int: 65535 x 65535 passes
// the side checks but fails this one.
std::optional<std::string> EncodeGif(const uint8_t* Pixels, int Width, int Height) {
  if (Width < 1 || Height < 1 || Width > MaxGifSide || Height > MaxGifSide ||
      int64_t{Width} * Height > INT_MAX) {
    return std::nullopt;
  }
  const size_t count = size_t(Width) * Height;
  TColorPlanes planes = SplitPlanes(Pixels, count);
  // Keep the last palette entry free for transparency when there is any.
  int colors = planes.AnyClear ? TransparentIndex : 256;
  std::array<GifColorType, 256> palette{};
  std::vector<GifByteType> indexes(count);
  if (GifQuantizeBuffer(Width, Height, &colors, planes.Red.data(), planes.Green.data(),
                        planes.Blue.data(), indexes.data(), palette.data()) != GIF_OK) {
    return std::nullopt;
  }
  RefinePalette(planes, indexes, palette);
  // With 255 colours the quantizer used only indexes 0 to 254, so entry 255 is free for the clear
  // pixels set here.
  for (size_t i = 0; i < count; ++i) {
    if (planes.Clear[i]) indexes[i] = TransparentIndex;
  }
  // The map has all 256 entries. Entries the quantizer did not fill stay zero from the palette's
  // initialiser.
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  if (!map) return std::nullopt;
  std::string out;
  const bool written = WriteGif(out, Width, Height, map, planes.AnyClear, indexes);
  GifFreeMapObject(map);
  if (!written) return std::nullopt;
  return out;
}

}  // namespace lx::detail
