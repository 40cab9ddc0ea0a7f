// Encoding: every format read back by our decoder, by Pillow and by ImageMagick; format
// names, file extensions and the quality parameter.

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "scene/canvas_cairo/image_encode.h"
#include "scene/canvas_cairo/image_test_support.h"
#include "scene/canvas_cairo/pixbuf_encoder.h"
#include "scene/canvas_cairo/png_encoder.h"
#include "support/scratch_folder.h"

using lx::detail::EncodeImage;
using lx::detail::FormatFromFileName;
using lx::detail::FormatFromName;
using lx::detail::QualityFromParams;
using lx::detail::TImageFormat;
using lx::detail::TImageSize;
using lx::test::ColorNear;

namespace {

using TQuadrants = std::array<uint32_t, 4>;  // top left, top right, bottom left, bottom right

// 64 x 32 so that each quadrant fills whole JPEG blocks. Red, white, half-transparent blue
// (premultiplied) and clear.
constexpr TImageSize SourceSize{64, 32};
// The order is top left, top right, bottom left, bottom right. 0x80000080 is blue at half alpha,
// already premultiplied, so its blue byte equals its alpha.
constexpr TQuadrants SourceColors{0xFFFF0000, 0xFFFFFFFF, 0x80000080, 0x00000000};

// Picks the colour by quadrant: the index is 2 for the lower half plus 1 for the right half. For
// example, (40, 20) gets index 3, the clear colour.
std::vector<uint32_t> SourcePixels() {
  std::vector<uint32_t> pixels(size_t(SourceSize.Width) * SourceSize.Height);
  for (int y = 0; y < SourceSize.Height; ++y) {
    for (int x = 0; x < SourceSize.Width; ++x) {
      pixels[size_t(y) * SourceSize.Width + x] =
          SourceColors[(y >= SourceSize.Height / 2) * 2 + (x >= SourceSize.Width / 2)];
    }
  }
  return pixels;
}

// A failure becomes an empty string, so a missing encoder makes the later decode or external
// reader fail instead of dereferencing an empty optional. The pixels are handed over as their
// bytes in memory.
std::string Encode(TImageFormat Format, std::optional<int> Quality = std::nullopt) {
  const std::vector<uint32_t> pixels = SourcePixels();
  return EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()), SourceSize, Format, Quality)
      .value_or("");
}

// The expected values follow from the source. Without alpha, half-transparent blue over black
// keeps its 0x80 blue, giving 0xFF000080, and clear becomes black. GIF treats alpha 0x80 as opaque
// and undoes the premultiplication, giving full blue, 0xFF0000FF.
struct TFormatCase {
  TImageFormat Format;
  const char* Extension;
  const char* MagickName;  // as `identify` names it (a prefix)
  TQuadrants Expected;     // premultiplied, as read back
  int Tolerance;
};

// Formats without alpha hold the colours composited over black; GIF makes alpha below one
// half clear and the rest opaque.
const TFormatCase FormatCases[] = {
    {lx::detail::ifPng, "png", "PNG", SourceColors, 0},
    {lx::detail::ifTiff, "tif", "TIFF", SourceColors, 1},
    {lx::detail::ifGif, "gif", "GIF", {0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF, 0}, 0},
    {lx::detail::ifBmp, "bmp", "BMP", {0xFFFF0000, 0xFFFFFFFF, 0xFF000080, 0xFF000000}, 0},
    {lx::detail::ifJpeg, "jpg", "JPEG", {0xFFFF0000, 0xFFFFFFFF, 0xFF000080, 0xFF000000}, 8},
};

