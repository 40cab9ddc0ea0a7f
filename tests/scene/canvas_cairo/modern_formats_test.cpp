// WebP, HEIC, AVIF and JPEG XL written by their own command-line encoders at run time and
// decoded by us: the pixels match the libraries' own decoders, colour profiles and
// orientation are applied, and damaged or hostile files are refused in one line.

#include <memory>

#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/image_test_support.h"
#include "support/scratch_folder.h"

using lx::detail::TImageSize;
using lx::test::ColorNear;
using lx::test::Decode;
using lx::test::DecodeFailure;
using lx::test::ProbedSize;

namespace {

// Each encoded file X also has X.png, the same file as its library's own decoder gives it.
constexpr const char* FixtureScript = R"(
import random, subprocess, sys
from PIL import Image
out, linear_icc = sys.argv[1:3]

def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# Noise does not compress: lossy coders change it, and cuts land inside the pixel data. The
# lower half is translucent.
w, h = 48, 40
rnd = random.Random(11)
src = Image.frombytes("RGBA", (w, h), rnd.randbytes(w * h * 4))
src.putalpha(Image.frombytes("L", (w, h), bytes([255] * (w * h // 2)) + rnd.randbytes(w * h // 2)))
src.save(out + "/src.png")
run("cwebp", "-quiet", "-lossless", "-exact", out + "/src.png", "-o", out + "/lossless.webp")
run("cwebp", "-quiet", "-q", "70", out + "/src.png", "-o", out + "/lossy.webp")
run("heif-enc", "-q", "70", out + "/src.png", "-o", out + "/lossy.heic")
run("avifenc", "-s", "10", out + "/src.png", out + "/lossy.avif")
run("cjxl", "-d", "0", out + "/src.png", out + "/lossless.jxl")
run("cjxl", "-d", "2", out + "/src.png", out + "/lossy.jxl")
for name in ["lossless.webp", "lossy.webp"]:
    run("dwebp", out + "/" + name, "-o", out + "/" + name + ".png")
for name in ["lossy.heic", "lossy.avif"]:
    run("heif-convert", out + "/" + name, out + "/" + name + ".png")
for name in ["lossless.jxl", "lossy.jxl"]:
    run("djxl", out + "/" + name, out + "/" + name + ".png")

# Red, green, blue above white, stored turned with EXIF orientation 6 (turn clockwise).
up = Image.new("RGB", (64, 32))
for color, box in zip([(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)],
                      [(0, 0, 32, 16), (32, 0, 64, 16), (0, 16, 32, 32), (32, 16, 64, 32)]):
    up.paste(color, box)
exif = Image.Exif()
exif[0x0112] = 6
up.transpose(Image.Transpose.ROTATE_90).save(out + "/orient6.jpg", quality=95, exif=exif.tobytes())
run("cwebp", "-quiet", "-q", "95", "-metadata", "exif", out + "/orient6.jpg", "-o", out + "/orient6.webp")
run("cjxl", out + "/orient6.jpg", out + "/orient6.jxl")

# Mid grey on a linear tone curve: 188 in sRGB.
Image.new("RGB", (8, 8), (128, 128, 128)).save(out + "/linear.png", icc_profile=open(linear_icc, "rb").read())
run("cwebp", "-quiet", "-lossless", "-metadata", "icc", out + "/linear.png", "-o", out + "/linear.webp")
run("cjxl", "-d", "0", out + "/linear.png", out + "/linear.jxl")
run("heif-enc", "-q", "95", out + "/linear.png", "-o", out + "/linear.heic")
run("avifenc", "-s", "10", "--min", "0", "--max", "0", out + "/linear.png", out + "/linear.avif")
)";

// Every test of the suite shares one scratch folder of fixtures written once, before the first
// test; Missing, Dir and Generated carry that state into each test's SetUp.
class ModernFormats : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Every tool is checked and Missing keeps the last one absent; a missing Pillow overrides it,
    // being checked after.
    for (const char* tool :
         {"cwebp", "dwebp", "heif-enc", "heif-convert", "avifenc", "cjxl", "djxl"})
      if (!lx::test::HasTool(tool)) Missing = tool;
    if (!lx::test::HasPillow()) Missing = "Pillow (python3-pil)";
    // With anything missing no folder is made, and SetUp skips each test.
    if (!Missing.empty()) return;
    Dir = std::make_unique<TScratchFolder>();
    // Written before the script runs, since the script reads the profile from its second argument.
    lx::test::WriteBytes(Dir->File("linear.icc"), lx::test::LinearRgbProfile());
    // Records only that the script exited with status zero; each encoder run uses check=True, so
    // one failing tool fails the whole script.
    Generated =
        lx::test::RunPython(FixtureScript, {Dir->Path(), Dir->File("linear.icc")}).has_value();
  }
  static void TearDownTestSuite() { Dir.reset(); }

  void SetUp() override {
    if (!Missing.empty()) GTEST_SKIP() << Missing << " is needed to write the fixtures";
    // An assertion in SetUp stops the test before its body runs.
    ASSERT_TRUE(Generated) << "the fixture script failed";
  }

  static std::string Fixture(const std::string& Name) {
    // A fixture the script did not write reads as an empty string, which Decode refuses.
    return lx::test::ReadBytes(Dir->File(Name));
  }

  static inline std::string Missing;
  static inline std::unique_ptr<TScratchFolder> Dir;
  static inline bool Generated = false;
};

TEST_F(ModernFormats, PixelsMatchTheLibrariesOwnDecoders) {
  // The reference is the decoder's PNG, read by our PNG decoder: both come out premultiplied
  // the same way. djxl converts XYB to sRGB by its own path, which may round otherwise.
  struct TCase {
    const char* File;
    int Tolerance;
  };
  // Tolerances are per byte of premultiplied BGRA; only lossy.jxl may differ, by at most 1.
  const TCase cases[] = {{"lossless.webp", 0}, {"lossy.webp", 0},   {"lossy.heic", 0},
                         {"lossy.avif", 0},    {"lossless.jxl", 0}, {"lossy.jxl", 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string bytes = Fixture(c.File);
    const auto ours = Decode(bytes);
    // The reference PNG goes through our own PNG decoder, so both sides are premultiplied by the
    // same code.
    const auto theirs = Decode(Fixture(std::string(c.File) + ".png"));
    ASSERT_TRUE(ours) << DecodeFailure(bytes);
    ASSERT_TRUE(theirs);
    // 48 x 40 is the size of the script's noise source.
    ASSERT_EQ(ours->Size, (TImageSize{48, 40}));
    EXPECT_EQ(ProbedSize(bytes), (TImageSize{48, 40}));
    int worst = 0;
    for (size_t i = 0; i < ours->Pixels.size(); ++i)
      worst = std::max(worst, std::abs(int(ours->Pixels[i]) - int(theirs->Pixels[i])));
    EXPECT_LE(worst, c.Tolerance);
  }
  // Lossless files keep the source itself.
  const auto source = Decode(Fixture("src.png"));
  ASSERT_TRUE(source);
  // Byte-for-byte equality, the translucent lower half included.
  for (const char* file : {"lossless.webp", "lossless.jxl"})
    EXPECT_EQ(Decode(Fixture(file))->Pixels, source->Pixels) << file;
}

TEST_F(ModernFormats, EmbeddedProfilesAreConvertedToSrgb) {
  for (const char* file : {"linear.webp", "linear.jxl", "linear.heic", "linear.avif"}) {
    SCOPED_TRACE(file);
    const auto picture = Decode(Fixture(file));
    ASSERT_TRUE(picture);
    // 0xBC is 188, mid grey 128 on the linear curve after conversion to sRGB; each channel may be
    // off by 3.
    EXPECT_TRUE(ColorNear(picture->At(4, 4), 0xFFBCBCBC, 3));
  }
}

// The upright picture is 64 x 32 and stored turned; coming back at 64 x 32 shows the turn was
// applied, and the probe must report the upright size too.
TEST_F(ModernFormats, OrientationTurnsThePictureUpright) {
  for (const char* file : {"orient6.webp", "orient6.jxl"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Fixture(file);
    const auto picture = Decode(bytes);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Size, (TImageSize{64, 32}));
    EXPECT_EQ(ProbedSize(bytes), (TImageSize{64, 32}));
    // The centres of the script's quadrants: red spans (0, 0)-(32, 16), so (16, 8); green (48, 8);
    // blue (16, 24). Tolerance 16 allows for JPEG loss.
    EXPECT_TRUE(ColorNear(picture->At(16, 8), 0xFFFF0000, 16)) << "red at the top left";
    EXPECT_TRUE(ColorNear(picture->At(48, 8), 0xFF00FF00, 16)) << "green at the top right";
    EXPECT_TRUE(ColorNear(picture->At(16, 24), 0xFF0000FF, 16)) << "blue at the bottom left";
  }
}

TEST_F(ModernFormats, ChosenSizeIsDecodedAndNeverEnlarged) {
  // orient6.webp makes the chooser see the upright 64 x 32, so half asks for 32 x 16.
  for (const char* file : {"lossy.webp", "lossy.heic", "lossy.avif", "lossy.jxl", "orient6.webp"}) {
    SCOPED_TRACE(file);
    const auto half = Decode(Fixture(file), [](TImageSize Upright) {
      return TImageSize{Upright.Width / 2, Upright.Height / 2};
    });
    // Asks for double; a decoder that never enlarges returns the natural size, which must then
    // equal the probe's answer.
    const auto larger = Decode(Fixture(file), [](TImageSize Upright) {
      return TImageSize{Upright.Width * 2, Upright.Height * 2};
    });
    ASSERT_TRUE(half && larger);
    // For the 48 x 40 files: half is 24 x 20, larger stays 48 x 40.
    EXPECT_EQ(half->Size, (TImageSize{larger->Size.Width / 2, larger->Size.Height / 2}));
    EXPECT_EQ(larger->Size, ProbedSize(Fixture(file)));
  }
}

TEST_F(ModernFormats, TruncatedFilesAreRefusedInOneLine) {
  struct TCase {
    const char* File;
    const char* Message;
  };
  const TCase cases[] = {{"lossless.webp", "damaged or truncated WebP"},
                         {"lossy.webp", "damaged or truncated WebP"},
                         {"lossy.heic", "damaged or truncated HEIF"},
                         {"lossy.avif", "damaged or truncated AVIF"},
                         {"lossless.jxl", "damaged or truncated JPEG XL"},
                         {"lossy.jxl", "damaged or truncated JPEG XL"}};
  for (const TCase& c : cases) {
    const std::string bytes = Fixture(c.File);
    // Cuts at 12 and 40 bytes, at the middle and one byte short of the end; every cut must give
    // exactly the one-line message.
    for (const size_t length : {size_t{12}, size_t{40}, bytes.size() / 2, bytes.size() - 1})
      EXPECT_EQ(DecodeFailure(bytes.substr(0, length)), c.Message)
          << c.File << ", " << length << " of " << bytes.size();
  }
}

// The image spatial extent ("ispe") of each image item in a HEIF file, rewritten.
std::string WithExtent(std::string Heif, uint32_t Width, uint32_t Height) {
  int patched = 0;
  // Resumes the search four bytes on, past the type just found, so each occurrence is patched
  // once.
  for (size_t at = Heif.find("ispe"); at != std::string::npos; at = Heif.find("ispe", at + 4)) {
    // size, "ispe", version and flags, width, height: all big-endian.
    for (int i = 0; i < 4; ++i) {
      // Width starts 8 bytes after the type (4 bytes of version and flags come first), height 12
      // bytes after, most significant byte first: 65535 becomes 00 00 FF FF.
      Heif[at + 8 + i] = static_cast<char>(Width >> (24 - 8 * i));
      Heif[at + 12 + i] = static_cast<char>(Height >> (24 - 8 * i));
    }
    ++patched;
  }
  // Non-fatal: a fixture with no extent box would leave the following test unable to show
  // anything.
  EXPECT_GT(patched, 0);
  return Heif;
}

TEST_F(ModernFormats, HugeHeifIsRefusedBeforeDecoding) {
  for (const char* file : {"lossy.heic", "lossy.avif"}) {
    SCOPED_TRACE(file);
    // Only the declared extents change; the coded data stays 48 x 40, so the refusal must come
    // from the header alone.
    const std::string huge = WithExtent(Fixture(file), 65535, 65535);
    // The probe answers 0 x 0 for a picture it refuses.
    EXPECT_EQ(ProbedSize(huge), TImageSize{});
    const std::string failure = DecodeFailure(huge);
    EXPECT_TRUE(failure.starts_with("picture too large (")) << failure;
  }
}

}  // namespace
