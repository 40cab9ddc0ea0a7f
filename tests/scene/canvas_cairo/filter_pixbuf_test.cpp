// TlxFilterPixbuf on real files: rotation, thumbnails, streams, saving by name and by
// extension, and what happens to the bitmap when a file does not decode.

#include "scene/canvas_cairo/filter_pixbuf.h"
#include "scene/canvas_cairo/install.h"
#include "support/scratch_folder.h"

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/image_encode.h"
#include "scene/canvas_cairo/image_test_support.h"
#include "scene/core/bitmap.h"

using lx::test::ColorNear;

namespace {

constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;
constexpr uint32_t Marker = 0xFFFF00FF;
using TQuadrants = std::array<uint32_t, 4>;  // top left, top right, bottom left, bottom right

// Width x Height premultiplied pixels in four quadrants, pixel (0, 0) marked.
std::vector<uint32_t> QuadrantPixels(int Width, int Height, const TQuadrants& Colors) {
  // Multiplying as size_t keeps Width * Height from overflowing int before the vector is sized.
  std::vector<uint32_t> pixels(size_t(Width) * Height);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      // The index is 2 for the bottom half plus 1 for the right half, so in a 300 x 200 picture
      // pixel (149, 99) takes Colors[0] (top left) and pixel (150, 100) takes Colors[3] (bottom
      // right).
      pixels[size_t(y) * Width + x] = Colors[(y >= Height / 2) * 2 + (x >= Width / 2)];
    }
  }
  // Only one pixel changes, and QuadrantsOf samples at quarter points, so the marker never touches
  // a quadrant check.
  pixels[0] = Marker;
  return pixels;
}

std::string EncodedQuadrants(int Width, int Height, lx::detail::TImageFormat Format,
                             const TQuadrants& Colors = {Red, Green, Blue, White}) {
  const std::vector<uint32_t> pixels = QuadrantPixels(Width, Height, Colors);
  // The vector's bytes go to the encoder in memory order, four per pixel.
  return lx::detail::EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()), {Width, Height},
                                 Format)
      .value();
}

TQuadrants QuadrantsOf(const TlxBitmap& Bitmap) {
  const int w = Bitmap.Width(), h = Bitmap.Height();
  // Reads row Y at column X with no bounds check; the quarter points below stay inside any bitmap
  // of at least 1 x 1.
  const auto at = [&](int X, int Y) { return Bitmap.Scanline(Y)[X]; };
  // Samples the centre of each quadrant, for 300 x 200 at (75, 50), (225, 50), (75, 150) and (225,
  // 150), far from the halfway lines where a scaled or turned picture may blend.
  return {at(w / 4, h / 4), at(3 * w / 4, h / 4), at(w / 4, 3 * h / 4), at(3 * w / 4, 3 * h / 4)};
}