::testing::AssertionResult QuadrantsNear(const TQuadrants& Actual, const TQuadrants& Expected,
                                         int Tolerance) {
  // Returns the first quadrant that differs, with ColorNear's own message extended by the quadrant
  // index. Quadrants that are clear on both sides pass whatever their colour.
  for (size_t i = 0; i < Actual.size(); ++i) {
    // The colour of a clear pixel is not kept by every format.
    const bool clear = Expected[i] >> 24 == 0 && Actual[i] >> 24 == 0;
    if (auto near = ColorNear(Actual[i], Expected[i], Tolerance); !clear && !near) {
      return near << " in quadrant " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

// Splits on spaces and newlines only, skipping runs of them. For example, "PNG 64 32", a newline
// and "1" give four words. find_first_of returns npos for the last word, and min clamps that to
// the end of the text.
std::vector<std::string> Words(std::string_view Text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while ((pos = Text.find_first_not_of(" \n", pos)) != std::string_view::npos) {
    const size_t end = std::min(Text.find_first_of(" \n", pos), Text.size());
    words.emplace_back(Text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// Gives -1 when the text does not start with a digit, because from_chars leaves the value
// untouched on failure. A bad word then shows up as a mismatch rather than as zero.
int64_t Number(std::string_view Text) {
  int64_t value = -1;
  std::from_chars(Text.data(), Text.data() + Text.size(), value);
  return value;
}

// With the encoder of JPEG, BMP and TIFF the canvas installs.
class ImageEncode : public ::testing::Test {
 protected:
  // Installs EncodeWithPixbuf for the formats beyond PNG and GIF. TearDown removes it again so
  // that it does not carry over into tests of other suites.
  void SetUp() override { lx::detail::SetOtherFormatEncoder(lx::detail::EncodeWithPixbuf); }
  void TearDown() override { lx::detail::SetOtherFormatEncoder(nullptr); }
};

// Samples the quadrant centres of the 64 x 32 source and compares them with each format's
// expectations.
TEST_F(ImageEncode, EveryFormatReadsBackThroughOurDecoder) {
  for (const TFormatCase& c : FormatCases) {
    SCOPED_TRACE(c.Extension);
    const auto picture = lx::test::Decode(Encode(c.Format));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size, SourceSize);
    const TQuadrants actual{picture->At(16, 8), picture->At(48, 8), picture->At(16, 24),
                            picture->At(48, 24)};
    EXPECT_TRUE(QuadrantsNear(actual, c.Expected, c.Tolerance));
  }
}

// The compression settings change the size, never the pixels: a save and reload of a
// translucent picture gives back exactly what was saved.
// The batch commands run without the installed encoder: PNG and GIF are written all the same,
// and the formats that need it fail instead of writing something else.
TEST_F(ImageEncode, WithoutTheInstalledEncoderOnlyPngAndGifAreWritten) {
  // Undoes what SetUp installed; TearDown then sets nullptr a second time.
  lx::detail::SetOtherFormatEncoder(nullptr);
  for (const TFormatCase& c : FormatCases) {
    SCOPED_TRACE(c.Extension);
    const std::vector<uint32_t> pixels = SourcePixels();
    const auto bytes = lx::detail::EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()),
                                               SourceSize, c.Format);
    // PNG and GIF have their own encoders. For the other formats no bytes may come back at all,
    // and whatever is written must decode.
    const bool own = c.Format == lx::detail::ifPng || c.Format == lx::detail::ifGif;
    EXPECT_EQ(bytes.has_value(), own);
    if (own) {
      EXPECT_TRUE(lx::test::Decode(*bytes));
    }
  }
}

// Every seventh pixel is overwritten so that neighbouring pixels and rows differ and each filter
// has something to predict.
TEST_F(ImageEncode, PngSettingsKeepEveryPixel) {
  std::vector<uint32_t> pixels = SourcePixels();
  for (size_t i = 0; i < pixels.size(); i += 7)
    pixels[i] = 0x40201008;
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
  using namespace lx::detail;
  // Each row filter on its own, and the choice among all of them.
  const TPngSettings settings[] = {
      DefaultPngSettings(), {0, pfNone}, {12, pfPaeth}, {1, pfSub}, {6, pfUp},
      {3, pfAverage},       {9, pfAll}};
  // Each setting is a compression level and a set of row filters. The decode must return exactly
  // the source bytes, so neither the level nor the filter choice may alter a pixel.
  for (const TPngSettings& setting : settings) {
    SCOPED_TRACE("level " + std::to_string(setting.Level) + ", filters " +
                 std::to_string(setting.Filters));
    const auto png = EncodePng(bytes, SourceSize, setting);
    ASSERT_TRUE(png);
    const auto picture = lx::test::Decode(*png);
    ASSERT_TRUE(picture);
    // Compares as many bytes as the decode returned against the start of the source.
    EXPECT_TRUE(std::equal(picture->Pixels.begin(), picture->Pixels.end(), bytes));
    // A picture narrower than the filters' reach to the left, with an odd number of rows.
    const auto small = EncodePng(bytes, {1, 3}, setting);
    ASSERT_TRUE(small);
    const auto smallPicture = lx::test::Decode(*small);
    ASSERT_TRUE(smallPicture);
    // The 1 x 3 picture uses the first three source pixels as a column, so each row is a single
    // pixel with nothing to its left.
    EXPECT_TRUE(std::equal(smallPicture->Pixels.begin(), smallPicture->Pixels.end(), bytes));
  }
  // Zero width is refused, and so is a filter value of 0.
  EXPECT_FALSE(EncodePng(bytes, {0, 4}));
  EXPECT_FALSE(EncodePng(bytes, SourceSize, {6, 0}));
}

// The Pillow script below prints the format, the size and the premultiplied colours, computed with
// integer division, as seven words. These are compared with the same expectations as our
// decoder's.
TEST_F(ImageEncode, EveryFormatReadsBackThroughPillow) {
  if (!lx::test::HasPillow()) GTEST_SKIP() << "Pillow (python3-pil) is not installed";
  TScratchFolder dir;
  // Prints the format, the size and the premultiplied quadrant centres.
  const char* reader = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
print(im.format, im.width, im.height)
rgba = im.convert("RGBA")
for x, y in [(16, 8), (48, 8), (16, 24), (48, 24)]:
    r, g, b, a = rgba.getpixel((x, y))
    print(a << 24 | r * a // 255 << 16 | g * a // 255 << 8 | b * a // 255)
)";
  for (const TFormatCase& c : FormatCases) {
    SCOPED_TRACE(c.Extension);
    const std::string file = dir.File(std::string("out.") + c.Extension);
    lx::test::WriteBytes(file, Encode(c.Format));
    const auto output = lx::test::RunPython(reader, {file});
    ASSERT_TRUE(output);
    const std::vector<std::string> words = Words(*output);
    ASSERT_EQ(words.size(), 7u) << *output;
    // Only the first three letters are compared, so Pillow's format name need only share a prefix
    // with the one identify uses.
    EXPECT_EQ(words[0].substr(0, 3), std::string(c.MagickName).substr(0, 3));
    EXPECT_EQ((TImageSize{int(Number(words[1])), int(Number(words[2]))}), SourceSize);
    const TQuadrants actual{uint32_t(Number(words[3])), uint32_t(Number(words[4])),
                            uint32_t(Number(words[5])), uint32_t(Number(words[6]))};
    EXPECT_TRUE(QuadrantsNear(actual, c.Expected, c.Tolerance));
  }
}

// identify prints a line such as "PNG 64 32". rfind from position 0 tests that the output starts
// with the expected name.
TEST_F(ImageEncode, EveryFormatIsRecognisedByImageMagick) {
  if (!lx::test::HasTool("identify")) GTEST_SKIP() << "ImageMagick's identify is not installed";
  TScratchFolder dir;
  for (const TFormatCase& c : FormatCases) {
    SCOPED_TRACE(c.Extension);
    const std::string file = dir.File(std::string("out.") + c.Extension);
    lx::test::WriteBytes(file, Encode(c.Format));
    const auto output = lx::test::RunCommand("identify -format '%m %w %h' '" + file + "'");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->rfind(c.MagickName, 0), 0u) << *output;
    EXPECT_NE(output->find(" 64 32"), std::string::npos) << *output;
  }
}

// identify's %Q reports the stored quality: 150 must come out as 100, and 10 as 10. The exact
// string match relies on the format string having no trailing newline.
TEST_F(ImageEncode, JpegQualityIsWrittenClampedToZeroToHundred) {
  if (!lx::test::HasTool("identify")) GTEST_SKIP() << "ImageMagick's identify is not installed";
  TScratchFolder dir;
  const std::pair<int, const char*> cases[] = {{80, "80"}, {10, "10"}, {150, "100"}};
  for (const auto& [quality, expected] : cases) {
    const std::string file = dir.File("q.jpg");
    lx::test::WriteBytes(file, Encode(lx::detail::ifJpeg, quality));
    EXPECT_EQ(lx::test::RunCommand("identify -format %Q '" + file + "'"), expected) << quality;
  }
  // A lower quality must also give a smaller file, which shows that the value reaches the encoder.
  EXPECT_LT(Encode(lx::detail::ifJpeg, 10).size(), Encode(lx::detail::ifJpeg, 95).size());
}

TEST_F(ImageEncode, GifPaletteKeepsManyColoursClose) {
  // 64 x 64 with a different colour almost everywhere: more than a palette holds.
  std::vector<uint32_t> pixels(64 * 64);
  // Red follows the column and green the row, both in steps of 4, and blue is the low byte of i *
  // 7. For example, i = 65 is x 1, y 1, giving red 4, green 4 and blue 199. 4096 such pixels
  // exceed GIF's 256 palette entries, so reduction must stay within 48.
  for (int i = 0; i < 64 * 64; ++i) {
    pixels[i] = 0xFF000000u | (i % 64 * 4) << 16 | (i / 64 * 4) << 8 | ((i * 7) & 0xFF);
  }
  const auto gif =
      EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()), {64, 64}, lx::detail::ifGif);
  ASSERT_TRUE(gif);
  const auto picture = lx::test::Decode(*gif);
  ASSERT_TRUE(picture);
  // Every 37th pixel is sampled, which spreads the checks over rows and columns.
  for (int i = 0; i < 64 * 64; i += 37) {
    EXPECT_TRUE(ColorNear(picture->At(i % 64, i / 64), pixels[i], 48)) << i;
  }
  // GIF stores at most 65535 pixels a side.
  const std::vector<uint32_t> wide(70000, 0xFF000000);
  // A width of 70000 is beyond that limit, so encoding must fail.
  EXPECT_FALSE(
      EncodeImage(reinterpret_cast<const uint8_t*>(wide.data()), {70000, 1}, lx::detail::ifGif));
}

