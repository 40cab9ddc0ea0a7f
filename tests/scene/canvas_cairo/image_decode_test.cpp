// Decoding of files written by Pillow: every format, colour management, EXIF orientation,
// reduced-size decoding, size probing and damaged data.

#include <lcms2.h>

#include <array>
#include <memory>

#include "runtime/stream.h"
#include "scene/canvas_cairo/area_resample.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/image_test_support.h"
#include "support/hostile_pictures.h"
#include "support/scratch_folder.h"

using lx::detail::TImageSize;
using lx::test::ColorNear;
using lx::test::Decode;
using lx::test::DecodeFailure;
using lx::test::ProbedSize;
using lx::test::TPicture;

namespace {

// Quadrant colours of most fixtures: red, green, blue above white, as top-left, top-right,
// bottom-left, bottom-right of a 64 x 32 picture.
constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;
using TQuadrants = std::array<uint32_t, 4>;
// Expected quadrant colours for the fully opaque fixtures. The translucent ones replace the last
// entry: plain.png, for example, expects 0x80808080 where half-transparent white sits.
constexpr TQuadrants Opaque{Red, Green, Blue, White};

// Run once per suite with the output folder and the paths of the linear and sRGB profiles as
// arguments. Each orientation fixture stores the picture through the inverse of its tag, so a
// decoder that applies the tag gets back the 64 x 32 quadrants. The noise uses a fixed seed, so
// every run writes the same bytes. huge.png stays small on disk because its rows are zero bytes,
// yet 23200 x 23200 is 538240000 pixels, about twice the limit and about 2.15 GB at 4 bytes each.
constexpr const char* FixtureScript = R"(
import sys
from PIL import Image
out, linear_icc, srgb_icc = sys.argv[1:4]
T = Image.Transpose
Q = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]

def quadrants(mode, colors, w=64, h=32):
    im = Image.new(mode, (w, h))
    boxes = [(0, 0, w // 2, h // 2), (w // 2, 0, w, h // 2), (0, h // 2, w // 2, h), (w // 2, h // 2, w, h)]
    for color, box in zip(colors, boxes):
        im.paste(color, box)
    return im

up = quadrants("RGB", Q)
up.save(out + "/plain.bmp")
up.save(out + "/plain.jpg", quality=95)
translucent = quadrants("RGBA", [c + (255,) for c in Q[:3]] + [(255, 255, 255, 128)])
translucent.save(out + "/plain.png")
translucent.save(out + "/plain.tif")
indexed = quadrants("P", [0, 1, 2, 3])
indexed.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0])
indexed.save(out + "/plain.gif", transparency=3)
icon = quadrants("RGBA", [c + (255,) for c in Q[:3]] + [(0, 0, 0, 0)], 32, 32)
icon.save(out + "/png_entries.ico", sizes=[(16, 16), (32, 32)])
icon.save(out + "/bmp_entries.ico", sizes=[(16, 16), (32, 32)], bitmap_format="bmp")

bits = Image.new("1", (16, 8), 0)
bits.paste(1, (8, 0, 16, 8))
bits.save(out + "/bits1.bmp")
palette = Image.new("P", (3, 1))
palette.putpalette([255, 0, 0, 0, 255, 0, 0, 0, 255])
palette.putdata([0, 1, 2])
palette.save(out + "/palette.png", transparency=b"\x00\xff\x80")
gray = Image.new("I;16", (4, 1))
gray.putdata([0, 0x8080, 0xFFFF, 0x4040])
gray.save(out + "/gray16.tif")
frames = [Image.new("RGB", (8, 8), c) for c in [(255, 0, 0), (0, 0, 255)]]
frames[0].save(out + "/anim.gif", save_all=True, append_images=frames[1:], duration=100, loop=0)

# Each stored picture turns into 'up' when its orientation tag is applied.
inverse = {1: None, 2: T.FLIP_LEFT_RIGHT, 3: T.ROTATE_180, 4: T.FLIP_TOP_BOTTOM,
           5: T.TRANSPOSE, 6: T.ROTATE_90, 7: T.TRANSVERSE, 8: T.ROTATE_270}
for code, op in inverse.items():
    stored = up if op is None else up.transpose(op)
    exif = Image.Exif()
    exif[0x0112] = code
    stored.save(out + "/orient%d.jpg" % code, quality=95, exif=exif.tobytes())