::testing::AssertionResult QuadrantsNear(const TlxBitmap& Bitmap, const TQuadrants& Expected,
                                         int Tolerance) {
  const TQuadrants actual = QuadrantsOf(Bitmap);
  for (size_t i = 0; i < actual.size(); ++i) {
    // The first mismatch ends the check, and its message gains the quadrant's index.
    if (auto near = ColorNear(actual[i], Expected[i], Tolerance); !near) {
      return near << " in quadrant " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

class FilterPixbuf : public ::testing::Test {
 protected:
  // Runs before each test with a new scratch folder, so every test starts from the same two files.
  void SetUp() override {
    // The filter with its encoders, and the canvas it turns pictures with.
    InstallCairoCanvas();
    // Wider than tall, so a quarter turn shows in the swapped width and height.
    lx::test::WriteBytes(Path("wide.png"), EncodedQuadrants(300, 200, lx::detail::ifPng));
    // Bytes that no decoder recognises, for the failure tests.
    lx::test::WriteBytes(Path("garbage.png"), "not a picture at all");
  }

  std::string Path(const char* Name) const { return Dir.File(Name); }

  TScratchFolder Dir;
  // One filter per test; LoadFailure keeps the reason from its last load, as the failure test
  // relies on.
  TlxFilterPixbuf Filter;
};

TEST_F(FilterPixbuf, FileTypesListTheReadableFormats) {
  // Compared as one exact string, so the order of the patterns matters.
  EXPECT_EQ(
      Filter.GetFileTypes(),
      "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico;*.webp;*.avif;*.heic;*.heif;*.jxl;*.icns");
}

TEST_F(FilterPixbuf, MultiplesOfNinetyDegreesTurnThePixelsExactly) {
  struct TCase {
    float Rotate;
    int Width, Height;
    TQuadrants Colors;
    int MarkerX, MarkerY;  // where source pixel (0, 0) lands
  };
  const TQuadrants upright{Red, Green, Blue, White};
  // After a clockwise quarter turn, the old bottom left (Blue) is the new top left.
  const TQuadrants clockwise{Blue, Red, White, Green};
  const TQuadrants halfTurn{White, Blue, Green, Red};
  const TQuadrants counterClockwise{Green, White, Red, Blue};
  // 270 matches -90, 450 matches 90, each full turn matches 0, and NaN is loaded without any turn;
  // at 90 degrees the marker lands at the top right, (199, 0) of the 200 x 300 result.
  const TCase cases[] = {
      {0, 300, 200, upright, 0, 0},
      {90, 200, 300, clockwise, 199, 0},
      {-90, 200, 300, counterClockwise, 0, 299},
      {270, 200, 300, counterClockwise, 0, 299},
      {180, 300, 200, halfTurn, 299, 199},
      {-180, 300, 200, halfTurn, 299, 199},
      {360, 300, 200, upright, 0, 0},
      {-360, 300, 200, upright, 0, 0},
      {450, 200, 300, clockwise, 199, 0},
      {std::numeric_limits<float>::quiet_NaN(), 300, 200, upright, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rotate);
    // Starts at 1 x 1, so any size seen afterwards comes from the load.
    TlxBitmap bitmap(1, 1);
    ASSERT_TRUE(Filter.LoadFromFile(Path("wide.png"), c.Rotate, bitmap));
    ASSERT_EQ(bitmap.Width(), c.Width);
    ASSERT_EQ(bitmap.Height(), c.Height);
    // Tolerance 0: quarter turns move pixels without resampling.
    EXPECT_TRUE(QuadrantsNear(bitmap, c.Colors, 0));
    EXPECT_EQ(bitmap.Scanline(c.MarkerY)[c.MarkerX], Marker);
  }
}

TEST_F(FilterPixbuf, OtherAnglesDrawTheRotatedPictureCentredInItsBounds) {
  TlxBitmap bitmap(353, 353);
  bitmap.Clear(0xFF123456);  // the same size: the old pixels must not show through
  ASSERT_TRUE(Filter.LoadFromFile(Path("wide.png"), 45, bitmap));
  // 300 x 200 turned by 45 degrees spans (300 + 200) / sqrt(2) = 353.55 both ways.
  ASSERT_EQ(bitmap.Width(), 353);
  ASSERT_EQ(bitmap.Height(), 353);
  // The corners lie outside the turned rectangle and must be transparent 0, not the old
  // 0xFF123456.
  for (const auto& [x, y] : {std::pair{0, 0}, {352, 0}, {0, 352}, {352, 352}}) {
    EXPECT_EQ(bitmap.Scanline(y)[x], 0u) << x << "," << y;
  }
  // The centre of the top-left quadrant, (-75, -50) from the picture's centre, turned
  // clockwise lands at (-17.7, -88.4) from the bitmap's centre.
  EXPECT_TRUE(ColorNear(bitmap.Scanline(88)[159], Red, 0));
  // The bottom-right centre, (75, 50) from the picture's centre, turns to (17.7, 88.4); added to
  // 176.5, that gives column 194 and row 265.
  EXPECT_TRUE(ColorNear(bitmap.Scanline(265)[194], White, 0));

  // Just off a quarter turn is no quarter turn.
  ASSERT_TRUE(Filter.LoadFromFile(Path("wide.png"), 90.5f, bitmap));
  // The general path sizes by truncation: 300 * |cos 90.5| + 200 * sin 90.5 = 2.6 + 200.0 = 202.6
  // gives 202, and 300 * 1.0 + 200 * 0.0087 = 301.7 gives 301.
  EXPECT_EQ(bitmap.Width(), 202);
  EXPECT_EQ(bitmap.Height(), 301);
}

TEST_F(FilterPixbuf, LoadingReplacesThePixelsOfABitmapOfTheSameSize) {
  // Transparent and half-transparent premultiplied quadrants, so any blending over the Green
  // background would show.
  lx::test::WriteBytes(Path("clear.png"), EncodedQuadrants(300, 200, lx::detail::ifPng,
                                                           {0, 0x80800000, 0, 0x80808080}));
  TlxBitmap bitmap(300, 200);
  bitmap.Clear(Green);
  ASSERT_TRUE(Filter.LoadFromFile(Path("clear.png"), 0, bitmap));
  // Exact values: the loaded pixels replace the old ones rather than being drawn over them.
  EXPECT_TRUE(QuadrantsNear(bitmap, {0, 0x80800000, 0, 0x80808080}, 0));
}

TEST_F(FilterPixbuf, UndecodableDataLeaveTheBitmapUnchanged) {
  TlxBitmap bitmap(7, 5);
  bitmap.Clear(Blue);
  EXPECT_FALSE(Filter.LoadFromFile(Path("garbage.png"), 0, bitmap));
  EXPECT_FALSE(Filter.LoadFromFile(Path("garbage.png"), 45, bitmap));
  EXPECT_FALSE(Filter.LoadThumbnailFromFile(Path("garbage.png"), 10, 10, false, bitmap));
  // Eighteen bytes that begin like a PNG and stop short of anything decodable.
  TMemoryStream stream(std::string("\x89PNG\r\n\x1a\n truncated", 18));
  EXPECT_FALSE(Filter.LoadFromStream(stream, bitmap));
  // Four failed loads, through files, thumbnails and streams, leave both the size and the pixels
  // as they were.
  EXPECT_EQ(bitmap.Width(), 7);
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_EQ(bitmap.Scanline(4)[6], Blue);
  // Undecodable data gives a {0, 0} size rather than an exception; only unopenable files throw.
  EXPECT_EQ(Filter.GetImageSize(Path("garbage.png")), (TlxPoint{0, 0}));
}

TEST_F(FilterPixbuf, FilesThatCannotBeOpenedRaiseFileOpenErrors) {
  const std::string missing = Path("missing.png");
  TlxBitmap bitmap(1, 1);
  // A missing file throws EFOpenError instead of returning false, unlike data that does not
  // decode.
  EXPECT_THROW(Filter.LoadFromFile(missing, 0, bitmap), EFOpenError);
  EXPECT_THROW(Filter.LoadThumbnailFromFile(missing, 10, 10, true, bitmap), EFOpenError);
  EXPECT_THROW(Filter.GetImageSize(missing), EFOpenError);
}

// Opening a FIFO would wait for a writer that never comes; a directory or device is no
// picture either. All are refused at once, as files that cannot be opened are.
TEST_F(FilterPixbuf, OnlyRegularFilesAreOpened) {
  // The FIFO must be created, or the loop below would test a missing file rather than a FIFO.
  ASSERT_EQ(mkfifo(Path("fifo.png").c_str(), 0600), 0);
  TlxBitmap bitmap(1, 1);
  // The scratch folder itself stands for a directory, and /dev/zero for a device.
  for (const std::string& name : {Path("fifo.png"), Dir.Path(), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Filter.LoadFromFile(name, 0, bitmap), EFOpenError);
    EXPECT_THROW(Filter.LoadThumbnailFromFile(name, 10, 10, false, bitmap), EFOpenError);
    EXPECT_THROW(Filter.GetImageSize(name), EFOpenError);
  }
}

TEST_F(FilterPixbuf, LoadFailureSaysWhyTheLastLoadFoundNoPicture) {
  const std::string jpeg = EncodedQuadrants(64, 64, lx::detail::ifJpeg);
  // Dropping the last byte leaves a JPEG that ends too early.
  lx::test::WriteBytes(Path("cut.jpg"), jpeg.substr(0, jpeg.size() - 1));
  // A header with no image data, whose declared dimensions give the message below.
  lx::test::WriteBytes(Path("vast.gif"), std::string("GIF89a\x00\x80\x00\x80\0\0\0", 13));
  TlxBitmap bitmap(1, 1);
  EXPECT_FALSE(Filter.LoadFromFile(Path("cut.jpg"), 0, bitmap));
  EXPECT_EQ(Filter.LoadFailure(), "damaged or truncated JPEG");
  EXPECT_EQ(Filter.GetImageSize(Path("vast.gif")), (TlxPoint{0, 0}));
  // 32768 x 32768 = 1073741824 pixels, four times the limit of 268435456.
  EXPECT_EQ(Filter.LoadFailure(), "picture too large (32768 \u00D7 32768, limit 268435456 pixels)");
  EXPECT_FALSE(Filter.LoadThumbnailFromFile(Path("garbage.png"), 10, 10, true, bitmap));
  EXPECT_EQ(Filter.LoadFailure(), "unsupported format");
  EXPECT_TRUE(Filter.LoadFromFile(Path("wide.png"), 0, bitmap));
  // A successful load empties the reason left by the failures before it.
  EXPECT_EQ(Filter.LoadFailure(), "");
}

TEST_F(FilterPixbuf, ImageSizeWithoutLoading) {
  // The size comes from the file without loading it into a bitmap.
  EXPECT_EQ(Filter.GetImageSize(Path("wide.png")), (TlxPoint{300, 200}));
}

TEST_F(FilterPixbuf, ThumbnailsFitTheBoxAndAreNeverEnlarged) {
  lx::test::WriteBytes(Path("photo.jpg"), EncodedQuadrants(1000, 500, lx::detail::ifJpeg));
  lx::test::WriteBytes(Path("small.png"), EncodedQuadrants(50, 50, lx::detail::ifPng));
  struct TCase {
    const char* File;
    float FitWidth, FitHeight;
    bool UseEmbedded;
    int Width, Height;
  };
  // Pictures are scaled by the smaller of the two box ratios and truncated: 1000 x 500 in 100 x 20
  // scales by 0.04 to 40 x 20; in 333 x 333 it scales by 0.333 to 333 x 166.5, giving 166; the 50
  // x 50 picture keeps its size, and a 0 x 0 box keeps the full size.
  const TCase cases[] = {
      {"photo.jpg", 100, 100, false, 100, 50}, {"photo.jpg", 100, 100, true, 100, 50},
      {"photo.jpg", 100, 20, false, 40, 20},   {"photo.jpg", 333, 333, true, 333, 166},
      {"small.png", 100, 100, false, 50, 50},  {"small.png", 100, 100, true, 50, 50},
      {"wide.png", 0, 0, false, 300, 200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " in " + std::to_string(int(c.FitWidth)) + " x " +
                 std::to_string(int(c.FitHeight)));
    TlxBitmap bitmap(1, 1);
    ASSERT_TRUE(
        Filter.LoadThumbnailFromFile(Path(c.File), c.FitWidth, c.FitHeight, c.UseEmbedded, bitmap));
    EXPECT_EQ(bitmap.Width(), c.Width);
    EXPECT_EQ(bitmap.Height(), c.Height);
    // Tolerance 24 leaves room for JPEG artefacts and scaling.
    EXPECT_TRUE(QuadrantsNear(bitmap, {Red, Green, Blue, White}, 24));
  }
}

TEST_F(FilterPixbuf, StreamsLoadFromTheirPositionAndSaveByFormatName) {
  TMemoryStream input("head" + EncodedQuadrants(40, 20, lx::detail::ifPng));
  // Four prefix bytes come before the PNG, so the load has to begin at the stream's current
  // position, not at its start.
  input.SetPosition(4);
  TlxBitmap bitmap(1, 1);
  ASSERT_TRUE(Filter.LoadFromStream(input, bitmap));
  EXPECT_EQ(bitmap.Width(), 40);
  EXPECT_TRUE(QuadrantsNear(bitmap, {Red, Green, Blue, White}, 0));

  struct TCase {
    const char* Format;
    std::string_view Signature;
  };
  // Format names match in any letter case; the name webp writes the same signature as png.
  const TCase cases[] = {{"JPG", "\xFF\xD8\xFF"}, {"jpeg", "\xFF\xD8\xFF"},
                         {"png", "\x89PNG"},      {"webp", "\x89PNG"},
                         {"Bmp", "BM"},           {"TIF", std::string_view("II*\0", 4)},
                         {"gif", "GIF89a"}};
  for (const TCase& c : cases) {
    TMemoryStream output;
    ASSERT_TRUE(Filter.SaveToStream(output, bitmap, c.Format, "")) << c.Format;
    EXPECT_TRUE(output.Bytes().starts_with(c.Signature)) << c.Format;
  }
}

TEST_F(FilterPixbuf, SaveToStreamHonoursTheQualityParameter) {
  TlxBitmap bitmap(1, 1);
  ASSERT_TRUE(Filter.LoadFromFile(Path("wide.png"), 0, bitmap));
  TMemoryStream low, high;
  ASSERT_TRUE(Filter.SaveToStream(low, bitmap, "JPG", "quality=10"));
  ASSERT_TRUE(Filter.SaveToStream(high, bitmap, "JPG", "quality=80"));
  // Lower quality must give a smaller JPEG; the size alone does not show the exact setting, so
  // identify checks it when installed.
  EXPECT_LT(low.Size(), high.Size());
  if (lx::test::HasTool("identify")) {
    lx::test::WriteBytes(Path("q80.jpg"), high.Bytes());
    EXPECT_EQ(lx::test::RunCommand("identify -format %Q '" + Path("q80.jpg") + "'"), "80");
  }
  TMemoryStream refused;
  // A quality that is not a number throws EConvertError before any byte reaches the stream.
  EXPECT_THROW(Filter.SaveToStream(refused, bitmap, "jpeg", "quality=high"), EConvertError);
  EXPECT_EQ(refused.Size(), 0);
}

TEST_F(FilterPixbuf, SaveToFileFollowsTheExtensionAndWritesNothingForOthers) {
  TlxBitmap bitmap(1, 1);
  ASSERT_TRUE(Filter.LoadFromFile(Path("wide.png"), 0, bitmap));
  struct TCase {
    const char* Name;
    bool Written;
    std::string_view Signature;
  };
  // The extension picks the format in any letter case; .xyz and .ico make SaveToFile return false
  // without creating a file.
  const TCase cases[] = {{"icon.png", true, "\x89PNG"}, {"PHOTO.JPEG", true, "\xFF\xD8\xFF"},
                         {"a.bmp", true, "BM"},         {"a.gif", true, "GIF89a"},
                         {"a.tiff", true, "II*"},       {"icon.xyz", false, ""},
                         {"icon.ico", false, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Filter.SaveToFile(Path(c.Name), bitmap, ""), c.Written);
    EXPECT_EQ(std::filesystem::exists(Path(c.Name)), c.Written);
    if (c.Written) {
      EXPECT_TRUE(lx::test::ReadBytes(Path(c.Name)).starts_with(c.Signature));
    }
  }
  EXPECT_THROW(Filter.SaveToFile(Path("bad.jpg"), bitmap, "quality=x"), EConvertError);
  // A refused quality leaves no file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(Path("bad.jpg")));
  // A missing folder throws EFCreateError rather than returning false.
  EXPECT_THROW(Filter.SaveToFile(Path("no/such/folder.png"), bitmap, ""), EFCreateError);
}

TEST_F(FilterPixbuf, BitmapsStreamThroughTheDefaultFilter) {
  // Installs a process-wide default; TUninstall's destructor restores nullptr even when an ASSERT
  // leaves the test early.
  SetDefaultFilterClass(&TlxFilterPixbuf::Create);
  struct TUninstall {
    ~TUninstall() { SetDefaultFilterClass(nullptr); }
  } uninstall;
  struct TCase {
    uint32_t Color;
    std::string_view Signature;
    int Tolerance;
  };
  // A translucent pixel makes the stream PNG, which reads back exactly; opaque bitmaps
  // stream as JPEG at quality 100.
  const TCase cases[] = {{0xFE7F3F1F, "\x89PNG", 0}, {0xFF804020, "\xFF\xD8\xFF", 2}};
  for (const TCase& c : cases) {
    TlxBitmap bitmap(16, 16);
    // An opaque background with one varied pixel, so the format depends only on that pixel's
    // alpha.
    bitmap.Clear(0xFF804020);
    bitmap.Scanline(3)[5] = c.Color;
    TMemoryStream stream;
    ASSERT_TRUE(bitmap.SaveToStream(stream));
    EXPECT_TRUE(stream.Bytes().starts_with(c.Signature));
    stream.SetPosition(0);
    const auto loaded = TlxBitmap::CreateFromStream(stream);
    ASSERT_EQ(loaded->Width(), 16);
    // Tolerance 2 covers JPEG rounding; the PNG case must read back exactly.
    EXPECT_TRUE(ColorNear(loaded->Scanline(3)[5], c.Color, c.Tolerance));
    EXPECT_TRUE(ColorNear(loaded->Scanline(9)[9], 0xFF804020, c.Tolerance));
  }
}

}  // namespace