TEST(ImageFormatNames, NamesInAnyCaseAndPngForTheRest) {
  const std::pair<const char*, TImageFormat> cases[] = {
      {"jpeg", lx::detail::ifJpeg}, {"JPG", lx::detail::ifJpeg}, {"Png", lx::detail::ifPng},
      {"bmp", lx::detail::ifBmp},   {"tif", lx::detail::ifTiff}, {"TIFF", lx::detail::ifTiff},
      {"gif", lx::detail::ifGif},   {"ico", lx::detail::ifPng},  {"", lx::detail::ifPng},
  };
  // Case is ignored, and any unknown name, including ico and the empty one, falls back to PNG.
  for (const auto& [name, format] : cases)
    EXPECT_EQ(FormatFromName(name), format) << name;
}

TEST(ImageFormatNames, FileExtensionsInAnyCaseAndNothingForTheRest) {
  const std::pair<const char*, std::optional<TImageFormat>> cases[] = {
      {"icon.png", lx::detail::ifPng}, {"/photos/holiday.2024/IMG.JPG", lx::detail::ifJpeg},
      {"a.jpeg", lx::detail::ifJpeg},  {"a.Tiff", lx::detail::ifTiff},
      {"a.tif", lx::detail::ifTiff},   {"a.gif", lx::detail::ifGif},
      {"a.bmp", lx::detail::ifBmp},    {"icon.xyz", std::nullopt},
      {"icon.ico", std::nullopt},      {"/folder.png/file", std::nullopt},
      {"noextension", std::nullopt},   {"trailing.", std::nullopt},
  };
  // Only the extension of the final path component counts. The dot in holiday.2024 and the .png
  // folder are ignored, and an empty extension or ico gives no format.
  for (const auto& [name, format] : cases)
    EXPECT_EQ(FormatFromFileName(name), format) << name;
}

TEST(ImageFormatNames, QualityIsTheLastQualityItem) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"", std::nullopt},
      {"quality=80", 80},
      {"QUALITY=80 Quality=90", 90},
      {"other=x quality=+7 more", 7},
      {"  quality=5  ", 5},
      {"quality=\t12\t", 12},
      {"other=1", std::nullopt},
  };
  for (const auto& [params, quality] : cases) {
    // The key is matched in any case, and the last occurrence wins. A leading plus and tabs or
    // spaces around the value are accepted.
    EXPECT_EQ(QualityFromParams(params), quality) << params;
  }
  for (const char* bad : {"quality=abc", "quality=", "quality", "quality = 80", "quality=12x",
                          "quality=99999999999", "quality=1.5"}) {
    // Spaces around the equals sign, a missing value, trailing text, fractions and a value beyond
    // int all throw EConvertError.
    EXPECT_THROW(QualityFromParams(bad), EConvertError) << bad;
  }
}

}  // namespace
