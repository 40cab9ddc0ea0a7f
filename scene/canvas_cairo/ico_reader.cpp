#include "scene/canvas_cairo/ico_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lx::detail {
namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t DirectoryHeaderSize = 6;
constexpr size_t DirectoryEntrySize = 16;
constexpr size_t InfoHeaderSize = 40;
// Icon images beyond this side length are treated as damage.
constexpr int64_t MaxIconSide = 16384;

// Little- and big-endian reads; callers check that Pos + size lies inside Data.
uint32_t ReadLe(std::string_view Data, size_t Pos, int Bytes) {
  uint32_t value = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

uint32_t ReadBe32(std::string_view Data, size_t Pos) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

struct TImageHeader {
  int64_t Width = 0;
  int64_t Height = 0;
  int BitCount = 0;
};

std::optional<TImageHeader> ReadPngHeader(std::string_view Data) {
  // Signature, then the IHDR chunk: length, type, width, height, bit depth, colour type.
  if (Data.size() < 26 || Data.substr(12, 4) != "IHDR") return std::nullopt;
  static constexpr std::array<int, 7> ChannelsByColorType{1, 0, 3, 1, 2, 0, 4};
  const uint8_t colorType = Data[25];
  const int channels = colorType < ChannelsByColorType.size() ? ChannelsByColorType[colorType] : 0;
  return TImageHeader{ReadBe32(Data, 16), ReadBe32(Data, 20), channels * uint8_t(Data[24])};
}

std::optional<TImageHeader> ReadDibHeader(std::string_view Data) {
  if (Data.size() < InfoHeaderSize) return std::nullopt;
  // The stored height covers the colour image and the AND mask.
  const int64_t height = static_cast<int32_t>(ReadLe(Data, 8, 4));
  return TImageHeader{static_cast<int32_t>(ReadLe(Data, 4, 4)), (height < 0 ? -height : height) / 2,
                      static_cast<int>(ReadLe(Data, 14, 2))};
}

TIconEntry ReadEntry(std::string_view File, size_t Pos, std::string_view Data) {
  TIconEntry entry;
  entry.Data = Data;
  entry.Width = uint8_t(File[Pos]) == 0 ? 256 : uint8_t(File[Pos]);
  entry.Height = uint8_t(File[Pos + 1]) == 0 ? 256 : uint8_t(File[Pos + 1]);
  entry.BitCount = static_cast<int>(ReadLe(File, Pos + 6, 2));
  const auto header = entry.IsPng() ? ReadPngHeader(Data) : ReadDibHeader(Data);
  if (header && header->Width > 0 && header->Width <= MaxIconSide && header->Height > 0 &&
      header->Height <= MaxIconSide) {
    entry.Width = static_cast<int>(header->Width);
    entry.Height = static_cast<int>(header->Height);
    if (header->BitCount > 0) entry.BitCount = header->BitCount;
  }
  return entry;
}

struct TDibLayout {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  bool TopDown = false;
  std::string_view Palette;  // 4 bytes (B, G, R, unused) per colour
  std::string_view Pixels;
  std::string_view Mask;  // empty when the file has none
  size_t PixelStride = 0;
  size_t MaskStride = 0;
};

bool IsSupportedDepth(int BitCount) {
  return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 ||
         BitCount == 32;
}

std::optional<TDibLayout> ReadDibLayout(std::string_view Dib) {
  const auto header = ReadDibHeader(Dib);
  if (!header) return std::nullopt;
  const uint32_t headerSize = ReadLe(Dib, 0, 4);
  const uint32_t compression = ReadLe(Dib, 16, 4);
  if (headerSize < InfoHeaderSize || headerSize > Dib.size() || compression != 0) {
    return std::nullopt;
  }
  if (header->Width <= 0 || header->Width > MaxIconSide || header->Height <= 0 ||
      header->Height > MaxIconSide || !IsSupportedDepth(header->BitCount)) {
    return std::nullopt;
  }
  TDibLayout layout;
  layout.Width = static_cast<int>(header->Width);
  layout.Height = static_cast<int>(header->Height);
  layout.BitCount = header->BitCount;
  layout.TopDown = static_cast<int32_t>(ReadLe(Dib, 8, 4)) < 0;
  size_t paletteSize = 0;
  if (layout.BitCount <= 8) {
    const uint32_t used = ReadLe(Dib, 32, 4);
    const uint32_t full = 1u << layout.BitCount;
    paletteSize = 4 * size_t{used == 0 || used > full ? full : used};
  }
  layout.PixelStride = (size_t(layout.Width) * layout.BitCount + 31) / 32 * 4;
  layout.MaskStride = (size_t(layout.Width) + 31) / 32 * 4;
  const size_t pixelBytes = layout.PixelStride * layout.Height;
  const size_t maskBytes = layout.MaskStride * layout.Height;
  std::string_view rest = Dib.substr(headerSize);
  if (rest.size() < paletteSize + pixelBytes) return std::nullopt;
  layout.Palette = rest.substr(0, paletteSize);
  layout.Pixels = rest.substr(paletteSize, pixelBytes);
  rest.remove_prefix(paletteSize + pixelBytes);
  if (rest.size() >= maskBytes) layout.Mask = rest.substr(0, maskBytes);
  return layout;
}

// Bits-per-pixel value of pixel X in a packed row of 1, 4 or 8 bits per pixel.
unsigned PackedIndex(const uint8_t* Row, int X, int BitCount) {
  const size_t bit = size_t(X) * BitCount;
  return (Row[bit / 8] >> (8 - BitCount - bit % 8)) & ((1u << BitCount) - 1);
}

uint8_t Expand5(unsigned Value) {
  return static_cast<uint8_t>(Value << 3 | Value >> 2);
}

// Writes pixel X of a DIB row as R, G, B, A into Out.
void ReadDibPixel(const TDibLayout& Layout, const uint8_t* Row, int X, uint8_t* Out) {
  const auto* palette = reinterpret_cast<const uint8_t*>(Layout.Palette.data());
  switch (Layout.BitCount) {
    case 16: {
      const unsigned v = Row[2 * X] | Row[2 * X + 1] << 8;
      Out[0] = Expand5(v >> 10 & 31);
      Out[1] = Expand5(v >> 5 & 31);
      Out[2] = Expand5(v & 31);
      Out[3] = 255;
      return;
    }
    case 24:
    case 32: {
      const uint8_t* p = Row + X * (Layout.BitCount / 8);
      Out[0] = p[2];
      Out[1] = p[1];
      Out[2] = p[0];
      Out[3] = Layout.BitCount == 32 ? p[3] : 255;
      return;
    }
    default: {
      const size_t index = PackedIndex(Row, X, Layout.BitCount);
      // Indexes beyond a short colour table read as black.
      const bool known = 4 * index < Layout.Palette.size();
      Out[0] = known ? palette[4 * index + 2] : 0;
      Out[1] = known ? palette[4 * index + 1] : 0;
      Out[2] = known ? palette[4 * index] : 0;
      Out[3] = 255;
    }
  }
}

bool HasAlphaChannel(const TDibLayout& Layout) {
  if (Layout.BitCount != 32) return false;
  for (size_t i = 3; i < Layout.Pixels.size(); i += 4) {
    if (Layout.Pixels[i] != 0) return true;
  }
  return false;
}

}  // namespace

