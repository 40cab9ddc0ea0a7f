// The byte layout of Mac icon files, written from images already at their sizes.

#include <gtest/gtest.h>

#include <optional>

#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/jp2_encoder.h"
#include "icon_file_support.h"
#include "runtime/stream.h"

using namespace icontest;

namespace {

// One bitmap per element size, in the order BuildIcns takes them.
constexpr int kSizes[] = {16, 32, 48, 128, 256};

class IcnsLayout : public ::testing::Test {
 protected:
  IcnsLayout() {
    for (int i = 0; i < 5; ++i)
      Bitmaps.push_back(PatternBitmap(kSizes[i], i * 40));
  }

  // BuildIcns only borrows the raw pointers, so Bitmaps must outlive the call; the result is the
  // whole file's bytes.
  std::string Build() {
    return lx::detail::BuildIcns(
        {Bitmaps[0].get(), Bitmaps[1].get(), Bitmaps[2].get(), Bitmaps[3].get(), Bitmaps[4].get()});
  }

  std::vector<std::unique_ptr<TlxBitmap>> Bitmaps;
};

TEST_F(IcnsLayout, ElementsComeInSizeOrderWithMasksAfterTheirColour) {
  std::vector<std::string> types;
  for (const TIcnsElement& element : IcnsElements(Build()))
    types.push_back(element.Type);
  EXPECT_EQ(types, (std::vector<std::string>{"is32", "s8mk", "il32", "l8mk", "ih32", "h8mk", "it32",
                                             "t8mk", "ic08"}));
}

TEST_F(IcnsLayout, ColourChannelsUnpackToTheImageAndMasksHoldItsAlpha) {
  // In the 48 image, pixel (4, 3) becomes translucent with alpha 100 and pixel (1, 7) fully clear,
  // so the masks carry values other than 255.
  Bitmaps[2]->Scanline(3)[4] = ColorPremultiply(MakeColor(90, 180, 30, 100));
  Bitmaps[2]->Scanline(7)[1] = 0;
  const std::vector<TIcnsElement> elements = IcnsElements(Build());
  for (int i = 0; i < 4; ++i) {
    const TlxBitmap& bitmap = *Bitmaps[i];
    const size_t count = size_t(kSizes[i]) * kSizes[i];
    // Elements come in pairs: 2i is the packed colour of image i and 2i + 1 its mask, one raw
    // alpha byte per pixel.
    const std::string& colour = elements[2 * i].Data;
    const std::string& mask = elements[2 * i + 1].Data;
    SCOPED_TRACE(elements[2 * i].Type);
    // "it32" alone starts its data with four zero bytes.
    const size_t prefix = kSizes[i] == 128 ? 4 : 0;
    EXPECT_EQ(colour.substr(0, prefix), std::string(prefix, '\0'));
    size_t at = prefix;
    const TBytes red = Unpack(colour, at, count), green = Unpack(colour, at, count),
                 blue = Unpack(colour, at, count);
    // The three channels must use up the element exactly, with no bytes left over.
    EXPECT_EQ(at, colour.size());
    ASSERT_EQ(mask.size(), count);
    for (size_t p = 0; p < count; ++p) {
      // Stored colour is compared with the unpremultiplied pixel, since the files hold straight
      // colour; Bits() is indexed as one run of rows.
      const TlxColor straight = ColorUnpremultiply(bitmap.Bits()[p]);
      ASSERT_EQ(red[p], ColorRed(straight)) << "pixel " << p;
      ASSERT_EQ(green[p], ColorGreen(straight)) << "pixel " << p;
      ASSERT_EQ(blue[p], ColorBlue(straight)) << "pixel " << p;
      ASSERT_EQ(Byte(mask, p), ColorAlpha(straight)) << "pixel " << p;
    }
  }
  // The translucent pixel keeps its straight colour.
  const size_t translucent = 3 * 48 + 4;
  size_t at = 0;
  EXPECT_NEAR(Unpack(elements[4].Data, at, 48 * 48)[translucent], 90, 2);
  EXPECT_EQ(Byte(elements[5].Data, translucent), 100);
}

TEST_F(IcnsLayout, TransparentSmallestImageGivesTwoRunsPerChannel) {
  // 256 zero bytes per channel pack as a run of 130 (header 255) and a run of 126 (header 251),
  // four bytes per channel.
  Bitmaps[0]->Clear(0);
  const std::string file = Build();
  const std::string runs = {char(255), 0, char(251), 0};
  // is32 follows the file's first 8 bytes; its length 0x14 = 20 counts its 8-byte header and 12
  // bytes of runs. s8mk is 8 + 256 = 264 (0x108) bytes and ends at 292, where il32 begins.
  EXPECT_EQ(file.substr(8, 20), std::string("is32\0\0\0\x14", 8) + runs + runs + runs);
  EXPECT_EQ(file.substr(28, 8), std::string("s8mk\0\0\x01\x08", 8));
  EXPECT_EQ(file.substr(36, 256), std::string(256, '\0'));
  EXPECT_EQ(file.substr(292, 4), "il32");
}

// The content of the first box of Type between Begin and End.
std::optional<std::string> Box(const std::string& Data, const std::string& Type, size_t Begin = 0,
                               size_t End = std::string::npos) {
  // Each box starts with a 4-byte big-endian length that counts its 8-byte header, then a 4-byte
  // type. Length 0 means the box runs to End, and a length below 8 or past End stops the search.
  // Only boxes at one level are walked; nested ones are found by calling Box again on a box's
  // content.
  End = std::min(End, Data.size());
  for (size_t at = Begin; at + 8 <= End;) {
    const uint32_t length = BE32(Data, at);
    const size_t boxEnd = length == 0 ? End : at + length;
    if (length != 0 && (length < 8 || boxEnd > End)) return std::nullopt;
    if (Data.compare(at + 4, 4, Type) == 0) return Data.substr(at + 8, boxEnd - at - 8);
    at = boxEnd;
  }
  return std::nullopt;
}

TEST_F(IcnsLayout, JpegElementIsAJp2FileWithAnOpacityChannel) {
  const std::string jp2 = IcnsElements(Build()).back().Data;
  // The first 12 bytes must be the JP2 signature box: length 12, type "jP  " and its fixed
  // four-byte content.
  ASSERT_EQ(jp2.substr(0, 12), std::string("\0\0\0\x0cjP  \r\n\x87\n", 12));
  ASSERT_TRUE(Box(jp2, "ftyp"));
  ASSERT_TRUE(Box(jp2, "jp2c"));
  const std::optional<std::string> header = Box(jp2, "jp2h");
  ASSERT_TRUE(header);

  const std::optional<std::string> image = Box(*header, "ihdr");
  ASSERT_TRUE(image);
  EXPECT_EQ(BE32(*image, 0), 256u);  // height
  EXPECT_EQ(BE32(*image, 4), 256u);  // width
  EXPECT_EQ(BE16(*image, 8), 4u);    // components
  EXPECT_EQ(Byte(*image, 10), 7u);   // 8 bits, unsigned

  const std::optional<std::string> colour = Box(*header, "colr");
  ASSERT_TRUE(colour);
  EXPECT_EQ(Byte(*colour, 0), 1u);   // enumerated colour space
  EXPECT_EQ(BE32(*colour, 3), 16u);  // sRGB

  const std::optional<std::string> channels = Box(*header, "cdef");
  ASSERT_TRUE(channels);
  // cdef holds a count and then one 6-byte entry per channel: channel number, type and
  // association. The last entry, {3, 1, 0}, marks channel 3 as opacity applying to the whole
  // image.
  ASSERT_EQ(BE16(*channels, 0), 4u);
  const uint32_t expected[4][3] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 1, 0}};
  for (int i = 0; i < 4; ++i)
    for (int field = 0; field < 3; ++field)
      EXPECT_EQ(BE16(*channels, 2 + 6 * i + 2 * field), expected[i][field])
          << "entry " << i << " field " << field;
}

