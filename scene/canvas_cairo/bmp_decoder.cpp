#include "scene/canvas_cairo/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "BMP";
constexpr int64_t FileHeaderSize = 14;
constexpr int64_t LargestInfoHeader = 124;
enum : uint32_t {
  BiRgb = 0,
  BiRle8 = 1,
  BiRle4 = 2,
  BiBitFields = 3,
  BiJpeg = 4,
  BiPng = 5,
  BiAlphaBitFields = 6
};
// The colour space type of a fifth-version header whose profile lies in the file.
constexpr uint32_t ProfileEmbedded = 0x4D424544;  // "MBED"
// Real profiles take a few kilobytes; a larger one is not worth reading.
constexpr uint32_t MaxProfileBytes = 4 << 20;
constexpr uint32_t OpaqueBlack = 0xFF000000;

// Callers check that Pos + Bytes lies inside Data.
uint32_t Le(std::string_view Data, size_t Pos, int Bytes) {
  uint32_t value = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

std::string ReadAt(TStream& Stream, int64_t At, size_t Count) {
  Stream.SetPosition(At);
  std::string bytes(Count, '\0');
  bytes.resize(static_cast<size_t>(Stream.Read(bytes.data(), static_cast<int64_t>(Count))));
  return bytes;
}

[[noreturn]] void ThrowUnsupported() {
  throw EImageDecodeError("unsupported format");
}

// One channel of a bit-field pixel, scaled to 0..255.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint64_t Max = 0;

  explicit TChannel(uint32_t FieldMask = 0) : Mask(FieldMask) {
    if (Mask == 0) return;
    Shift = std::countr_zero(Mask);
    Max = (uint64_t{1} << std::bit_width(Mask >> Shift)) - 1;
  }
  uint32_t Of(uint32_t Pixel) const {
    if (Mask == 0) return 0;
    return static_cast<uint32_t>((uint64_t((Pixel & Mask) >> Shift) * 255 + Max / 2) / Max);
  }
};

struct TBmpHeader {
  int64_t Base = 0;  // where the file starts in the stream
  TImageSize Size;
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = BiRgb;
  int64_t PixelOffset = 0;           // from the start of the file
  std::array<TChannel, 4> Channels;  // blue, green, red, alpha
  // B, G, R bytes and an opaque alpha, as one little-endian word each.
  std::vector<uint32_t> Palette;
  int64_t InfoSize = 0;

  bool Rle() const { return Compression == BiRle8 || Compression == BiRle4; }
  bool HasAlpha() const { return Channels[3].Mask != 0; }
  size_t Stride() const { return (size_t(Size.Width) * BitCount + 31) / 32 * 4; }
  uint32_t Colour(unsigned Index) const {
    return Index < Palette.size() ? Palette[Index] : OpaqueBlack;
  }
};

bool KnownInfoSize(int64_t Size) {
  for (const int64_t known : {12, 16, 40, 52, 56, 64, 108, 124})
    if (Size == known) return true;
  return false;
}

bool SupportedDepth(uint32_t Compression, int Bits) {
  switch (Compression) {
    case BiRgb:
      return Bits == 1 || Bits == 4 || Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32;
    case BiRle8:
      return Bits == 8;
    case BiRle4:
      return Bits == 4;
    case BiBitFields:
    case BiAlphaBitFields:
      return Bits == 16 || Bits == 32;
    default:
      return false;
  }
}

// The bit fields: in the header from its third version on, else right after it.
void ReadChannels(TStream& Stream, const std::string& Head, TBmpHeader& Header) {
  const bool fields = Header.Compression == BiBitFields || Header.Compression == BiAlphaBitFields;
  if (!fields) {
    // What the format means by no fields: 5-5-5 for 16 bits, 8-8-8 and no alpha for 32.
    const bool high = Header.BitCount == 16;
    Header.Channels = {TChannel(high ? 0x001F : 0xFF), TChannel(high ? 0x03E0 : 0xFF00),
                       TChannel(high ? 0x7C00 : 0xFF0000), TChannel(0)};
    return;
  }
  std::string masks = Head.substr(FileHeaderSize + 40);
  bool alpha = Header.InfoSize >= 56;
  if (Header.InfoSize == 40) {
    alpha = Header.Compression == BiAlphaBitFields;
    const size_t count = alpha ? 16 : 12;
    masks = ReadAt(Stream, Header.Base + FileHeaderSize + 40, count);
    if (masks.size() < count) ThrowDamaged(Format);
  }
  Header.Channels = {TChannel(Le(masks, 8, 4)), TChannel(Le(masks, 4, 4)),
                     TChannel(Le(masks, 0, 4)), TChannel(alpha ? Le(masks, 12, 4) : 0)};
}

