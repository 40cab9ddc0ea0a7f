// Icon files built byte by byte: every DIB depth, the AND mask, the choice among images and
// damaged directories and images.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/ico_reader.h"
#include "scene/canvas_cairo/image_test_support.h"

using lx::detail::TImageSize;
using lx::test::ColorNear;
using lx::test::Decode;

namespace {

// Writes the low Bytes bytes of Value, least significant first; higher bytes are dropped.
void PutLe(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i)
    Out += static_cast<char>(Value >> (8 * i) & 0xFF);
}

// A DIB icon image. Pixel gives a palette index (up to 8 bits), a 5-5-5 value (16 bits),
// 0xRRGGBB (24 bits) or 0xAARRGGBB (32 bits); Clear, when set, gives the AND mask.
struct TDib {
  // The defaults describe a 2 x 2, 32-bit image.
  int Width = 2;
  int Height = 2;
  int BitCount = 32;
  std::vector<uint32_t> Palette;  // 0xRRGGBB
  // PackRows calls it once per pixel, so it must be set whenever DibBytes is used.
  std::function<uint32_t(int X, int Y)> Pixel;
  std::function<bool(int X, int Y)> Clear;
  // Written into the header as it stands; 1 makes the image one the decoder cannot use.
  uint32_t Compression = 0;
};

// Packs one bottom-up row set of Bits-per-pixel values, each row padded to 4 bytes.
std::string PackRows(int Width, int Height, int Bits, const std::function<uint32_t(int, int)>& At) {
  std::string out;
  // Rows are rounded up to whole 32-bit words: width 5 at 1 bit needs (5 + 31) / 32 * 4 = 4 bytes,
  // and width 2 at 24 bits needs (48 + 31) / 32 * 4 = 8.
  const size_t stride = (size_t(Width) * Bits + 31) / 32 * 4;
  // DIB rows are stored bottom-up, so the last row is written first.
  for (int y = Height - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < Width; ++x) {
      const uint32_t value = At(x, y);
      if (Bits >= 8) {
        // Little-endian within each pixel, so 0xAARRGGBB is stored as blue, green, red, alpha.
        for (int b = 0; b < Bits / 8; ++b)
          row[x * Bits / 8 + b] = char(value >> (8 * b));
      } else {
        const size_t bit = size_t(x) * Bits;
        // Sub-byte values fill each byte from its top bits down: at 4 bits, x = 0 shifts left by 4
        // and x = 1 by 0.
        row[bit / 8] = char(uint8_t(row[bit / 8]) | value << (8 - Bits - bit % 8));
      }
    }
    out += row;
  }
  return out;
}

std::string DibBytes(const TDib& Dib) {
  std::string out;
  PutLe(out, 40, 4);
  PutLe(out, Dib.Width, 4);
  // Icon DIBs count the colour rows and the mask rows together, so the height is doubled.
  PutLe(out, 2 * Dib.Height, 4);
  PutLe(out, 1, 2);
  PutLe(out, Dib.BitCount, 2);
  PutLe(out, Dib.Compression, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  PutLe(out, static_cast<uint32_t>(Dib.Palette.size()), 4);
  PutLe(out, 0, 4);
  for (const uint32_t color : Dib.Palette)
    PutLe(out, color, 4);
  out += PackRows(Dib.Width, Dib.Height, Dib.BitCount, Dib.Pixel);
  // One mask bit per pixel, rows after the colour rows; a set bit marks the pixel clear.
  if (Dib.Clear) {
    out +=
        PackRows(Dib.Width, Dib.Height, 1, [&](int X, int Y) { return Dib.Clear(X, Y) ? 1 : 0; });
  }
  return out;
}

struct TEntry {
  int Size;
  int BitCount;
  std::string Data;
};

// DeclaredCount replaces the count field alone, so the directory can claim entries that are not
// there.
std::string IconFile(const std::vector<TEntry>& Entries, int DeclaredCount = -1) {
  std::string out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, DeclaredCount < 0 ? Entries.size() : DeclaredCount, 2);
  // Images begin after the 6-byte header and the 16-byte entries, one after another in entry
  // order.
  size_t offset = 6 + 16 * Entries.size();
  for (const TEntry& entry : Entries) {
    // Sizes of 256 and above are stored as 0 in the one-byte width and height.
    PutLe(out, entry.Size >= 256 ? 0 : entry.Size, 1);
    PutLe(out, entry.Size >= 256 ? 0 : entry.Size, 1);
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);
    PutLe(out, entry.BitCount, 2);
    PutLe(out, entry.Data.size(), 4);
    PutLe(out, offset, 4);
    offset += entry.Data.size();
  }
  for (const TEntry& entry : Entries)
    out += entry.Data;
  return out;
}

