/*
 * Tests for the text forms of numbers, rects, points and colors. FloatToText writes whole values
 * with no decimals and all other values with three decimals. TextToFloat accepts one decimal
 * number written with a point and raises EConvertError for anything else. The rect and point
 * readers drop the text up to the first separator, read four or two numbers, and fall back to all
 * zeros when a read fails. One fixture switches the process to a German locale to check that every
 * conversion ignores the locale's decimal comma, and it puts the locale back in TearDown.
 */
#include "scene/core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "runtime/exceptions.h"
#include "scene/core/color.h"

TEST(FloatToText, WritesWholeValuesBareAndOthersWithThreeDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // 263.8437 rounds up at the third decimal to 263.844. 199.0001 is not whole, so it keeps
  // "199.000" instead of being written bare. 1e10 and -2^100 show that whole values print every
  // integer digit and never use an exponent.
  const Case cases[] = {
      {0.5f, "0.500"},
      {4, "4"},
      {-2, "-2"},
      {0, "0"},
      {-0.0f, "0"},
      {263.8437f, "263.844"},
      {199.0001f, "199.000"},
      {-0.25f, "-0.250"},
      {0.001f, "0.001"},
      {123456.7f, "123456.703"},  // the float's own value, not the literal
      // Exact halves of a thousandth round away from zero.
      {329.0625f, "329.063"},
      {308.8125f, "308.813"},
      {-0.0625f, "-0.063"},
      {601.28125f, "601.281"},
      // Rounds to zero: no minus sign in front of it.
      {0.0004f, "0.000"},
      {-0.0004f, "0.000"},
      {-0.9996f, "-1.000"},
      {8388607.5f, "8388607.500"},
      {16777216, "16777216"},
      {1e10f, "10000000000"},
      {std::ldexp(-1.0f, 100), "-1267650600228229401496703205376"},
  };
  // All cases run in one loop, so the text streamed into the failure message tells which entry
  // failed.
  for (const Case& c : cases)
    EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

// On output, infinities and NaN get word forms. TextToFloat rejects those words, so writing a
// non-finite value and reading it back raises EConvertError.
TEST(FloatToText, NamesValuesThatHaveNoNumberText) {
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "INF");
  EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "NAN");
  EXPECT_THROW(TextToFloat("INF"), EConvertError);
  EXPECT_THROW(TextToFloat("NAN"), EConvertError);
}

// Surrounding spaces, a missing digit on either side of the point, a plus sign, leading zeros and
// an exponent are all accepted. "-0.000" passes because -0.0f compares equal to 0.
TEST(TextToFloat, ReadsDecimalNumbersWithAPoint) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"0.5", 0.5f},       {"4", 4},      {"-2", -2},        {"263.844", 263.844f},
      {".5", 0.5f},        {"5.", 5},     {"+7", 7},         {"-0.000", 0},
      {" 12.25 ", 12.25f}, {"1e3", 1000}, {"2.5E-1", 0.25f}, {"007", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
}

// 1e39 and 1e400 are rejected because they lie past float's largest finite value of about 3.4e38.
// The other rejections are for blank text, lone signs or points, a decimal comma, repeated points
// or signs, and trailing junk.
TEST(TextToFloat, RaisesConvertErrorOnBadText) {
  for (const char* text :
       {"",    " ",  ".",   "-",    "+",   "abc", "1,5", "1.2.3", "--1",  "+-1",
        "-+1", "1e", "1e+", "0x10", "inf", "nan", "1 2", "4)",    "1e39", "1e400"}) {
    EXPECT_THROW(TextToFloat(text), EConvertError) << text;
  }
}

TEST(TextToFloat, NamesTheTextInItsMessage) {
  // FAIL runs only if the call returns normally. The catch block checks that the message quotes
  // the input text in single quotes.
  try {
    TextToFloat("1.2.3");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1.2.3' is not a valid floating point value");
  }
}

// Each coordinate follows the FloatToText rules, so 0.5 gets three decimals and -0.0 prints as 0.
// The fields are joined by commas with no spaces.
TEST(RectToText, WritesFourNumbersInParentheses) {
  EXPECT_EQ(RectToText(MakeRect(4, 2, 4, 2)), "(4,2,4,2)");
  EXPECT_EQ(RectToText(MakeRect(0.5f, -1, 199.0001f, -0.0f)), "(0.500,-1,199.000,0)");
  EXPECT_EQ(PointToText(MakePoint(4, 2)), "(4,2)");
  EXPECT_EQ(PointToText(MakePoint(199.0001f, 0)), "(199.000,0)");
}