void ReadPalette(TStream& Stream, uint32_t ColoursUsed, TBmpHeader& Header) {
  if (Header.BitCount > 8) return;
  const int64_t entrySize = Header.InfoSize == 12 ? 3 : 4;
  int64_t tableStart = FileHeaderSize + Header.InfoSize;
  if (Header.InfoSize == 40 && Header.Compression == BiBitFields) tableStart += 12;
  if (Header.PixelOffset < tableStart) ThrowDamaged(Format);
  const uint32_t full = 1u << Header.BitCount;
  const int64_t wanted = ColoursUsed == 0 || ColoursUsed > full ? full : ColoursUsed;
  // Writers often store fewer colours than the depth allows; the pixels start after them.
  const int64_t count = std::min(wanted, (Header.PixelOffset - tableStart) / entrySize);
  const std::string table =
      ReadAt(Stream, Header.Base + tableStart, static_cast<size_t>(count * entrySize));
  if (static_cast<int64_t>(table.size()) < count * entrySize) ThrowDamaged(Format);
  for (int64_t i = 0; i < count; ++i)
    Header.Palette.push_back(Le(table, size_t(i * entrySize), 3) | OpaqueBlack);
}

// The file header and the info header, checked as the decoder needs them.
TBmpHeader ReadHeader(TStream& Stream) {
  TBmpHeader header;
  header.Base = Stream.Position();
  const std::string head = ReadAt(Stream, header.Base, FileHeaderSize + LargestInfoHeader);
  if (head.size() < FileHeaderSize + 4 || !head.starts_with("BM")) ThrowDamaged(Format);
  header.PixelOffset = Le(head, 10, 4);
  header.InfoSize = Le(head, 14, 4);
  if (!KnownInfoSize(header.InfoSize) ||
      static_cast<int64_t>(head.size()) < FileHeaderSize + header.InfoSize)
    ThrowDamaged(Format);
  int64_t width, height;
  uint32_t coloursUsed = 0;
  if (header.InfoSize == 12) {
    // The core header: 16-bit sides, rows always bottom-up.
    width = Le(head, 18, 2);
    height = Le(head, 20, 2);
    header.BitCount = static_cast<int>(Le(head, 24, 2));
  } else {
    width = static_cast<int32_t>(Le(head, 18, 4));
    height = static_cast<int32_t>(Le(head, 22, 4));
    header.BitCount = static_cast<int>(Le(head, 28, 2));
    if (header.InfoSize >= 20) header.Compression = Le(head, 30, 4);
    if (header.InfoSize >= 36) coloursUsed = Le(head, 46, 4);
  }
  // A negative height stores the rows top-down.
  header.TopDown = height < 0;
  height = std::abs(height);
  CheckPictureSize(width, height, Format);
  header.Size = {static_cast<int>(width), static_cast<int>(height)};
  // The 64-byte OS/2 header gives 3 and 4 other meanings (Huffman, RLE24); neither is read.
  const bool os2 = header.InfoSize == 16 || header.InfoSize == 64;
  if (header.Compression == BiJpeg || header.Compression == BiPng ||
      (os2 && header.Compression > BiRle4) ||
      !SupportedDepth(header.Compression, header.BitCount) || (header.Rle() && header.TopDown))
    ThrowUnsupported();
  ReadChannels(Stream, head, header);
  ReadPalette(Stream, coloursUsed, header);
  return header;
}

// The profile a fifth-version header embeds; empty when there is none or it cannot be read.
std::string EmbeddedProfile(TStream& Stream, const TBmpHeader& Header, const std::string& Head) {
  if (Header.InfoSize < 124 || Le(Head, FileHeaderSize + 56, 4) != ProfileEmbedded) return {};
  const uint32_t offset = Le(Head, FileHeaderSize + 112, 4);
  const uint32_t size = Le(Head, FileHeaderSize + 116, 4);
  if (size == 0 || size > MaxProfileBytes) return {};
  std::string profile = ReadAt(Stream, Header.Base + FileHeaderSize + offset, size);
  return profile.size() == size ? profile : std::string();
}

unsigned PackedIndex(const uint8_t* Row, int X, int BitCount) {
  const size_t bit = size_t(X) * BitCount;
  return (Row[bit / 8] >> (8 - BitCount - bit % 8)) & ((1u << BitCount) - 1);
}

void StorePixel(uint32_t Bgra, uint8_t* Out) {
  Out[0] = static_cast<uint8_t>(Bgra);
  Out[1] = static_cast<uint8_t>(Bgra >> 8);
  Out[2] = static_cast<uint8_t>(Bgra >> 16);
  Out[3] = static_cast<uint8_t>(Bgra >> 24);
}

