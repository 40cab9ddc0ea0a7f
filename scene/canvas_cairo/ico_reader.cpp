/*
 * Reads icon files: a directory of images, each stored either as a PNG or as a DIB (info header,
 * colour table, pixels, then a 1-bit AND mask). ReadIconImages reads the directory and keeps only
 * entries whose own header describes an image that can be decoded. ReadIconDirectory accepts
 * type-1 files only and orders the entries largest first. DecodeIcon tries them in that order
 * until one decodes. The stream's position on entry counts as the file's start, and entry offsets
 * are relative to it.
 */
#include "scene/canvas_cairo/ico_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "runtime/stream.h"
#include "runtime/stream_window.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/png_decoder.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "icon";
// Reserved word, type and image count, each 16-bit little-endian.
constexpr size_t DirectoryHeaderSize = 6;
// The image's byte size is read at offset 8 and its offset from the file start at 12; width and
// depth come from the image's own header instead.
constexpr size_t DirectoryEntrySize = 16;
constexpr size_t InfoHeaderSize = 40;
// A PNG signature and its IHDR chunk up to the colour type.
constexpr size_t PngHeadSize = 26;
// Icon images beyond this side length are treated as damage.
constexpr int64_t MaxIconSide = 16384;

// Little- and big-endian reads; callers check that Pos + size lies inside Data.
uint32_t ReadLe(std::string_view Data, size_t Pos, int Bytes) {
  uint32_t value = 0;
  // Bytes are taken from the last to the first, so 0x34 0x12 gives 0x1234.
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

// Returns fewer bytes when the stream ends first; callers check the size.
std::string ReadBytes(TStream& Stream, int64_t At, size_t Count) {
  Stream.SetPosition(At);
  std::string bytes(Count, '\0');
  bytes.resize(static_cast<size_t>(Stream.Read(bytes.data(), static_cast<int64_t>(Count))));
  return bytes;
}

// Where the parts of one DIB lie and how large they are, counted from the start of its info
// header.
struct TDibLayout {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  bool TopDown = false;
  size_t HeaderSize = 0;
  size_t PaletteSize = 0;  // 4 bytes (B, G, R, unused) per colour
  // Rows are padded to whole 32-bit words: width 5 at 4 bits takes (20 + 31) / 32 * 4 = 4 bytes,
  // and a 1-bit mask row of width 33 takes 8.
  size_t PixelStride = 0;
  size_t MaskStride = 0;
  size_t PixelBytes() const { return PixelStride * Height; }
  size_t MaskBytes() const { return MaskStride * Height; }
  // Header, colour table and colour pixels: what the image needs at least.
  size_t NeededBytes() const { return HeaderSize + PaletteSize + PixelBytes(); }
};

bool IsSupportedDepth(int BitCount) {
  return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 ||
         BitCount == 32;
}

// The layout a DIB header describes, when it is one we decode.
std::optional<TDibLayout> ReadDibLayout(std::string_view Header) {
  if (Header.size() < InfoHeaderSize) return std::nullopt;
  TDibLayout layout;
  // The header's own size; a header larger than 40 bytes moves the colour table and pixels further
  // in.
  layout.HeaderSize = ReadLe(Header, 0, 4);
  const int64_t width = static_cast<int32_t>(ReadLe(Header, 4, 4));
  // The stored height covers the colour image and the AND mask.
  const int64_t height = static_cast<int32_t>(ReadLe(Header, 8, 4));
  layout.BitCount = static_cast<int>(ReadLe(Header, 14, 2));
  const uint32_t compression = ReadLe(Header, 16, 4);
  // Only uncompressed DIBs of the listed depths. A stored height of 1, 0 or -1 leaves no rows and
  // is refused.
  if (layout.HeaderSize < InfoHeaderSize || compression != 0 ||
      !IsSupportedDepth(layout.BitCount) || width <= 0 || width > MaxIconSide ||
      std::abs(height) / 2 <= 0 || std::abs(height) / 2 > MaxIconSide) {
    return std::nullopt;
  }
  layout.Width = static_cast<int>(width);
  layout.Height = static_cast<int>(std::abs(height) / 2);
  layout.TopDown = height < 0;
  if (layout.BitCount <= 8) {
    // The used-colour count sizes the table. Zero, or more than the depth allows, means the full
    // table: at 4 bits with 0 that is 16 colours, 64 bytes.
    const uint32_t used = ReadLe(Header, 32, 4);
    const uint32_t full = 1u << layout.BitCount;
    layout.PaletteSize = 4 * size_t{used == 0 || used > full ? full : used};
  }
  layout.PixelStride = (size_t(layout.Width) * layout.BitCount + 31) / 32 * 4;
  layout.MaskStride = (size_t(layout.Width) + 31) / 32 * 4;
  return layout;
}

// The entry's size and depth from its own header, when the image is one we can decode.
std::optional<TIconEntry> UsableEntry(TStream& Stream, int64_t Base, int64_t Offset, int64_t Size) {
  // At most the 40-byte info header is read, which also covers a PNG signature and IHDR.
  const std::string head =
      ReadBytes(Stream, Base + Offset, std::min<int64_t>(Size, InfoHeaderSize));
  TIconEntry entry{0, 0, 0, Offset, Size, IsPng(head)};
  if (entry.Png) {
    // The signature, then the IHDR chunk: length, type, width, height, bit depth, colour type.
    if (head.size() < PngHeadSize || head.substr(12, 4) != "IHDR") return std::nullopt;
    // Channels for PNG colour types 0 to 6, with 0 for the undefined types 1 and 5. BitCount is
    // channels times bit depth, so RGBA at 8 bits gives 32.
    static constexpr std::array<int, 7> ChannelsByColorType{1, 0, 3, 1, 2, 0, 4};
    const uint8_t colorType = head[25];
    const int64_t width = ReadBe32(head, 16), height = ReadBe32(head, 20);
    if (width < 1 || height < 1 || width * height > MaxPicturePixels) return std::nullopt;
    entry.Width = static_cast<int>(width);
    entry.Height = static_cast<int>(height);
    entry.BitCount = colorType < ChannelsByColorType.size()
                         ? ChannelsByColorType[colorType] * uint8_t(head[24])
                         : 0;
    return entry;
  }
  const auto layout = ReadDibLayout(head);
  // The colour pixels must fit in the entry's declared size; the mask need not.
  if (!layout || layout->NeededBytes() > uint64_t(Size)) return std::nullopt;
  entry.Width = layout->Width;
  entry.Height = layout->Height;
  entry.BitCount = layout->BitCount;
  return entry;
}

// Bits-per-pixel value of pixel X in a packed row of 1, 4 or 8 bits per pixel.
unsigned PackedIndex(const uint8_t* Row, int X, int BitCount) {
  // Pixels are packed from the most significant bit. At 4 bits, pixel 3 starts at bit 12, the low
  // nibble of byte 1; at 1 bit, pixel 0 is the top bit.
  const size_t bit = size_t(X) * BitCount;
  return (Row[bit / 8] >> (8 - BitCount - bit % 8)) & ((1u << BitCount) - 1);
}

// Widens 5 bits to 8 by repeating the top bits: 31 gives 255, and 16 gives 132.
uint8_t Expand5(unsigned Value) {
  return static_cast<uint8_t>(Value << 3 | Value >> 2);
}

// Writes pixel X of a DIB row as straight B, G, R, A into Out.
void ReadDibPixel(const TDibLayout& Layout, std::string_view Palette, const uint8_t* Row, int X,
                  uint8_t* Out) {
  switch (Layout.BitCount) {
    case 16: {
      // Little-endian 5-5-5 words with blue in the low bits; the top bit is not used.
      const unsigned v = Row[2 * X] | Row[2 * X + 1] << 8;
      Out[0] = Expand5(v & 31);
      Out[1] = Expand5(v >> 5 & 31);
      Out[2] = Expand5(v >> 10 & 31);
      Out[3] = 255;
      return;
    }
    case 24:
    case 32: {
      const uint8_t* p = Row + X * (Layout.BitCount / 8);
      Out[0] = p[0];
      Out[1] = p[1];
      Out[2] = p[2];
      Out[3] = Layout.BitCount == 32 ? p[3] : 255;
      return;
    }
    default: {
      const size_t index = PackedIndex(Row, X, Layout.BitCount);
      // Indexes beyond a short colour table read as black.
      const bool known = 4 * index < Palette.size();
      const auto* colour = reinterpret_cast<const uint8_t*>(Palette.data()) + 4 * index;
      Out[0] = known ? colour[0] : 0;
      Out[1] = known ? colour[1] : 0;
      Out[2] = known ? colour[2] : 0;
      Out[3] = 255;
    }
  }
}

// A 32-bit DIB whose alpha bytes are all zero counts as having no alpha, so the AND mask decides
// transparency instead.
bool HasAlphaChannel(const TDibLayout& Layout, std::string_view Pixels) {
  if (Layout.BitCount != 32) return false;
  for (size_t i = 3; i < Pixels.size(); i += 4) {
    if (Pixels[i] != 0) return true;
  }
  return false;
}

TDecodedImage DecodeDib(TStream& Stream, int64_t Base, const TIconEntry& Entry,
                        const TDecodeOptions& Options) {
  const std::string head = ReadBytes(Stream, Base + Entry.Offset, InfoHeaderSize);
  // Entry must come from ReadIconImages for this stream and base; UsableEntry accepted this same
  // header, so the layout is present.
  const TDibLayout layout = ReadDibLayout(head).value();
  // The colour pixels must be there; the AND mask may be missing.
  const size_t wanted = std::min<uint64_t>(layout.NeededBytes() + layout.MaskBytes(), Entry.Size);
  const std::string dib = ReadBytes(Stream, Base + Entry.Offset, wanted);
  if (dib.size() < layout.NeededBytes()) ThrowDamaged(Format);
  const std::string_view all = dib;
  const std::string_view palette = all.substr(layout.HeaderSize, layout.PaletteSize);
  const std::string_view pixels =
      all.substr(layout.HeaderSize + layout.PaletteSize, layout.PixelBytes());
  // Whatever follows the pixels, up to MaskBytes. A shorter mask is ignored and the image comes
  // out opaque.
  const std::string_view mask = all.substr(layout.NeededBytes());
  const bool alphaChannel = HasAlphaChannel(layout, pixels);
  const bool useMask = !alphaChannel && mask.size() >= layout.MaskBytes();
  const TImageSize size{layout.Width, layout.Height};
  TDecodeTarget target({size, {}, false, false}, {}, ChosenSize(Options.Choose, size));
  for (int y = 0; y < layout.Height; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const size_t stored = layout.TopDown ? y : layout.Height - 1 - y;
    const auto* row = reinterpret_cast<const uint8_t*>(pixels.data()) + stored * layout.PixelStride;
    const auto* maskRow =
        reinterpret_cast<const uint8_t*>(mask.data()) + stored * layout.MaskStride;
    uint8_t* out = target.Row(y);
    for (int x = 0; x < layout.Width; ++x, out += 4) {
      ReadDibPixel(layout, palette, row, x, out);
      // Mask bit 1 makes a pixel transparent. When the image has real alpha, the pixel's own alpha
      // is kept.
      if (!alphaChannel) out[3] = useMask && PackedIndex(maskRow, x, 1) ? 0 : 255;
    }
    target.Commit(y);
  }
  return target.Finish(Options.QuarterTurns);
}

TDecodedImage DecodeEntry(TStream& Stream, int64_t Base, const TIconEntry& Entry,
                          const TDecodeOptions& Options) {
  if (!Entry.Png) return DecodeDib(Stream, Base, Entry, Options);
  // The PNG decoder sees only the entry's bytes, as a stream of their own.
  TStreamWindow png(Stream, Base + Entry.Offset, Entry.Size);
  return DecodePng(png, Options);
}

}  // namespace

