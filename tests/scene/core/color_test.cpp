/*
 * Tests the packed 32-bit colour helpers, with every value written as 0xAARRGGBB. Covered are
 * channel packing, opacity scaling, premultiplication and its inverse, interpolation, HSL
 * conversion both ways, and text conversion. Most tables pin down truncation toward zero and
 * saturation at the channel limits. A few exhaustive or sampled loops check rounding bounds and
 * round trips. Hex formats colours as "$AARRGGBB" so that failure messages show readable channels.
 */
#include "scene/core/color.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// "$%08X" always gives nine characters, which with the terminator fits the 16-byte buffer.
std::string Hex(TlxColor C) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", C);
  return text;
}

}  // namespace

// Arguments go red, green, blue, alpha, and each is reduced modulo 256. Worked: 257 gives 0x01, -1
// gives 0xFF, 0x100 gives 0x00, and alpha 0x80 lands in the top byte.
TEST(MakeColor, PacksChannelsModulo256) {
  EXPECT_EQ(MakeColor(0x12, 0x34, 0x56, 0x78), 0x78123456u);
  EXPECT_EQ(MakeColor(257, -1, 0x100, 0x80), 0x8001FF00u);
  EXPECT_EQ(ColorAlpha(0x78123456), 0x78);
  EXPECT_EQ(ColorRed(0x78123456), 0x12);
  EXPECT_EQ(ColorGreen(0x78123456), 0x34);
  EXPECT_EQ(ColorBlue(0x78123456), 0x56);
}

// Alpha is multiplied by the opacity and truncated, while the colour channels stay untouched.
// Worked: 255 × 0.999 = 254.745 truncates to 0xFE. An opacity above 1 leaves alpha as it was, so
// 0x80 at 1.5 stays 0x80.
TEST(ColorWithOpacity, TruncatesScaledAlphaAndKeepsChannels) {
  struct Case {
    TlxColor color;
    float opacity;
    TlxColor expected;
  };
  const Case cases[] = {
      {0x80112233, 1, 0x80112233},     {0x80112233, 1.5f, 0x80112233},
      {0x80112233, 0.5f, 0x40112233},  {0xFF112233, 0.5f, 0x7F112233},  // Trunc(127.5)
      {0xFF112233, 0, 0x00112233},     {0xFF112233, 0.999f, 0xFE112233},
      {0xFF112233, -0.5f, 0x00112233},  // below range saturates instead of wrapping
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ColorWithOpacity(c.color, c.opacity)), Hex(c.expected))
        << Hex(c.color) << " x " << c.opacity;
}

TEST(ColorPremultiply, TruncatesEachChannelTimesAlphaOver255) {
  // Worked: red 0xFF × 0x80 / 255 = 128 (0x80); green 0x80 × 0x80 / 255 = 64.25 (0x40); blue 0x40
  // × 0x80 / 255 = 32.1 (0x20).
  EXPECT_EQ(Hex(ColorPremultiply(0x80FF8040)), "$80804020");
  EXPECT_EQ(ColorPremultiply(0x00FFFFFF), 0u);
  EXPECT_EQ(ColorPremultiply(0x00123456), 0u);
  EXPECT_EQ(ColorPremultiply(0xFF123456), 0xFF123456u);
  // Checks every alpha from 1 to 254 against every channel value, using the blue channel only. The
  // result must be exactly floor(c × a / 255).
  for (uint32_t a = 1; a < 255; ++a) {
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t p = ColorBlue(ColorPremultiply(a << 24 | c));
      ASSERT_TRUE(p * 255 <= c * a && c * a < (p + 1) * 255) << "channel " << c << " alpha " << a;
    }
  }
}

// Worked: 0x33 / (0x33 / 255) gives 255, so an alpha equal to the channel restores full 0xFF.
// Alpha 0 gives all zero rather than dividing by zero.
TEST(ColorUnpremultiply, DividesByTheExtendedPrecisionAlphaFactor) {
  EXPECT_EQ(ColorUnpremultiply(0x00FFFFFF), 0u);
  EXPECT_EQ(ColorUnpremultiply(0xFF123456), 0xFF123456u);
  // 128 / (128/255) falls just short of 255 once 128/255 is rounded, and truncates to 254.
  EXPECT_EQ(Hex(ColorUnpremultiply(0x80804020)), "$80FE7F3F");
  EXPECT_EQ(Hex(ColorUnpremultiply(0x33333333)), "$33FFFFFF");
  // A channel above alpha is no valid premultiplied pixel: it saturates instead of wrapping.
  EXPECT_EQ(Hex(ColorUnpremultiply(0x80FF8100)), "$80FFFF00");
}