TEST(TextToRect, SkipsTheTextBeforeTheFirstSeparator) {
  struct Case {
    const char* text;
    TlxRect rect;
  };
  // A failed read always gives the all-zero rect, never a partly filled one. "(4,x,4,2)" has a
  // good first field and still returns zeros.
  const Case cases[] = {
      {"(4,2,4,2)", {4, 2, 4, 2}},
      {"( 4 , 2 , 4 , 2 )", {4, 2, 4, 2}},
      {"  (0.500,-1,3.25,8)  ", {0.5f, -1, 3.25f, 8}},
      {"junk(1,2,3,4)", {1, 2, 3, 4}},  // whatever precedes "(" is discarded
      {"(1,2,3,4,5)", {1, 2, 3, 4}},    // text after the fourth number is ignored
      {"(1,2,3,4", {1, 2, 3, 4}},
      {"(1)2(3)4)", {1, 2, 3, 4}},  // every separator ends a token alike
      // The first number is taken as the discarded prefix, then the last token is empty.
      {"4,2,4,2", {0, 0, 0, 0}},
      {"(4,2,4)", {0, 0, 0, 0}},
      {"(4,2,,4,2)", {0, 0, 0, 0}},
      {"(4,x,4,2)", {0, 0, 0, 0}},
      {"(4 2,4,2)", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"(", {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToRect(c.text), c.rect) << c.text;
}

TEST(TextToPoint, ReadsTwoNumbersAfterTheFirstSeparator) {
  struct Case {
    const char* text;
    TlxPoint point;
  };
  // The point reader follows the same rule with two numbers. "(4,)" fails on its empty second
  // token, and "4,2" loses its 4 as the discarded prefix.
  const Case cases[] = {
      {"(4,2)", {4, 2}}, {"(199.000,0)", {199, 0}}, {"( -1.5 , 2 )", {-1.5f, 2}},
      {"4,2", {0, 0}},   {"(4)", {0, 0}},           {"(4,)", {0, 0}},
      {"", {0, 0}},      {"(a,b)", {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToPoint(c.text), c.point) << c.text;
}

TEST(TextToRect, ReadsBackWhatRectToTextWrote) {
  for (const TlxRect& r : {MakeRect(4, 2, 4, 2), MakeRect(-0.5f, 1.25f, 1e6f, 0.125f)})
    EXPECT_EQ(TextToRect(RectToText(r)), r);
  for (const TlxPoint& p : {MakePoint(0, -7), MakePoint(0.75f, 263.875f)})
    EXPECT_EQ(TextToPoint(PointToText(p)), p);
}

// Number text must not follow the user's locale; German writes "0,5".
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // Passing nullptr only queries the current C locale. The name is copied into a string because
    // the next setlocale call may overwrite the returned buffer.
    savedCLocale_ = std::setlocale(LC_ALL, nullptr);
    try {
      // The std::locale constructor throws runtime_error when the named locale does not exist.
      // That case skips the test instead of failing it.
      std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // This is set only after the switch succeeds, so TearDown leaves the locale untouched when the
    // test was skipped.
    switched_ = true;
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // localeconv reads the C library's own setting, so this assertion proves the conversions below
    // really run with a decimal comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }

  void TearDown() override {
    if (!switched_) return;
    std::locale::global(savedLocale_);
    // Both the C++ global locale and the C locale are restored, matching the two settings that
    // SetUp changed.
    std::setlocale(LC_ALL, savedCLocale_.c_str());
  }

 private:
  // It is default-constructed, so it copies the global C++ locale when the fixture is built,
  // before SetUp replaces it.
  std::locale savedLocale_;
  std::string savedCLocale_;
  bool switched_ = false;
};

// Every conversion must keep the point, including the color conversions, and "0,5" must still be
// rejected while the process decimal is a comma.
TEST_F(GermanLocale, NumberTextStillUsesAPoint) {
  EXPECT_EQ(FloatToText(263.8437f), "263.844");
  EXPECT_EQ(FloatToText(0.5f), "0.500");
  EXPECT_EQ(TextToFloat("0.5"), 0.5f);
  EXPECT_THROW(TextToFloat("0,5"), EConvertError);
  EXPECT_EQ(RectToText(MakeRect(4, 2, 4, 2)), "(4,2,4,2)");
  EXPECT_EQ(TextToRect("(0.5,1,2,3)"), MakeRect(0.5f, 1, 2, 3));
  EXPECT_EQ(PointToText(MakePoint(199.0001f, 0)), "(199.000,0)");
  EXPECT_EQ(ColorToText(0xFF282828), "#FF282828");
  EXPECT_EQ(ColorFromText("#FF282828"), 0xFF282828u);
}