// One stored row of an uncompressed picture as straight B, G, R, A.
void ConvertRow(const TBmpHeader& Header, const uint8_t* In, uint8_t* Out) {
  const int width = Header.Size.Width;
  const auto& c = Header.Channels;
  switch (Header.BitCount) {
    case 24:
      for (int x = 0; x < width; ++x, In += 3, Out += 4)
        StorePixel(In[0] | In[1] << 8 | uint32_t(In[2]) << 16 | OpaqueBlack, Out);
      return;
    case 16:
    case 32: {
      const int bytes = Header.BitCount / 8;
      for (int x = 0; x < width; ++x, In += bytes, Out += 4) {
        const uint32_t v = bytes == 2 ? Le({reinterpret_cast<const char*>(In), 2}, 0, 2)
                                      : Le({reinterpret_cast<const char*>(In), 4}, 0, 4);
        const uint32_t alpha = Header.HasAlpha() ? c[3].Of(v) : 255;
        StorePixel(c[0].Of(v) | c[1].Of(v) << 8 | c[2].Of(v) << 16 | alpha << 24, Out);
      }
      return;
    }
    default:
      for (int x = 0; x < width; ++x, Out += 4)
        StorePixel(Header.Colour(PackedIndex(In, x, Header.BitCount)), Out);
  }
}

// Bytes of the stream one at a time, read in blocks; the end of the data is damage.
class TByteReader {
 public:
  explicit TByteReader(TStream& Stream) : In(Stream) {}
  uint8_t Next() {
    if (At == Filled) {
      At = 0;
      Filled = static_cast<size_t>(In.Read(Buffer.data(), Buffer.size()));
      if (Filled == 0) ThrowDamaged(Format);
    }
    return Buffer[At++];
  }

 private:
  TStream& In;
  std::array<uint8_t, 65536> Buffer{};
  size_t At = 0, Filled = 0;
};

// RLE8 and RLE4: runs, literal runs and moves, row by row from the bottom.
void DecodeRle(TStream& Stream, const TBmpHeader& Header, TDecodeTarget& Target) {
  const bool four = Header.Compression == BiRle4;
  const int width = Header.Size.Width, height = Header.Size.Height;
  TByteReader in(Stream);
  int x = 0, y = 0;
  uint8_t* row = Target.Row(0);
  // Pixels beyond the row's end are passed over; x stays within the row.
  const auto put = [&](unsigned Index) {
    if (x == width) return;
    StorePixel(Header.Colour(Index), row + 4 * size_t(x));
    ++x;
  };
  // Moves Rows rows up the picture (rows between stay transparent).
  const auto moveUp = [&](int Rows) {
    Target.Commit(y);
    y += Rows;
    if (y < height) row = Target.Row(y);
  };
  while (y < height) {
    const uint8_t count = in.Next(), value = in.Next();
    if (count > 0) {
      // A run: one colour, or two alternating ones in RLE4.
      const int shown = std::min(width - x, int{count});
      for (int k = 0; k < shown; ++k)
        put(four ? (k % 2 == 0 ? value >> 4 : value & 15) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of the row
        moveUp(1);
        x = 0;
        break;
      case 1:  // end of the picture
        Target.Commit(y);
        return;
      case 2: {  // a move right and up
        const uint8_t right = in.Next(), up = in.Next();
        if (up > 0) moveUp(up);
        x = std::min(x + right, width);
        break;
      }
      default: {  // literal pixels, padded to a whole 16-bit word
        uint8_t byte = 0;
        for (int k = 0; k < value; ++k) {
          if (!four || k % 2 == 0) byte = in.Next();
          put(four ? (k % 2 == 0 ? byte >> 4 : byte & 15) : byte);
        }
        const int bytes = four ? (value + 1) / 2 : value;
        if (bytes % 2 == 1) in.Next();
      }
    }
  }
}

}  // namespace

bool IsBmp(std::string_view Head) {
  return Head.starts_with("BM");
}

TDecodedImage DecodeBmp(TStream& Stream, const TDecodeOptions& Options) {
  const TBmpHeader header = ReadHeader(Stream);
  const std::string head = ReadAt(Stream, header.Base, FileHeaderSize + LargestInfoHeader);
  const TImageSize size = header.Size;
  // Rows are stored bottom-up unless the height was negative: the picture flipped.
  const TOrientation orientation = header.TopDown ? TOrientation{} : OrientationFromCode(4);
  TDecodeTarget target({size, orientation, !header.HasAlpha() && !header.Rle(), header.Rle()},
                       EmbeddedProfile(Stream, header, head), ChosenSize(Options.Choose, size));
  Stream.SetPosition(header.Base + header.PixelOffset);
  if (header.Rle()) {
    DecodeRle(Stream, header, target);
  } else {
    const size_t stride = header.Stride();
    std::vector<uint8_t> line(stride);
    for (int y = 0; y < size.Height; ++y) {
      if (Stream.Read(line.data(), static_cast<int64_t>(stride)) != static_cast<int64_t>(stride))
        ThrowDamaged(Format);
      ConvertRow(header, line.data(), target.Row(y));
      target.Commit(y);
    }
  }
  return target.Finish(Options.QuarterTurns);
}

TImageSize BmpSize(TStream& Stream) {
  return ReadHeader(Stream).Size;
}

}  // namespace lx::detail