// A square image of one colour (0xAARRGGBB for 32 bits, else an opaque 0xRRGGBB).
TEntry Solid(int Size, int BitCount, uint32_t Color) {
  // With a palette, index 1 selects Color, and index 0 is black.
  TDib dib{Size, Size, BitCount, {}, nullptr, nullptr};
  if (BitCount <= 8) {
    dib.Palette = {0, Color};
    dib.Pixel = [](int, int) { return 1u; };
  } else {
    dib.Pixel = [=](int, int) { return Color; };
  }
  return {Size, BitCount, DibBytes(dib)};
}

TEntry SolidPng(int Size, uint32_t Color) {
  const std::vector<uint32_t> pixels(size_t(Size) * Size, Color);
  const auto png = lx::detail::EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()),
                                           {Size, Size}, lx::detail::ifPng);
  return {Size, 32, png.value()};
}

uint32_t CentreOf(const std::string& Icon) {
  const auto picture = Decode(Icon);
  // The sentinel fails every comparison when the decode fails.
  if (!picture) return 0x12345678;  // no colour a test expects
  return picture->At(picture->Size.Width / 2, picture->Size.Height / 2);
}

using TCorners = std::array<uint32_t, 4>;  // top left, top right, bottom left, bottom right

TEST(IconDecode, EveryDibDepthDecodesWithItsMask) {
  const auto corners = [](uint32_t TL, uint32_t TR, uint32_t BL, uint32_t BR) {
    // Row 0 is the top row of the 2 x 2 picture.
    return [=](int X, int Y) { return Y == 0 ? (X == 0 ? TL : TR) : (X == 0 ? BL : BR); };
  };
  const auto clearBottomRight = [](int X, int Y) { return X == 1 && Y == 1; };
  std::vector<uint32_t> palette16(16, 0), palette256(256, 0);
  palette16[3] = 0x00FF00;
  palette16[12] = 0xFFFFFF;
  palette256[200] = 0x123456;
  struct TCase {
    const char* Name;
    TDib Dib;
    TCorners Expected;
  };
  const TCase cases[] = {
      {"1 bit, colour table not black and white",
       {2, 2, 1, {0xFF0000, 0x0000FF}, corners(0, 1, 1, 0), clearBottomRight},
       {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0}},
      {"4 bits without mask",
       {2, 2, 4, palette16, corners(3, 12, 12, 3), nullptr},
       {0xFF00FF00, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00}},
      {"8 bits, index past a short colour table",
       {2, 2, 8, {0x0000FF, 0x00FF00}, corners(0, 1, 7, 0), clearBottomRight},
       {0xFF0000FF, 0xFF00FF00, 0xFF000000, 0}},
      {"8 bits, full colour table",
       {2, 2, 8, palette256, corners(200, 200, 200, 200), nullptr},
       {0xFF123456, 0xFF123456, 0xFF123456, 0xFF123456}},
      {"16 bits 5-5-5",
       {2, 2, 16, {}, corners(0x7C00, 0x03E0, 0x001F, 0x4210), clearBottomRight},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0}},
      {"24 bits",
       {2, 2, 24, {}, corners(0x102030, 0x405060, 0x708090, 0xA0B0C0), clearBottomRight},
       {0xFF102030, 0xFF405060, 0xFF708090, 0}},
      {"32 bits with alpha: the mask is ignored",
       {2, 2, 32, {}, corners(0x80FF0000, 0xFF00FF00, 0x00000000, 0xFFFFFFFF), clearBottomRight},
       {0x80800000, 0xFF00FF00, 0, 0xFFFFFFFF}},
      {"32 bits without alpha: the mask decides",
       {2, 2, 32, {}, corners(0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF), clearBottomRight},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto picture = Decode(IconFile({{2, c.Dib.BitCount, DibBytes(c.Dib)}}));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Size, (TImageSize{2, 2}));
    for (int i = 0; i < 4; ++i) {
      // i % 2 picks the column and i / 2 the row, following TCorners' order.
      EXPECT_TRUE(ColorNear(picture->At(i % 2, i / 2), c.Expected[i], 0)) << "corner " << i;
    }
  }
}