mid = Image.new("RGB", (8, 8), (128, 128, 128))
linear = open(linear_icc, "rb").read()
mid.save(out + "/linear.png", icc_profile=linear)
mid.save(out + "/linear.jpg", quality=100, icc_profile=linear)
mid.save(out + "/linear.tif", icc_profile=linear)
mid.save(out + "/srgb.png", icc_profile=open(srgb_icc, "rb").read())

# Noise does not compress: cuts land inside the pixel data.
import random
noise = Image.frombytes("RGB", (96, 64), random.Random(7).randbytes(96 * 64 * 3))
noise.save(out + "/noise.png")
noise.save(out + "/progressive.jpg", quality=90, progressive=True)
exif = Image.Exif()
exif[0x0112] = 6
noise.save(out + "/noise6.jpg", quality=90, exif=exif.tobytes())
noise.save(out + "/noise.bmp")
noise.convert("RGBA").save(out + "/noise.tif")
noise.transpose(T.ROTATE_90).save(out + "/noise6.tif", tiffinfo={0x0112: 6})
indexed_noise = noise.quantize(256)
indexed_noise.save(out + "/noise.gif", interlace=False)
indexed_noise.save(out + "/noise_interlaced.gif", interlace=True)
for code, op in inverse.items():
    stored = up if op is None else up.transpose(op)
    stored.save(out + "/orient%d.tif" % code, tiffinfo={0x0112: code})

# A valid 1-bit PNG of 23200 x 23200 pixels, 2 GB as BGRA: more than we decode.
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 23200
row = bytes(1 + (side + 7) // 8)
packer = zlib.compressobj(9)
idat = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open(out + "/huge.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", idat) + chunk(b"IEND", b""))

# Pillow writes no interlaced PNG: the noise as an Adam7 RGBA PNG, pass by pass.
w, h = noise.size
pixels = noise.convert("RGBA").tobytes()
raw = b""
for x0, y0, dx, dy in [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4),
                       (1, 0, 2, 2), (0, 1, 1, 2)]:
    for y in range(y0, h, dy):
        raw += b"\0" + b"".join(pixels[(y * w + x) * 4:(y * w + x) * 4 + 4] for x in range(x0, w, dx))
with open(out + "/interlaced.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 1))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
)";

