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

// Directory order with the PNG of N bytes: offsets 102, 4238, 13494, 29918, 95494, 95494 + N.
constexpr TExpectedEntry kEntries[] = {
    {32, 4136, 102},     {48, 9256, 4238}, {64, 16424, 13494},
    {128, 65576, 29918}, {256, 0, 95494},  {16, 1064, 0},
};

class IcoLayout : public ::testing::Test {
 protected:
  IcoLayout() {
    for (int i = 0; i < 5; ++i)
      Bitmaps.push_back(PatternBitmap(kDibSizes[i], i));
  }

  std::string Write(const std::string& Png) {
    TMemoryStream out;
    lx::detail::WriteIco(
        out,
        {Bitmaps[0].get(), Bitmaps[1].get(), Bitmaps[2].get(), Bitmaps[3].get(), Bitmaps[4].get()},
        Png);
    return out.Bytes();
  }

  static constexpr int kDibSizes[] = {16, 32, 48, 64, 128};
  std::vector<std::unique_ptr<TlxBitmap>> Bitmaps;
};

TEST_F(IcoLayout, HeaderAndDirectoryFollowTheFixedOrder) {
  const std::string png = "\x89PNG not really, but 33 bytes long";
  const std::string file = Write(png);
  const auto pngLength = static_cast<uint32_t>(png.size());
  EXPECT_EQ(LE16(file, 0), 0u);
  EXPECT_EQ(LE16(file, 2), 1u);
  EXPECT_EQ(LE16(file, 4), 6u);
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const size_t at = 6 + 16 * i;
    const TExpectedEntry& expected = kEntries[i];
    const uint32_t sizeByte = expected.Size == 256 ? 0 : expected.Size;
    EXPECT_EQ(Byte(file, at), sizeByte);
    EXPECT_EQ(Byte(file, at + 1), sizeByte);
    EXPECT_EQ(LE16(file, at + 2), 0u);  // colour count, reserved
    EXPECT_EQ(LE16(file, at + 4), 1u);
    EXPECT_EQ(LE16(file, at + 6), 32u);
    EXPECT_EQ(LE32(file, at + 8), expected.ByteCount ? expected.ByteCount : pngLength);
    EXPECT_EQ(LE32(file, at + 12), expected.Offset ? expected.Offset : 95494 + pngLength);
  }
  EXPECT_EQ(file.size(), 95494 + pngLength + 1064);
  EXPECT_EQ(file.substr(95494, pngLength), png);
}

TEST_F(IcoLayout, DibsHaveADoubledHeightHeaderAndNoMask) {
  const std::string file = Write("png");
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].Size == 256) continue;
    const uint32_t size = kEntries[i].Size;
    const size_t at = LE32(file, 6 + 16 * i + 12);
    SCOPED_TRACE("size " + std::to_string(size));
    EXPECT_EQ(LE32(file, at), 40u);
    EXPECT_EQ(LE32(file, at + 4), size);
    EXPECT_EQ(LE32(file, at + 8), 2 * size);
    EXPECT_EQ(LE16(file, at + 12), 1u);
    EXPECT_EQ(LE16(file, at + 14), 32u);
    EXPECT_EQ(LE32(file, at + 16), 0u);
    EXPECT_EQ(LE32(file, at + 20), size * size * 4);
    EXPECT_EQ(file.substr(at + 24, 16), std::string(16, '\0'));
    // Header and pixels fill the entry exactly: there is no AND mask behind them.
    EXPECT_EQ(LE32(file, 6 + 16 * i + 8), 40 + size * size * 4);
  }
}

TEST_F(IcoLayout, RowsRunFromTheBottomUpAsBlueGreenRedAlpha) {
  const std::string file = Write("png");
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].Size == 256) continue;
    const int size = kEntries[i].Size;
    const TlxBitmap& bitmap = *Bitmaps[std::find(std::begin(kDibSizes), std::end(kDibSizes), size) -
                                       std::begin(kDibSizes)];
    const size_t pixels = LE32(file, 6 + 16 * i + 12) + 40;
    SCOPED_TRACE("size " + std::to_string(size));
    for (int y : {0, 1, size / 2, size - 1}) {
      for (int x : {0, 3, size - 1}) {
        const TlxColor colour = bitmap.Scanline(y)[x];
        const size_t at = pixels + (size_t(size - 1 - y) * size + x) * 4;
        EXPECT_EQ(Byte(file, at), ColorBlue(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 1), ColorGreen(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 2), ColorRed(colour)) << x << "," << y;
        EXPECT_EQ(Byte(file, at + 3), ColorAlpha(colour)) << x << "," << y;
      }
    }
  }
}

TEST_F(IcoLayout, TranslucentPixelsAreStoredWithStraightColour) {
  Bitmaps[0]->Clear(MakeColor(200, 100, 50, 128));
  Bitmaps[0]->Scanline(5)[6] = 0;
  const std::string file = Write("png");
  const size_t pixels = LE32(file, 6 + 16 * 5 + 12) + 40;
  const size_t clear = pixels + ((16 - 1 - 5) * 16 + 6) * 4;
  EXPECT_NEAR(Byte(file, pixels + 2), 200, 2);
  EXPECT_NEAR(Byte(file, pixels + 1), 100, 2);
  EXPECT_NEAR(Byte(file, pixels), 50, 2);
  EXPECT_EQ(Byte(file, pixels + 3), 128);
  EXPECT_EQ(LE32(file, clear), 0u);
}

TEST_F(IcoLayout, FullyTransparentImagesGiveZeroPixelBytes) {
  for (auto& bitmap : Bitmaps)
    bitmap->Clear(0);
  const std::string file = Write("png");
  const size_t at = LE32(file, 6 + 12) + 40;
  EXPECT_EQ(file.substr(at, 4096), std::string(4096, '\0'));
}

}  // namespace
