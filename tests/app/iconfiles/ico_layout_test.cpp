// The byte layout of icon files, written from images already at their sizes.

#include <gtest/gtest.h>

#include "app/iconfiles/ico_writer.h"
#include "icon_file_support.h"
#include "runtime/stream.h"

using namespace icontest;

namespace {

struct TExpectedEntry {
  int Size;
  uint32_t ByteCount;  // 0: the PNG's length
  uint32_t Offset;     // 0: after the PNG
};

// Each DIB is header, colour rows and AND mask (rows of whole 32-bit words): 40 + S*S*4 +
// S*((S+31)/32)*4. Directory order with the PNG of N bytes: offsets 102, 4366, 14006, 30942,
// 98566, 98566 + N.
constexpr TExpectedEntry kEntries[] = {
    {32, 4264, 102},     {48, 9640, 4366}, {64, 16936, 14006},
    {128, 67624, 30942}, {256, 0, 98566},  {16, 1128, 0},
};
constexpr uint32_t kPngOffset = 98566;

// Mask rows are padded to whole 32-bit words: 48 pixels need (48 + 31) / 32 = 2 words, 8 bytes; 16
// pixels need 4 bytes.
uint32_t MaskStride(uint32_t Size) {
  return (Size + 31) / 32 * 4;
}

class IcoLayout : public ::testing::Test {
 protected:
  IcoLayout() {
    for (int i = 0; i < 5; ++i)
      Bitmaps.push_back(PatternBitmap(kDibSizes[i], i));
  }

  // WriteIco embeds the given PNG bytes as they are, so tests can pass any string and find it
  // again at kPngOffset.
  std::string Write(const std::string& Png) {
    TMemoryStream out;
    lx::detail::WriteIco(
        out,
        {Bitmaps[0].get(), Bitmaps[1].get(), Bitmaps[2].get(), Bitmaps[3].get(), Bitmaps[4].get()},
        Png);
    return out.Bytes();
  }

  // Listed in input order, not directory order; the row test maps a directory size back to its
  // bitmap through this list.
  static constexpr int kDibSizes[] = {16, 32, 48, 64, 128};
  std::vector<std::unique_ptr<TlxBitmap>> Bitmaps;
};

TEST_F(IcoLayout, HeaderAndDirectoryFollowTheFixedOrder) {
  // The fake PNG's length, 33, feeds the expected byte count of entry 4, the offset of entry 5 and
  // the file size.
  const std::string png = "\x89PNG not really, but 33 bytes long";
  const std::string file = Write(png);
  const auto pngLength = static_cast<uint32_t>(png.size());
  // Reserved 0, type 1 and six images.
  EXPECT_EQ(LE16(file, 0), 0u);
  EXPECT_EQ(LE16(file, 2), 1u);
  EXPECT_EQ(LE16(file, 4), 6u);
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const size_t at = 6 + 16 * i;
    const TExpectedEntry& expected = kEntries[i];
    // A size byte of 0 stands for 256, which does not fit in the byte.
    const uint32_t sizeByte = expected.Size == 256 ? 0 : expected.Size;
    EXPECT_EQ(Byte(file, at), sizeByte);
    EXPECT_EQ(Byte(file, at + 1), sizeByte);
    EXPECT_EQ(LE16(file, at + 2), 0u);  // colour count, reserved
    EXPECT_EQ(LE16(file, at + 4), 1u);
    EXPECT_EQ(LE16(file, at + 6), 32u);
    EXPECT_EQ(LE32(file, at + 8), expected.ByteCount ? expected.ByteCount : pngLength);
    EXPECT_EQ(LE32(file, at + 12), expected.Offset ? expected.Offset : kPngOffset + pngLength);
  }
  EXPECT_EQ(file.size(), kPngOffset + pngLength + 1128);
  EXPECT_EQ(file.substr(kPngOffset, pngLength), png);
}

// Every DIB entry except the 256 PNG is checked.
TEST_F(IcoLayout, DibsHaveADoubledHeightHeaderAndAnAndMask) {
  const std::string file = Write("png");
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].Size == 256) continue;
    const uint32_t size = kEntries[i].Size;
    const size_t at = LE32(file, 6 + 16 * i + 12);
    SCOPED_TRACE("size " + std::to_string(size));
    // A 40-byte header whose height is doubled to cover both the colour rows and the AND mask;
    // planes 1, 32 bits, compression 0, then the colour data's size. The last 16 header bytes must
    // be zero.
    EXPECT_EQ(LE32(file, at), 40u);
    EXPECT_EQ(LE32(file, at + 4), size);
    EXPECT_EQ(LE32(file, at + 8), 2 * size);
    EXPECT_EQ(LE16(file, at + 12), 1u);
    EXPECT_EQ(LE16(file, at + 14), 32u);
    EXPECT_EQ(LE32(file, at + 16), 0u);
    EXPECT_EQ(LE32(file, at + 20), size * size * 4);
    EXPECT_EQ(file.substr(at + 24, 16), std::string(16, '\0'));
    // Header, colour pixels and mask fill the entry exactly.
    EXPECT_EQ(LE32(file, 6 + 16 * i + 8), 40 + size * size * 4 + size * MaskStride(size));
  }
}