// Serialises an lcms profile with the usual two calls. The first, given no buffer, only reports
// the size; the second fills a string of that size. The profile is closed here, so the caller
// hands over the handle and must not use it afterwards.
std::string SaveProfile(cmsHPROFILE Profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(Profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(Profile, bytes.data(), &size);
  cmsCloseProfile(Profile);
  return bytes;
}

// One scratch folder of Pillow-written fixtures is shared by all tests of the suite. It is filled
// once, and each test only reads files from it by name.
class PixbufDecode : public ::testing::Test {
 protected:
  // Without Pillow this leaves Dir null and Generated false, and SetUp then skips every test
  // before Fixture could touch the null folder. The profiles are written before the script runs
  // because the script opens them by path.
  static void SetUpTestSuite() {
    if (!lx::test::HasPillow()) return;
    Dir = std::make_unique<TScratchFolder>();
    lx::test::WriteBytes(Dir->File("linear.icc"), lx::test::LinearRgbProfile());
    lx::test::WriteBytes(Dir->File("srgb.icc"), SaveProfile(cmsCreate_sRGBProfile()));
    // True only when RunPython returned a value, which SetUp then demands of every test.
    Generated = lx::test::RunPython(FixtureScript,
                                    {Dir->Path(), Dir->File("linear.icc"), Dir->File("srgb.icc")})
                    .has_value();
  }
  // Releases the shared folder after the last test of the suite.
  static void TearDownTestSuite() { Dir.reset(); }

  // The skip must come before the assertion. Without Pillow, Generated is false, and the assertion
  // alone would turn every skip into a failure.
  void SetUp() override {
    if (!lx::test::HasPillow()) GTEST_SKIP() << "Pillow (python3-pil) is needed to write fixtures";
    ASSERT_TRUE(Generated) << "the fixture script failed";
  }

  // Reads a generated file whole. This is valid only after SetUp has passed, since Dir is null
  // when Pillow is missing.
  static std::string Fixture(const std::string& Name) {
    return lx::test::ReadBytes(Dir->File(Name));
  }

  // Samples the centre of each quadrant using the picture's own size, so turned and reduced
  // results can be checked too. A 64 x 32 picture gives (16, 8), (48, 8), (16, 24), (48, 24); a 32
  // x 64 picture gives (8, 16), (24, 16), (8, 48), (24, 48).
  static void ExpectQuadrants(const TPicture& Picture, const TQuadrants& Expected, int Tolerance) {
    const int w = Picture.Size.Width, h = Picture.Size.Height;
    EXPECT_TRUE(ColorNear(Picture.At(w / 4, h / 4), Expected[0], Tolerance)) << "top left";
    EXPECT_TRUE(ColorNear(Picture.At(3 * w / 4, h / 4), Expected[1], Tolerance)) << "top right";
    EXPECT_TRUE(ColorNear(Picture.At(w / 4, 3 * h / 4), Expected[2], Tolerance)) << "bottom left";
    EXPECT_TRUE(ColorNear(Picture.At(3 * w / 4, 3 * h / 4), Expected[3], Tolerance))
        << "bottom right";
  }

  // Static, so that SetUpTestSuite, which has no instance, can fill them for every test of the
  // suite.
  static inline std::unique_ptr<TScratchFolder> Dir;
  static inline bool Generated = false;
};

// A tolerance of 0 demands exact bytes from the lossless formats; only the JPEG gets 8 for its
// compression. The GIF and icon fixtures expect 0, fully clear, in the last quadrant. Both icons
// must decode at 32 x 32 although they also hold a 16 x 16 entry.
TEST_F(PixbufDecode, EveryFormatDecodesToPremultipliedBgra) {
  struct TCase {
    const char* File;
    TImageSize Size;
    TQuadrants Colors;
    int Tolerance;
  };
  // Half-transparent white is 0x80808080 premultiplied.
  const TCase cases[] = {
      {"plain.bmp", {64, 32}, Opaque, 0},
      {"plain.jpg", {64, 32}, Opaque, 8},
      {"plain.png", {64, 32}, {Red, Green, Blue, 0x80808080}, 0},
      {"plain.tif", {64, 32}, {Red, Green, Blue, 0x80808080}, 0},
      {"plain.gif", {64, 32}, {Red, Green, Blue, 0}, 0},
      {"png_entries.ico", {32, 32}, {Red, Green, Blue, 0}, 0},
      {"bmp_entries.ico", {32, 32}, {Red, Green, Blue, 0}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto picture = Decode(Fixture(c.File));
    // The ASSERT stops this case before an empty result is dereferenced.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size, c.Size);
    ExpectQuadrants(*picture, c.Colors, c.Tolerance);
  }
}

TEST_F(PixbufDecode, LowDepthAndPaletteFormatsExpandToFullColour) {
  struct TCase {
    const char* File;
    std::vector<uint32_t> Row;  // the top row, left to right
    int Tolerance;
  };
  // bits1.bmp is 16 pixels wide and has four expected entries, so x = 0, 4, 8 and 12 are read, and
  // 8 and 12 fall in the white half. Palette alpha 0 clears the red entirely, and alpha 0x80 turns
  // full blue into 0x80 premultiplied. The 16-bit grey keeps its high byte, so 0x8080 becomes
  // 0x80. For anim.gif, x = 0 must show the red first frame, not the blue second one.
  const TCase cases[] = {
      // 1-bit BMP: black left half, white right half
      {"bits1.bmp", {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, 0},
      // palette PNG with transparency per entry: clear red, green, blue at alpha 128
      {"palette.png", {0x00000000, 0xFF00FF00, 0x80000080}, 0},
      // 16 bits per sample reduced to 8
      {"gray16.tif", {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF404040}, 1},
      // the first frame of an animation
      {"anim.gif", {Red}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto picture = Decode(Fixture(c.File));
    ASSERT_TRUE(picture);
    // Integer division: for a single-entry row such as anim.gif, the step is the whole width and
    // only x = 0 is read.
    const int step = picture->Size.Width / static_cast<int>(c.Row.size());
    for (size_t i = 0; i < c.Row.size(); ++i) {
      EXPECT_TRUE(ColorNear(picture->At(static_cast<int>(i) * step, 0), c.Row[i], c.Tolerance))
          << "pixel " << i;
    }
  }
}

// 0xBC is 188. The JPEG gets the widest tolerance because its compression adds its own error to
// the conversion. (4, 4) lies inside the uniform 8 x 8 picture.
TEST_F(PixbufDecode, EmbeddedProfilesAreConvertedToSrgb) {
  // Mid grey 128 on a linear curve is 188 in sRGB; an sRGB profile keeps it.
  struct TCase {
    const char* File;
    uint32_t Expected;
    int Tolerance;
  };
  const TCase cases[] = {{"linear.png", 0xFFBCBCBC, 2},
                         {"linear.jpg", 0xFFBCBCBC, 3},
                         {"linear.tif", 0xFFBCBCBC, 2},
                         {"srgb.png", 0xFF808080, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto picture = Decode(Fixture(c.File));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ColorNear(picture->At(4, 4), c.Expected, c.Tolerance));
  }
}

// Codes 5 to 8 store the picture as 32 x 64. Both the decoded and the probed size must still be
// the upright 64 x 32, so the header probe has to apply the tag as well.
TEST_F(PixbufDecode, ExifOrientationTurnsEveryCodeUpright) {
  for (const char* extension : {".jpg", ".tif"})
    for (int code = 1; code <= 8; ++code) {
      const std::string file = "orient" + std::to_string(code) + extension;
      SCOPED_TRACE(file);
      const std::string bytes = Fixture(file);
      const auto picture = Decode(bytes);
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->Size, (TImageSize{64, 32}));
      EXPECT_EQ(ProbedSize(bytes), (TImageSize{64, 32}));
      ExpectQuadrants(*picture, Opaque, 12);
    }
}

// The third argument of Decode counts quarter turns, and -3 must give exactly the same pixels as
// 1. Each file already turns upright through its tag, so all three codes yield the same 32 x 64
// picture. nullptr passes no size chooser.
TEST_F(PixbufDecode, QuarterTurnsApplyAfterTheOrientation) {
  // Clockwise: the top-left red goes to the top right, green below it, blue to the top left.
  const TQuadrants turned{Blue, Red, White, Green};
  for (const char* file : {"orient1.jpg", "orient6.jpg", "orient7.jpg"}) {
    SCOPED_TRACE(file);
    const auto once = Decode(Fixture(file), nullptr, 1);
    const auto backwards = Decode(Fixture(file), nullptr, -3);
    ASSERT_TRUE(once && backwards);
    EXPECT_EQ(once->Size, (TImageSize{32, 64}));
    ExpectQuadrants(*once, turned, 12);
    EXPECT_EQ(once->Pixels, backwards->Pixels);
  }
}

TEST_F(PixbufDecode, ChosenSizeFollowsTheUprightPictureAndNeverEnlarges) {
  // Fits the upright picture into a box, like a thumbnail request.
  const auto fitInto = [](int BoxWidth, int BoxHeight) {
    // Scales by the larger of the two ratios so that both sides fit. For example, 64 x 32 into 32
    // x 32 gives ratios 2 and 1, hence 32 x 16; int() truncates any fraction.
    return [=](TImageSize Upright) {
      const double ratio =
          std::max(double(Upright.Width) / BoxWidth, double(Upright.Height) / BoxHeight);
      return TImageSize{int(Upright.Width / ratio), int(Upright.Height / ratio)};
    };
  };
  struct TCase {
    const char* File;
    TImageSize Box;
    TImageSize Expected;
  };
  // For orient6.jpg into 40 x 10, the upright 64 x 32 gives ratios 1.6 and 3.2, so the result is
  // 20 x 10. The last case asks for 640 x 320, a ratio of 0.1, and must still get 64 x 32, because
  // the decoder does not enlarge.
  const TCase cases[] = {
      {"plain.bmp", {32, 32}, {32, 16}},
      {"plain.jpg", {16, 16}, {16, 8}},
      // stored 32 x 64, upright 64 x 32: a wide box must give a wide picture
      {"orient6.jpg", {40, 10}, {20, 10}},
      {"orient8.jpg", {16, 100}, {16, 8}},
      {"png_entries.ico", {8, 8}, {8, 8}},
      {"plain.bmp", {640, 320}, {64, 32}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    // The chooser is handed the upright size, which is why orient6 and orient8 come out as wide
    // pictures.
    const auto picture = Decode(Fixture(c.File), fitInto(c.Box.Width, c.Box.Height));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size, c.Expected);
    // Below 16 pixels wide, only the size is checked.
    if (c.Expected.Width >= 16) ExpectQuadrants(*picture, Opaque, 16);
  }
}

// A picture wanted at a quarter of its area or less is reduced row by row as it decodes: the
// result must be what the whole picture, scaled down by area averaging, would give, whatever
// the format, the row order (BMP bottom-up, interlaced GIF and PNG) and the orientation.
TEST_F(PixbufDecode, ReducedDecodingAveragesAsTheWholePictureScaledDown) {
  // The 96 x 64 noise becomes 19 x 12: 228 pixels against 6144, far under a quarter of the area.
  const auto fifth = [](TImageSize Upright) {
    return TImageSize{Upright.Width / 5, Upright.Height / 5};
  };
  for (const char* file : {"noise.png", "interlaced.png", "noise.bmp", "noise.tif", "noise6.tif",
                           "noise.gif", "noise_interlaced.gif"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Fixture(file);
    const auto whole = Decode(bytes);
    const auto reduced = Decode(bytes, fifth);
    ASSERT_TRUE(whole && reduced);
    // The expected size comes from the whole decode, not from the reduced one, so a wrong reduced
    // size fails the ASSERT below.
    const TImageSize size{whole->Size.Width / 5, whole->Size.Height / 5};
    ASSERT_EQ(reduced->Size, size);
    std::vector<uint8_t> expected(size_t(size.Width) * size.Height * 4);
    lx::detail::TResampleScratch scratch;
    // Builds the reference by area-averaging the full decode down to the reduced size.
    lx::detail::AreaResample(
        reinterpret_cast<const TlxColor*>(whole->Pixels.data()), whole->Size.Width,
        whole->Size.Height, {0, double(whole->Size.Width), 0, double(size.Width), 0, size.Width},
        {0, double(whole->Size.Height), 0, double(size.Height), 0, size.Height},
        reinterpret_cast<TlxColor*>(expected.data()), size.Width, scratch);
    // Takes the largest difference over every byte of every channel. One step is allowed for
    // rounding between averaging rows as they arrive and averaging the finished picture.
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i)
      worst = std::max(worst, std::abs(int(expected[i]) - int(reduced->Pixels[i])));
    EXPECT_LE(worst, 1);
  }
}

// Probing reads only the headers. These files include orientations 5 and 6 and an oriented TIFF,
// whose stored width and height are swapped relative to the upright size.
TEST_F(PixbufDecode, ReadImageSizeGivesTheUprightSizeFromTheHeaders) {
  for (const char* file :
       {"plain.bmp", "plain.jpg", "plain.png", "plain.tif", "plain.gif", "bmp_entries.ico",
        "png_entries.ico", "orient6.jpg", "orient5.jpg", "noise6.tif"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Fixture(file);
    const auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(ProbedSize(bytes), decoded->Size);
  }
  // A JPEG cut short still tells its size, though it no longer decodes.
  const std::string jpeg = Fixture("noise6.jpg");
  // Two thirds of the file keep the headers and EXIF but cut the scan data. The stored 96 x 64
  // must be reported as the upright 64 x 96 of tag 6.
  const std::string head = jpeg.substr(0, jpeg.size() * 2 / 3);
  EXPECT_EQ(ProbedSize(head), (TImageSize{64, 96}));
  EXPECT_FALSE(Decode(head));
}

// Each file is cut to 2 bytes, 16 bytes, half, seven eighths and all but its last byte. Even a
// single missing byte must make the decode fail.
TEST_F(PixbufDecode, TruncatedDataDoNotDecode) {
  // Icon files are left out: a cut may spare a smaller image, which then decodes.
  for (const char* file :
       {"plain.bmp", "plain.jpg", "plain.tif", "plain.gif", "bits1.bmp", "anim.gif", "gray16.tif",
        "noise.png", "noise6.jpg", "interlaced.png", "progressive.jpg"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Fixture(file);
    for (const size_t length :
         {size_t{2}, size_t{16}, bytes.size() / 2, bytes.size() * 7 / 8, bytes.size() - 1}) {
      EXPECT_FALSE(Decode(bytes.substr(0, length))) << length << " of " << bytes.size();
    }
  }
}

// The first pass of an interlaced PNG reaches every row: a file cut after it would show a
// blocky sketch of the picture if completeness were judged by the rows.
TEST_F(PixbufDecode, InterlacedPngCutAfterItsFirstPassIsRefused) {
  const std::string bytes = Fixture("interlaced.png");
  // A PNG ends with the 12-byte IEND chunk: 4 bytes of length, 4 of type and 4 of CRC. That is why
  // the type sits at iend + 4. Cutting at iend drops only that chunk and keeps all the IDAT data.
  const size_t iend = bytes.size() - 12;
  ASSERT_EQ(bytes.substr(iend + 4, 4), "IEND");
  const auto whole = Decode(bytes);
  const auto plain = Decode(Fixture("noise.png"));
  ASSERT_TRUE(whole && plain);
  // The hand-written passes carry noise.png's pixels converted to RGBA, so the two decodes must
  // match byte for byte.
  EXPECT_EQ(whole->Pixels, plain->Pixels) << "the seven passes make the picture";
  // A missing IEND is refused even with every pixel byte present, and so is a cut a third of the
  // way into the file.
  EXPECT_EQ(DecodeFailure(bytes.substr(0, iend)), "damaged or truncated PNG");
  EXPECT_EQ(DecodeFailure(bytes.substr(0, bytes.size() / 3)), "damaged or truncated PNG");
}

// DecodeFailure gives the message of a failed decode. The short prefixes keep each format's
// signature, so the format is still recognised and the failure is blamed on damage. Plain text and
// empty input are not recognised at all.
TEST_F(PixbufDecode, FailuresSayWhatHappened) {
  struct TCase {
    std::string Data;
    std::string Message;
  };
  const std::string jpeg = Fixture("plain.jpg");
  const TCase cases[] = {
      {jpeg.substr(0, jpeg.size() - 1), "damaged or truncated JPEG"},
      {Fixture("huge.png"), "picture too large (23200 \u00D7 23200, limit 268435456 pixels)"},
      {"plain text, not a picture", "unsupported format"},
      {"", "unsupported format"},
      {Fixture("plain.gif").substr(0, 30), "damaged or truncated GIF"},
      {Fixture("plain.bmp").substr(0, 100), "damaged or truncated BMP"},
      {Fixture("plain.tif").substr(0, 100), "damaged or truncated TIFF"},
      {Fixture("bmp_entries.ico").substr(0, 40), "damaged or truncated icon"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DecodeFailure(c.Data), c.Message) << c.Message;
}

// The refusal comes from the header alone. The probe also returns the empty size for huge.png, as
// it does for data it cannot read.
TEST_F(PixbufDecode, HugePicturesAreRefusedByTheirHeader) {
  const std::string huge = Fixture("huge.png");
  EXPECT_FALSE(Decode(huge));
  EXPECT_EQ(ProbedSize(huge), TImageSize{});
}

// Only the first frame is decoded and only the headers are probed; the rest of each file is
// walked at reading speed (bench/decode_scaling_bench.cpp shows the time growing with size).
TEST(HostileDecodeInput, ManyFramesAndManySegmentsDecodeTheirPicture) {
  // These files have a tiny first picture followed by a long tail of 20000 frames or 50000 comment
  // segments.
  const std::string gif = lx::test::ManyFrameGif(20000);
  const std::string jpeg = lx::test::ManySegmentJpeg(50000, 0x2060C0);
  struct TCase {
    const char* Name;
    std::string Data;
    TImageSize Size;
    uint32_t Colour;
    int Tolerance;
    const char* CutMessage;
  };
  const TCase cases[] = {
      {"GIF of 20000 frames", gif, {1, 1}, 0xFFFF0000, 0, "damaged or truncated GIF"},
      {"JPEG of 50000 comments", jpeg, {16, 16}, 0xFF2060C0, 4, "damaged or truncated JPEG"},
  };
  // The size and colour come from the first picture alone. A cut at half, well past that picture,
  // must still fail, so the tail is still read and checked.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ProbedSize(c.Data), c.Size);
    const auto picture = Decode(c.Data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size, c.Size);
    EXPECT_TRUE(ColorNear(picture->At(0, 0), c.Colour, c.Tolerance));
    // Cut short in the middle, long after the first frame or inside the comments.
    EXPECT_EQ(DecodeFailure(c.Data.substr(0, c.Data.size() / 2)), c.CutMessage);
  }
}

// "GIF89a" is a signature with nothing after it, so the probe must give the empty size, just as
// Decode must fail on unknown data.
TEST(PixbufDecodeInput, UnknownDataDoNotDecode) {
  EXPECT_FALSE(Decode(""));
  EXPECT_FALSE(Decode("plain text, not a picture"));
  EXPECT_EQ(ProbedSize("GIF89a"), TImageSize{});
}

}  // namespace