TEST(IconDecode, TakesTheLargestThenTheDeepestImage) {
  const TEntry small32 = Solid(16, 32, 0xFF000001);
  const TEntry medium8 = Solid(32, 8, 0x000002);
  const TEntry medium32 = Solid(32, 32, 0xFF000003);
  const TEntry large4 = Solid(48, 4, 0x000004);
  const TEntry png256 = SolidPng(256, 0xFF000005);
  struct TCase {
    std::vector<TEntry> Entries;
    uint32_t Expected;
  };
  // The largest image wins, and at equal size the deeper one; large4 beats medium32 despite its 4
  // bits.
  const TCase cases[] = {
      {{medium8, small32, medium32}, 0xFF000003},
      {{medium32, medium8}, 0xFF000003},
      {{small32, large4, medium32}, 0xFF000004},
      // the order our own icon writer uses, 256 as PNG between 128 and 16
      {{medium32, large4, png256, small32}, 0xFF000005},
  };
  for (const TCase& c : cases) {
    EXPECT_TRUE(ColorNear(CentreOf(IconFile(c.Entries)), c.Expected, 0));
  }
}

TEST(IconDecode, FallsBackToTheNextImageWhenTheBestIsUnusable) {
  const TEntry good = Solid(32, 32, 0xFF00FF00);
  TEntry brokenPng = SolidPng(256, 0xFFFF0000);
  // Twenty zero bytes inside the PNG stop it from decoding.
  brokenPng.Data.replace(40, 20, 20, '\0');
  TDib compressed{64, 64, 8, {0, 0xFF0000}, [](int, int) { return 1u; }, nullptr, 1};
  TDib twoBits{64, 64, 2, {0, 0xFF0000}, [](int, int) { return 1u; }, nullptr};
  TDib tooWide{64, 64, 32, {}, [](int, int) { return 0xFFFF0000u; }, nullptr};
  std::string wide = DibBytes(tooWide);
  wide[5] = 0x10;  // width 4160: the pixels run past the image's bytes
  const TEntry unusable[] = {
      brokenPng, {64, 8, DibBytes(compressed)}, {64, 2, DibBytes(twoBits)}, {64, 32, wide}};
  for (const TEntry& bad : unusable) {
    EXPECT_TRUE(ColorNear(CentreOf(IconFile({bad, good})), 0xFF00FF00, 0));
  }
}

TEST(IconDecode, DamagedDirectoriesNeverReachOutsideTheFile) {
  const TEntry good = Solid(16, 32, 0xFF00FF00);
  const std::string file = IconFile({good});
  std::string pastEnd = file;
  pastEnd.replace(18, 4, "\xF0\xFF\xFF\xFF", 4);  // offset near 4 GB: offset + size wraps
  std::string oversized = file;
  oversized.replace(14, 4, "\x00\x00\x01\x00", 4);  // size 64 KB in a 1 KB file
  struct TCase {
    const char* Name;
    std::string Data;
    bool Decodes;
  };
  // A count larger than the directory still decodes from the entries that are there.
  const TCase cases[] = {
      {"count larger than the directory", IconFile({good}, 400), true},
      {"no entries", IconFile({}), false},
      {"header only", file.substr(0, 6), false},
      {"offset past the end", pastEnd, false},
      {"size past the end", oversized, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Decode(c.Data).has_value(), c.Decodes) << c.Name;
  }
}

