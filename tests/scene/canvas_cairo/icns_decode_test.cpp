// Mac icon files as pictures: the largest element, PNG or packed with its mask, written by
// Pillow and png2icns at run time, and damaged elements that are passed over or refused.

#include <algorithm>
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

// Red, with a half-transparent blue bottom-right quarter (premultiplied 0x80000080).
constexpr const char* FixtureScript = R"(
import sys
from PIL import Image
out = sys.argv[1]
im = Image.new("RGBA", (128, 128), (255, 0, 0, 255))
im.paste((0, 0, 255, 128), (64, 64, 128, 128))
im.save(out + "/source.png")
im.save(out + "/pillow.icns")
)";

std::string Element(std::string_view Type, std::string_view Data) {
  const uint32_t length = static_cast<uint32_t>(Data.size() + 8);
  std::string element(Type);
  for (int shift = 24; shift >= 0; shift -= 8)
    element += static_cast<char>(length >> shift);
  return element + std::string(Data);
}

std::string Icns(const std::string& Elements) {
  return Element("icns", "").substr(0, 4) + Element("xxxx", Elements).substr(4);
}

// A packed channel of Count bytes of one value, in runs of 130 and then 128 or fewer.
std::string Runs(int Count, char Value) {
  std::string packed;
  for (; Count > 0; Count -= std::min(Count, 130))
    packed += {static_cast<char>(std::min(Count, 130) + 125), Value};
  return packed;
}

class IcnsDecode : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!lx::test::HasPillow()) return;
    Dir = std::make_unique<TScratchFolder>();
    Generated = lx::test::RunPython(FixtureScript, {Dir->Path()}).has_value();
    if (Generated && lx::test::HasTool("png2icns"))
      Packed = lx::test::RunCommand("png2icns " + Dir->File("png2icns.icns") + " " +
                                    Dir->File("source.png") + " >/dev/null 2>&1")
                   .has_value();
  }
  static void TearDownTestSuite() { Dir.reset(); }

  void SetUp() override {
    if (!lx::test::HasPillow()) GTEST_SKIP() << "Pillow (python3-pil) is needed to write fixtures";
    ASSERT_TRUE(Generated) << "the fixture script failed";
  }

  static std::string Fixture(const std::string& Name) {
    return lx::test::ReadBytes(Dir->File(Name));
  }

  static void ExpectRedAndTranslucentBlue(const lx::test::TPicture& Picture) {
    const int side = Picture.Size.Width;
    EXPECT_TRUE(ColorNear(Picture.At(side / 4, side / 4), 0xFFFF0000, 2));
    EXPECT_TRUE(ColorNear(Picture.At(3 * side / 4, 3 * side / 4), 0x80000080, 2));
  }

  static inline std::unique_ptr<TScratchFolder> Dir;
  static inline bool Generated = false;
  static inline bool Packed = false;
};

TEST_F(IcnsDecode, TheLargestPngElementIsThePicture) {
  // Pillow writes every size up to 1024 (ic10) as PNG.
  const std::string icns = Fixture("pillow.icns");
  const auto picture = Decode(icns);
  ASSERT_TRUE(picture) << DecodeFailure(icns);
  EXPECT_EQ(picture->Size, (TImageSize{1024, 1024}));
  EXPECT_EQ(ProbedSize(icns), (TImageSize{1024, 1024}));
  ExpectRedAndTranslucentBlue(*picture);
}

TEST_F(IcnsDecode, PackedElementsTakeTheirAlphaFromTheMask) {
  if (!Packed) GTEST_SKIP() << "png2icns (icnsutils) is needed to write packed elements";
  const std::string icns = Fixture("png2icns.icns");
  ASSERT_NE(icns.find("it32"), std::string::npos);
  const auto picture = Decode(icns);
  ASSERT_TRUE(picture) << DecodeFailure(icns);
  EXPECT_EQ(picture->Size, (TImageSize{128, 128}));
  ExpectRedAndTranslucentBlue(*picture);
}

TEST(IcnsDecodeInput, DamagedElementsArePassedOverOrRefused) {
  // A good 16 x 16 green element; a 32 x 32 element whose runs overflow its red channel.
  const std::string good = Element("is32", Runs(256, 0) + Runs(256, '\xFF') + Runs(256, 0));
  const std::string overflowing = Element("il32", Runs(1040, 1) + Runs(1024, 2) + Runs(1024, 3));
  const auto picture = Decode(Icns(overflowing + good));
  ASSERT_TRUE(picture) << DecodeFailure(Icns(overflowing + good));
  EXPECT_EQ(picture->Size, (TImageSize{16, 16}));
  EXPECT_TRUE(ColorNear(picture->At(8, 8), 0xFF00FF00, 0));

  EXPECT_EQ(DecodeFailure(Icns(overflowing)), "damaged or truncated icns");
  EXPECT_EQ(DecodeFailure(Icns(good).substr(0, 20)), "damaged or truncated icns");
  EXPECT_EQ(DecodeFailure("icns"), "damaged or truncated icns");
  // An element whose length runs past the file is not read.
  std::string pastTheEnd = Icns(good);
  pastTheEnd[8 + 6] = '\x7F';
  EXPECT_EQ(DecodeFailure(pastTheEnd), "damaged or truncated icns");
}

}  // namespace