// A destination that takes only the first Limit bytes, like a full disk.
class TFullStream : public TMemoryStream {
 public:
  explicit TFullStream(int64_t Limit) : Limit(Limit) {}
  int64_t Write(const void* Buffer, int64_t Count) override {
    // The count is clamped to the room left before Limit and never below zero, so writes past the
    // limit take fewer bytes than asked. With Limit 20, Position 16 and Count 100, only 4 bytes
    // are written.
    return TMemoryStream::Write(Buffer, std::max<int64_t>(0, std::min(Count, Limit - Position())));
  }

 private:
  int64_t Limit;
};

TEST(EncodeJp2, ReportsFailureWhenTheOutputRefusesData) {
  const std::vector<TlxColor> pixels(256 * 256, 0xFF336699);
  // Every limit here is too small for the encoded image, so a short write must make EncodeJp2
  // return false; 1 MiB leaves room for all of it.
  for (int64_t limit : {0, 20, 200}) {
    TFullStream out(limit);
    EXPECT_FALSE(lx::detail::EncodeJp2(pixels, 256, 256, out)) << "limit " << limit;
  }
  TFullStream roomy(1 << 20);
  EXPECT_TRUE(lx::detail::EncodeJp2(pixels, 256, 256, roomy));
}

TEST(IcnsElement, LengthCountsItsOwnHeader) {
  // An element is a 4-byte type and a 4-byte big-endian length that includes those 8 bytes: 8 with
  // no data, 10 with "ab".
  EXPECT_EQ(lx::detail::IcnsElement("ic08", ""), std::string("ic08\0\0\0\x08", 8));
  EXPECT_EQ(lx::detail::IcnsElement("s8mk", "ab"), std::string("s8mk\0\0\0\x0a"
                                                               "ab",
                                                               10));
}

}  // namespace