bool IsIconFile(std::string_view Head) {
  // Reserved 0 and type 1. Type 2 is refused here, though ReadIconImages accepts it.
  return Head.size() >= DirectoryHeaderSize && ReadLe(Head, 0, 2) == 0 && ReadLe(Head, 2, 2) == 1;
}

std::vector<TIconEntry> ReadIconDirectory(TStream& Stream) {
  const int64_t base = Stream.Position();
  // The header is only peeked: the position is restored so that ReadIconImages starts at the same
  // base.
  const bool icon = IsIconFile(ReadBytes(Stream, base, DirectoryHeaderSize));
  Stream.SetPosition(base);
  if (!icon) return {};
  std::vector<TIconEntry> entries = ReadIconImages(Stream);
  // Largest area first, then the deeper image; the sort is stable, so ties keep directory order.
  // DecodeIcon and IconSize start from the front.
  std::stable_sort(entries.begin(), entries.end(), [](const TIconEntry& A, const TIconEntry& B) {
    const int64_t areaA = int64_t{A.Width} * A.Height;
    const int64_t areaB = int64_t{B.Width} * B.Height;
    return areaA != areaB ? areaA > areaB : A.BitCount > B.BitCount;
  });
  return entries;
}

std::vector<TIconEntry> ReadIconImages(TStream& Stream) {
  const int64_t base = Stream.Position();
  const int64_t fileSize = Stream.Size() - base;
  std::vector<TIconEntry> entries;
  const std::string head = ReadBytes(Stream, base, DirectoryHeaderSize);
  const uint32_t type = head.size() == DirectoryHeaderSize ? ReadLe(head, 2, 2) : 0;
  if (head.size() != DirectoryHeaderSize || ReadLe(head, 0, 2) != 0 || (type != 1 && type != 2)) {
    Stream.SetPosition(base);
    return entries;
  }
  const std::string directory =
      ReadBytes(Stream, base + DirectoryHeaderSize, ReadLe(head, 4, 2) * DirectoryEntrySize);
  for (size_t pos = 0; pos + DirectoryEntrySize <= directory.size(); pos += DirectoryEntrySize) {
    const int64_t size = ReadLe(directory, pos + 8, 4);
    const int64_t offset = ReadLe(directory, pos + 12, 4);
    // Written as a subtraction so the check cannot overflow. Entries of zero bytes or reaching
    // past the end are dropped, as are those UsableEntry refuses.
    if (size == 0 || offset > fileSize || size > fileSize - offset) continue;
    if (const auto entry = UsableEntry(Stream, base, offset, size)) entries.push_back(*entry);
  }
  // UsableEntry moved the position; it goes back to the base.
  Stream.SetPosition(base);
  return entries;
}

TDecodedImage DecodeIconEntry(TStream& Stream, const TIconEntry& Entry,
                              const TDecodeOptions& Options) {
  // The position must be the same base as when ReadIconImages returned Entry, since the entry's
  // offset is relative to it.
  const int64_t base = Stream.Position();
  TDecodedImage image = DecodeEntry(Stream, base, Entry, Options);
  Stream.SetPosition(base);
  return image;
}

TDecodedImage DecodeIcon(TStream& Stream, const TDecodeOptions& Options) {
  const int64_t base = Stream.Position();
  for (const TIconEntry& entry : ReadIconDirectory(Stream)) {
    // Only EImageDecodeError moves on to the next entry; other exceptions leave DecodeIcon, and
    // the position is not restored.
    try {
      return DecodeEntry(Stream, base, entry, Options);
    } catch (const EImageDecodeError&) {
      // A damaged image: the next best may still show the icon.
    }
  }
  // Also reached when the directory has no usable entry.
  ThrowDamaged(Format);
}

TImageSize IconSize(TStream& Stream) {
  const std::vector<TIconEntry> entries = ReadIconDirectory(Stream);
  if (entries.empty()) ThrowDamaged(Format);
  return {entries.front().Width, entries.front().Height};
}

}  // namespace lx::detail
