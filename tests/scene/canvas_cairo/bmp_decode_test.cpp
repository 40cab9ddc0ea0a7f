// BMP files made byte by byte: every header version, depth, bit field and compression the
// decoder reads, with the pixels each must give, and the damage it must refuse.

#include <lcms2.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scene/canvas_cairo/image_test_support.h"

using lx::detail::TImageSize;
using lx::test::Decode;
using lx::test::DecodeFailure;
using lx::test::ProbedSize;

namespace {

void Le(std::string& Out, uint32_t Value, int Bytes = 4) {
  for (int i = 0; i < Bytes; ++i)
    Out += static_cast<char>(Value >> (8 * i));
}

struct TInfo {
  uint32_t HeaderSize = 40;
  int Width = 0, Height = 0;
  int Bits = 24;
  uint32_t Compression = 0;
  uint32_t ColoursUsed = 0;
  // Red, green, blue, alpha: written into headers of 52 bytes and more.
  uint32_t Masks[4] = {};
  // A fifth-version header's embedded profile: its offset from the header's start and size.
  uint32_t ProfileOffset = 0, ProfileSize = 0;
};

std::string InfoHeader(const TInfo& Info) {
  std::string h;
  Le(h, Info.HeaderSize);
  if (Info.HeaderSize == 12) {
    Le(h, Info.Width, 2);
    Le(h, Info.Height, 2);
    Le(h, 1, 2);
    Le(h, Info.Bits, 2);
    return h;
  }
  Le(h, uint32_t(Info.Width));
  Le(h, uint32_t(Info.Height));
  Le(h, 1, 2);
  Le(h, Info.Bits, 2);
  Le(h, Info.Compression);
  Le(h, 0);  // image size
  Le(h, 2835);
  Le(h, 2835);
  Le(h, Info.ColoursUsed);
  Le(h, 0);  // important colours
  for (const uint32_t mask : Info.Masks)
    if (h.size() < Info.HeaderSize) Le(h, mask);
  if (Info.HeaderSize >= 124) {
    Le(h, Info.ProfileSize ? 0x4D424544 : 0x73524742);  // "MBED" or "sRGB"
    h.resize(108, '\0');                                // end points and gamma
    Le(h, 4);                                           // intent
    Le(h, Info.ProfileOffset);
    Le(h, Info.ProfileSize);
    Le(h, 0);
  }
  h.resize(Info.HeaderSize, '\0');
  return h;
}

// The file header, then the info header, Tables (colour table or masks) and Pixels.
std::string Bmp(const TInfo& Info, const std::string& Tables, const std::string& Pixels,
                const std::string& After = {}) {
  const std::string info = InfoHeader(Info);
  std::string file = "BM";
  Le(file, uint32_t(14 + info.size() + Tables.size() + Pixels.size() + After.size()));
  Le(file, 0);
  Le(file, uint32_t(14 + info.size() + Tables.size()));
  return file + info + Tables + Pixels + After;
}

// Colour table entries B, G, R and a zero, for red, green, blue and white.
const std::string Palette4 = std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0\xFF\xFF\xFF\0", 16);
constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;
constexpr uint32_t Clear = 0, Black = 0xFF000000;

struct TBmpCase {
  const char* Name;
  std::string File;
  TImageSize Size;
  std::vector<uint32_t> Pixels;  // premultiplied 0xAARRGGBB, rows top-down
};

void PrintTo(const TBmpCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class BmpDecode : public ::testing::TestWithParam<TBmpCase> {};

TEST_P(BmpDecode, GivesEveryPixelAndItsSizeByTheHeader) {
  const TBmpCase& c = GetParam();
  EXPECT_EQ(ProbedSize(c.File), c.Size);
  const auto picture = Decode(c.File);
  ASSERT_TRUE(picture) << DecodeFailure(c.File);
  ASSERT_EQ(picture->Size, c.Size);
  for (int y = 0; y < c.Size.Height; ++y)
    for (int x = 0; x < c.Size.Width; ++x)
      EXPECT_EQ(picture->At(x, y), c.Pixels[size_t(y) * c.Size.Width + x])
          << std::hex << "at " << x << ", " << y;
  // Every cut short of the pixels' end is damage.
  const size_t pixelStart = 14 + static_cast<uint8_t>(c.File[14]);
  for (size_t length = pixelStart; length < c.File.size(); ++length)
    EXPECT_EQ(DecodeFailure(c.File.substr(0, length)), "damaged or truncated BMP") << length;
}

std::string Rle8() {
  // Bottom row: a run of four greens. Next: red, green, blue literally (padded to a word),
  // then a move up two rows, where a run of one white ends the picture.
  return std::string("\x04\x01\x00\x00", 4) + std::string("\x00\x03\x00\x01\x02\x00", 6) +
         std::string("\x00\x02\x00\x02", 4) + std::string("\x01\x03\x00\x01", 4);
}

std::string Rle4() {
  // Bottom row: five pixels alternating green and blue. Top row: white, red, green literally
  // (two bytes, a whole word), then a run of two blues.
  return std::string("\x05\x12\x00\x00", 4) + std::string("\x00\x03\x30\x10", 4) +
         std::string("\x02\x22\x00\x01", 4);
}

std::string Masks(std::initializer_list<uint32_t> Values) {
  std::string out;
  for (const uint32_t value : Values)
    Le(out, value);
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BmpDecode,
    ::testing::Values(
        TBmpCase{"Rle8MovesSkipPixelsAndRows",
                 Bmp({40, 4, 4, 8, 1, 4}, Palette4, Rle8()),
                 {4, 4},
                 {Clear, Clear, Clear, White, Clear, Clear, Clear, Clear, Red, Green, Blue, Clear,
                  Green, Green, Green, Green}},
        TBmpCase{"Rle4RunsAlternateTwoColours",
                 Bmp({40, 5, 2, 4, 2, 4}, Palette4, Rle4()),
                 {5, 2},
                 {White, Red, Green, Blue, Blue, Green, Blue, Green, Blue, Green}},
        TBmpCase{"BitFields565",
                 Bmp({40, 3, 1, 16, 3}, Masks({0xF800, 0x07E0, 0x001F}),
                     std::string("\x00\xF8\xE0\x07\x10\x84\0\0", 8)),
                 {3, 1},
                 {Red, Green, 0xFF848284}},
        TBmpCase{"FifthVersionWithAnAlphaField",
                 Bmp({124, 2, -1, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}, "",
                     std::string("\x40\x80\xFF\x80\x40\x80\xFF\x00", 8)),
                 {2, 1},
                 {0x80804020, Clear}},
        TBmpCase{"ThirtyTwoBitsWithoutFieldsAreOpaque",
                 Bmp({40, 1, 1, 32}, "", std::string("\x40\x80\xFF\x00", 4)),
                 {1, 1},
                 {0xFFFF8040}},
        TBmpCase{"CoreHeaderWithAShortColourTable",
                 Bmp({12, 3, 1, 8}, std::string("\0\0\xFF\xFF\xFF\xFF", 6),
                     std::string("\x00\x01\x05\x00", 4)),
                 {3, 1},
                 {Red, White, Black}},
        TBmpCase{"TopDownRows",
                 Bmp({40, 1, -2, 24}, "",
                     std::string("\x00\x00\xFF\x00", 4) + std::string("\xFF\x00\x00\x00", 4)),
                 {1, 2},
                 {Red, Blue}},
        TBmpCase{"OneBitRowsPadded",
                 Bmp({40, 9, 2, 1, 0, 2}, std::string("\0\0\0\0\xFF\xFF\xFF\0", 8),
                     std::string("\x80\x80\0\0\xFF\x00\0\0", 8)),
                 {9, 2},
                 {White, White, White, White, White, White, White, White, Black,     // top
                  White, Black, Black, Black, Black, Black, Black, Black, White}}),  // bottom
    [](const ::testing::TestParamInfo<TBmpCase>& Info) { return Info.param.Name; });

TEST(BmpDecodeInput, AnEmbeddedProfileIsApplied) {
  // sRGB primaries with a linear curve: mid grey 128 is 188 in sRGB.
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.0);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  cmsFreeToneCurve(curve);

  const std::string pixels("\x80\x80\x80\x00", 4);
  // The profile follows the pixels; its offset counts from the info header's start.
  const std::string file =
      Bmp({124, 1, 1, 24, 0, 0, {}, uint32_t(124 + pixels.size()), size}, "", pixels, bytes);
  const auto picture = Decode(file);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(lx::test::ColorNear(picture->At(0, 0), 0xFFBCBCBC, 2));
}

TEST(BmpDecodeInput, WhatIsNotReadIsRefusedWithItsReason) {
  struct TCase {
    const char* Name;
    std::string File;
    const char* Failure;
  };
  std::string unknownHeader = Bmp({40, 1, 1, 24}, "", std::string(4, '\0'));
  unknownHeader[14] = 41;
  std::string pixelsInTheHeader = Bmp({40, 1, 1, 8}, Palette4, std::string(4, '\0'));
  pixelsInTheHeader[10] = 20;
  const TCase cases[] = {
      {"JPEG inside", Bmp({40, 1, 1, 24, 4}, "", "jpeg"), "unsupported format"},
      {"two bits a pixel", Bmp({40, 1, 1, 2}, std::string(16, '\0'), "\0\0\0\0"),
       "unsupported format"},
      {"RLE stored top-down", Bmp({40, 1, -1, 8, 1}, Palette4, "\x01\x00\x00\x01"),
       "unsupported format"},
      {"no end of the RLE data", Bmp({40, 2, 2, 8, 1}, Palette4, std::string("\x02\x01", 2)),
       "damaged or truncated BMP"},
      {"an info header of no known size", unknownHeader, "damaged or truncated BMP"},
      {"no width", Bmp({40, 0, 1, 24}, "", ""), "damaged or truncated BMP"},
      {"pixels that start inside the header", pixelsInTheHeader, "damaged or truncated BMP"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DecodeFailure(c.File), c.Failure) << c.Name;
}

}  // namespace