bool TIconEntry::IsPng() const {
  return Data.starts_with(PngSignature);
}

bool IsIconFile(std::string_view Data) {
  return Data.size() >= DirectoryHeaderSize && ReadLe(Data, 0, 2) == 0 && ReadLe(Data, 2, 2) == 1;
}

std::vector<TIconEntry> ReadIconDirectory(std::string_view Data) {
  std::vector<TIconEntry> entries;
  if (!IsIconFile(Data)) return entries;
  const size_t declared = ReadLe(Data, 4, 2);
  const size_t present = (Data.size() - DirectoryHeaderSize) / DirectoryEntrySize;
  for (size_t i = 0; i < std::min(declared, present); ++i) {
    const size_t pos = DirectoryHeaderSize + i * DirectoryEntrySize;
    const size_t size = ReadLe(Data, pos + 8, 4);
    const size_t offset = ReadLe(Data, pos + 12, 4);
    if (size == 0 || offset > Data.size() || size > Data.size() - offset) continue;
    entries.push_back(ReadEntry(Data, pos, Data.substr(offset, size)));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const TIconEntry& A, const TIconEntry& B) {
    const int64_t areaA = int64_t{A.Width} * A.Height;
    const int64_t areaB = int64_t{B.Width} * B.Height;
    return areaA != areaB ? areaA > areaB : A.BitCount > B.BitCount;
  });
  return entries;
}

TGObjectPtr<GdkPixbuf> DecodeIconBitmap(std::string_view Dib) {
  const auto layout = ReadDibLayout(Dib);
  if (!layout) return nullptr;
  TGObjectPtr<GdkPixbuf> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, layout->Width, layout->Height));
  if (!pixbuf) return nullptr;
  const bool alphaChannel = HasAlphaChannel(*layout);
  const bool useMask = !alphaChannel && !layout->Mask.empty();
  uint8_t* target = gdk_pixbuf_get_pixels(pixbuf.get());
  const size_t targetStride = gdk_pixbuf_get_rowstride(pixbuf.get());
  for (int y = 0; y < layout->Height; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const size_t stored = layout->TopDown ? y : layout->Height - 1 - y;
    const auto* row =
        reinterpret_cast<const uint8_t*>(layout->Pixels.data()) + stored * layout->PixelStride;
    const auto* mask = useMask ? reinterpret_cast<const uint8_t*>(layout->Mask.data()) +
                                     stored * layout->MaskStride
                               : nullptr;
    uint8_t* out = target + y * targetStride;
    for (int x = 0; x < layout->Width; ++x, out += 4) {
      ReadDibPixel(*layout, row, x, out);
      if (!alphaChannel) out[3] = useMask && PackedIndex(mask, x, 1) ? 0 : 255;
    }
  }
  return pixbuf;
}

}  // namespace lx::detail