// Premultiplying loses precision, so the round trip keeps alpha exactly and can only lower a
// channel, by at most 255 / a + 1. The steps of 7 and 5 sample the range instead of covering all
// of it.
TEST(ColorUnpremultiply, UndoesPremultiplyWithinTheLostPrecision) {
  for (uint32_t a = 1; a < 255; a += 7) {
    for (uint32_t c = 0; c < 256; c += 5) {
      const TlxColor back = ColorUnpremultiply(ColorPremultiply(a << 24 | c << 16));
      ASSERT_EQ(ColorAlpha(back), a);
      ASSERT_LE(ColorRed(back), c);
      ASSERT_LE(c - ColorRed(back), 255 / a + 1) << "channel " << c << " alpha " << a;
    }
  }
}

// Each channel is start + Trunc((stop − start) × t), clamped to 0..255. Worked, the 0.25 case:
// alpha 0 + Trunc(63.75) = 0x3F; red 0x10 + 12 = 0x1C; green 0x20 + 4 = 0x24; blue 0x30 − 4 =
// 0x2C. At t = −1, 0x80 − 0x7F = 0x01.
TEST(ColorInterpolate, AddsTruncatedStepPerChannel) {
  struct Case {
    TlxColor start, stop;
    float t;
    TlxColor expected;
  };
  const Case cases[] = {
      {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF7F7F7F},
      {0xFFFFFFFF, 0xFF000000, 0.5f, 0xFF808080},  // 255 + Trunc(-127.5) = 128
      {0x00102030, 0xFF403020, 0, 0x00102030},
      {0x00102030, 0xFF403020, 1, 0xFF403020},
      {0x00102030, 0xFF403020, 0.25f, 0x3F1C242C},
      // Overshooting easing curves saturate at the channel limits.
      {0xFF000000, 0xFFFFFFFF, 1.5f, 0xFFFFFFFF},
      {0xFF808080, 0xFFFFFFFF, -1, 0xFF010101},
      {0xFF808080, 0xFFFFFFFF, -2, 0xFF000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ColorInterpolate(c.start, c.stop, c.t)), Hex(c.expected))
        << Hex(c.start) << " -> " << Hex(c.stop) << " at " << c.t;
}

// h, s and l are each in 0..1, with hue as a fraction of a full turn.
struct HslCase {
  TlxColor color;
  float h, s, l;
};

// Shared by the ToHSL and FromHSL tests, so every row is checked in both directions. Worked: for
// 0x336699 the max is 153 and the min is 51, so l = 204 / 510 = 0.4.
const HslCase kHslCases[] = {
    {0xFFFF0000, 0, 1, 0.5f},
    {0xFF00FF00, 1.0f / 3, 1, 0.5f},
    {0xFF0000FF, 2.0f / 3, 1, 0.5f},
    {0xFFFF00FF, 5.0f / 6, 1, 0.5f},
    {0xFFFFFFFF, 0, 0, 1},
    {0xFF000000, 0, 0, 0},
    {0xFF808080, 0, 0, 128.0f / 255},
    {0xFFFF8080, 0, 1, 0.75098039f},
    {0xFF400000, 0, 1, 0.1254902f},
    {0xFF336699, 7.0f / 12, 0.5f, 0.4f},
};

TEST(ColorToHSL, MatchesKnownColours) {
  for (const HslCase& c : kHslCases) {
    float h, s, l;
    ColorToHSL(c.color, h, s, l);
    EXPECT_FLOAT_EQ(h, c.h) << Hex(c.color);
    EXPECT_FLOAT_EQ(s, c.s) << Hex(c.color);
    EXPECT_FLOAT_EQ(l, c.l) << Hex(c.color);
  }
  float h, s, l;
  ColorToHSL(0x00FF0000, h, s, l);  // alpha plays no part
  EXPECT_FLOAT_EQ(l, 0.5f);
}

TEST(ColorFromHSL, MatchesKnownColoursAndIsOpaque) {
  for (const HslCase& c : kHslCases)
    EXPECT_EQ(Hex(ColorFromHSL(c.h, c.s, c.l)), Hex(c.color)) << c.h << " " << c.s << " " << c.l;
  EXPECT_EQ(Hex(ColorFromHSL(0, 0, 0.5f)), "$FF808080");  // 127.5 rounds to even
}

// Hue is taken modulo one turn, so 1.25 and −0.75 both act as 0.25, and hue 1 is red like hue 0.
TEST(ColorFromHSL, WrapsHueIntoOneTurn) {
  EXPECT_EQ(ColorFromHSL(1.25f, 0.8f, 0.4f), ColorFromHSL(0.25f, 0.8f, 0.4f));
  EXPECT_EQ(ColorFromHSL(-0.75f, 0.8f, 0.4f), ColorFromHSL(0.25f, 0.8f, 0.4f));
  EXPECT_EQ(ColorFromHSL(1, 1, 0.5f), 0xFFFF0000u);
}