TEST(IconDecode, CutFilesAndImagesDecodeOnlyWithAllTheirPixels) {
  // X goes into green and Y into blue, so pixel (4, 2) is 0xFF000402.
  TDib dib{5, 3, 32, {}, [](int X, int Y) { return 0xFF000000u | X << 8 | Y; }, nullptr};
  const std::string pixels = DibBytes(dib);
  // Header plus colour rows; the mask bytes added next lie beyond this length.
  const size_t colourEnd = pixels.size();
  dib.Clear = [](int X, int) { return X == 4; };
  const std::string masked = DibBytes(dib);
  const std::string file = IconFile({{5, 32, masked}});
  // The file cut anywhere: the image lies outside what is left.
  for (size_t length = 0; length < file.size(); ++length) {
    // Every proper prefix of the file leaves the image's bytes partly outside it.
    EXPECT_FALSE(Decode(file.substr(0, length))) << length;
  }
  EXPECT_TRUE(Decode(file));
  // The image cut inside a whole file: the AND mask may be missing (our own icons have
  // none), the colour pixels may not.
  for (size_t length = 0; length <= masked.size(); ++length) {
    const auto picture = Decode(IconFile({{5, 32, masked.substr(0, length)}}));
    // The image decodes exactly when all its colour rows are present.
    ASSERT_EQ(picture.has_value(), length >= colourEnd) << length;
    if (picture) {
      // The mask clears column 4, but this 32-bit image has alpha, so the mask is ignored and the
      // pixel stays opaque.
      EXPECT_EQ(picture->At(4, 2), 0xFF000402u);
    }
  }
}

std::vector<lx::detail::TIconEntry> Directory(const std::string& File) {
  TMemoryStream stream(File);
  return lx::detail::ReadIconDirectory(stream);
}

TEST(IconDecode, DirectoryListsOnlyImagesInsideTheFile) {
  const std::string file = IconFile({Solid(16, 32, 0xFF000001), SolidPng(48, 0xFF000002)});
  const auto entries = Directory(file);
  // Entries come out best first, so the 48-pixel PNG precedes the 16-pixel DIB.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].Png);
  EXPECT_EQ(entries[0].Width, 48);
  EXPECT_EQ(entries[1].Width, 16);
  // Losing the last byte puts the PNG's bytes past the end, so only its entry is dropped.
  EXPECT_EQ(Directory(file.substr(0, file.size() - 1)).size(), 1u);
}

// The size probe reads the headers of the images, and takes the best one's size; only a
// damaged best image makes the decoder fall back to a smaller one.
TEST(IconDecode, SizeProbeNamesTheBestUsableImage) {
  TEntry brokenPng = SolidPng(256, 0xFFFF0000);
  brokenPng.Data.replace(40, 20, 20, '\0');
  TDib compressed{64, 64, 8, {0, 0xFF0000}, [](int, int) { return 1u; }, nullptr, 1};
  struct TCase {
    std::vector<TEntry> Entries;
    TImageSize Probed, Decoded;
  };
  // The probe passes over the compressed image, whose header it can judge, but not the broken PNG,
  // whose damage lies past its header; only decoding falls back to 32 x 32.
  const TCase cases[] = {
      {{Solid(16, 32, 0xFF000001), SolidPng(48, 0xFF000002)}, {48, 48}, {48, 48}},
      {{{64, 8, DibBytes(compressed)}, Solid(32, 4, 0x000003)}, {32, 32}, {32, 32}},
      {{brokenPng, Solid(32, 32, 0xFF00FF00)}, {256, 256}, {32, 32}},
  };
  for (const TCase& c : cases) {
    const std::string file = IconFile(c.Entries);
    EXPECT_EQ(lx::test::ProbedSize(file), c.Probed);
    const auto picture = Decode(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size, c.Decoded);
  }
}

}  // namespace