TEST_F(IcoLayout, RowsRunFromTheBottomUpAsBlueGreenRedAlpha) {
  const std::string file = Write("png");
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].Size == 256) continue;
    const int size = kEntries[i].Size;
    const TlxBitmap& bitmap = *Bitmaps[std::find(std::begin(kDibSizes), std::end(kDibSizes), size) -
                                       std::begin(kDibSizes)];
    // Pixels start right after the 40-byte header.
    const size_t pixels = LE32(file, 6 + 16 * i + 12) + 40;
    SCOPED_TRACE("size " + std::to_string(size));
    for (int y : {0, 1, size / 2, size - 1}) {
      for (int x : {0, 3, size - 1}) {
        const TlxColor colour = bitmap.Scanline(y)[x];
        // Image row y is stored as row size − 1 − y, four bytes per pixel in blue, green, red,
        // alpha order.
        const size_t at = pixels + (size_t(size - 1 - y) * size + x) * 4;
        EXPECT_EQ(Byte(file, at), ColorBlue(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 1), ColorGreen(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 2), ColorRed(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 3), ColorAlpha(colour)) << x << "," << y;
      }
    }
  }
}

// Bitmaps[0] is the 16 image, directory entry 5.
TEST_F(IcoLayout, TranslucentPixelsAreStoredWithStraightColour) {
  Bitmaps[0]->Clear(MakeColor(200, 100, 50, 128));
  Bitmaps[0]->Scanline(5)[6] = 0;
  const std::string file = Write("png");
  const size_t pixels = LE32(file, 6 + 16 * 5 + 12) + 40;
  // Pixel (6, 5) lands in stored row 16 − 1 − 5 = 10, at byte (10 × 16 + 6) × 4 from the start of
  // the pixels.
  const size_t clear = pixels + ((16 - 1 - 5) * 16 + 6) * 4;
  // The first stored pixel is (0, 15): red at +2, green at +1, blue at +0, alpha 128 at +3.
  EXPECT_NEAR(Byte(file, pixels + 2), 200, 2);
  EXPECT_NEAR(Byte(file, pixels + 1), 100, 2);
  EXPECT_NEAR(Byte(file, pixels), 50, 2);
  EXPECT_EQ(Byte(file, pixels + 3), 128);
  EXPECT_EQ(LE32(file, clear), 0u);
}

// The mask bit is set exactly where alpha is 0, rows bottom up, the first pixel in the
// byte's highest bit, the padding clear.
TEST_F(IcoLayout, MaskBitsMarkTheFullyTransparentPixels) {
  // Bitmaps[2] is the 48 image, directory entry 1; its mask follows the header and 48 × 48 × 4
  // colour bytes.
  TlxBitmap& b48 = *Bitmaps[2];
  b48.Clear(0xFF102030);
  // Two clear pixels sit on each side of the boundary between the mask's two 32-bit words in row
  // 47.
  const std::pair<int, int> clear[] = {{0, 0}, {47, 0}, {9, 5}, {31, 47}, {32, 47}};
  for (const auto& [x, y] : clear)
    b48.Scanline(y)[x] = 0;
  // Alpha 1 keeps the pixel's mask bit clear.
  b48.Scanline(7)[3] = 0x01000000;  // barely visible is still visible
  const std::string file = Write("png");
  const size_t mask = LE32(file, 6 + 16 + 12) + 40 + 48 * 48 * 4;
  const uint32_t stride = MaskStride(48);
  ASSERT_EQ(stride, 8u);
  int setBits = 0;
  for (int y = 0; y < 48; ++y) {
    for (uint32_t x = 0; x < stride * 8; ++x) {
      // Pixel x of row y is bit 7 − x mod 8 of byte x / 8 in stored row 47 − y. For example, (9,
      // 5) is bit 6 of byte 1 in stored row 42.
      const bool set = Byte(file, mask + (47 - y) * stride + x / 8) >> (7 - x % 8) & 1;
      // Bits for x from 48 to 63 are row padding and must be clear.
      const bool expected = x < 48 && std::find(std::begin(clear), std::end(clear),
                                                std::pair<int, int>(x, y)) != std::end(clear);
      EXPECT_EQ(set, expected) << x << "," << y;
      setBits += set;
    }
  }
  EXPECT_EQ(setBits, 5);
}

TEST_F(IcoLayout, FullyTransparentImagesGiveZeroPixelBytes) {
  for (auto& bitmap : Bitmaps)
    bitmap->Clear(0);
  const std::string file = Write("png");
  // Entry 0 is the 32 image; all of its 32 × 32 × 4 = 4096 colour bytes must be zero.
  const size_t at = LE32(file, 6 + 12) + 40;
  EXPECT_EQ(file.substr(at, 4096), std::string(4096, '\0'));
}

}  // namespace