// Every third value of each channel gives 86³ opaque colours. Each must come back exactly after
// passing through the float HSL values.
TEST(ColorFromHSL, RoundTripsEveryColourThroughToHSL) {
  for (uint32_t r = 0; r < 256; r += 3) {
    for (uint32_t g = 0; g < 256; g += 3) {
      for (uint32_t b = 0; b < 256; b += 3) {
        const TlxColor color = MakeColor(r, g, b, 255);
        float h, s, l;
        ColorToHSL(color, h, s, l);
        ASSERT_EQ(Hex(ColorFromHSL(h, s, l)), Hex(color));
      }
    }
  }
}

// The deltas are added, each component is clamped to 0..1, and alpha is copied from the input.
// Worked: red with s − 0.5 has s 0.5 and l 0.5, giving channels 0.75 × 255 = 191.25 (0xBF) and
// 0.25 × 255 = 63.75, which rounds to 0x40.
TEST(ColorChangeHSL, ClampsEachComponentAndRestoresAlpha) {
  struct Case {
    TlxColor color;
    float dh, ds, dl;
    TlxColor expected;
  };
  const Case cases[] = {
      {0x80FF0000, 0, 0, 0, 0x80FF0000},
      {0x80FF0000, 0, 0, 0.25f, 0x80FF8080},
      {0x80FF0000, 0, 0, 1, 0x80FFFFFF},
      {0x00FF0000, 0, 0, -1, 0x00000000},
      {0xFFFF0000, 0, -0.5f, 0, 0xFFBF4040},
      {0xFFFF0000, 1.0f / 3, 0, 0, 0xFF00FF00},
      // Hue clamps at 1 (red again) rather than wrapping round to green.
      {0xFFFF00FF, 0.5f, 0, 0, 0xFFFF0000},
      {0xFF0000FF, -1, 0, 0, 0xFFFF0000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ColorChangeHSL(c.color, c.dh, c.ds, c.dl)), Hex(c.expected)) << Hex(c.color);
}

// Always a '#' then eight upper-case digits in AARRGGBB order.
TEST(ColorToText, WritesHashAndEightUpperCaseDigits) {
  EXPECT_EQ(ColorToText(0xFF282828), "#FF282828");
  EXPECT_EQ(ColorToText(0), "#00000000");
  EXPECT_EQ(ColorToText(0x0A0B0C0D), "#0A0B0C0D");
  EXPECT_EQ(ColorToText(0xFFFFFFFF), "#FFFFFFFF");
  EXPECT_EQ(ColorToText(0xABCDEF01), "#ABCDEF01");
}

// Accepted forms are '#' or '$' hex within 32 bits, or signed 32-bit decimal, each with an
// optional single leading '-'. Any stray character, whitespace, sign after the prefix, or overflow
// gives 0. Leading zeros do not count as overflow. Worked: "-$10" is −16, which is 0xFFFFFFF0.
TEST(ColorFromText, ReadsHashDollarAndDecimalAndGivesZeroOnBadText) {
  struct Case {
    const char* text;
    TlxColor expected;
  };
  const Case cases[] = {
      {"#FF282828", 0xFF282828},
      {"#ff282828", 0xFF282828},
      {"#80FFFFFF", 0x80FFFFFF},
      {"#FF0000", 0x00FF0000},  // no short forms: six digits leave alpha 0
      {"#FFFFFFFF", 0xFFFFFFFF},
      {"#000000000000FF", 0x000000FF},
      {"$FF282828", 0xFF282828},
      {"16711680", 0x00FF0000},
      {"2147483647", 0x7FFFFFFF},
      {"-1", 0xFFFFFFFF},
      {"-2147483648", 0x80000000},
      {"-$10", 0xFFFFFFF0},
      {"", 0},
      {"#", 0},
      {"$", 0},
      {"-", 0},
      {"#XYZ", 0},
      {"#1FFFFFFFF", 0},  // beyond 32 bits
      {"2147483648", 0},  // beyond a signed 32-bit decimal
      {"-2147483649", 0},
      {"#-1", 0},
      {"#+1", 0},
      {"--1", 0},
      {"12abc", 0},
      {" #FF282828", 0},
      {"#FF282828 ", 0},
      {"0x10", 0},
      {"red", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(ColorFromText(c.text)), Hex(c.expected)) << c.text;
}

// ColorToText's output must always parse back to the same 32-bit value, alpha included.
TEST(ColorFromText, ReadsBackWhatColorToTextWrote) {
  for (TlxColor color : {0u, 0xFF282828u, 0x80FFFFFFu, 0x00FF0000u, 0xFFFFFFFFu, 0x01020304u})
    EXPECT_EQ(ColorFromText(ColorToText(color)), color);
}
