/*
 * Table-driven test of ParseCssColor. Colour names are accepted in any case and with surrounding
 * whitespace. Hex after '#' may have 3, 4, 6 or 8 digits, with alpha last and moved to the top
 * byte. Unknown names, trailing text, other digit counts and a missing '#' yield no value. Each
 * case's Name becomes the suffix of its generated test.
 */
#include "scene/core/css_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// An empty Expected means the text must be refused. Name must be a valid test-name suffix, since
// the generator returns it as the test name.
struct TColorCase {
  std::string Name;
  std::string Text;
  std::optional<TlxColor> Expected;
};

class ParseCssColorCase : public testing::TestWithParam<TColorCase> {};

// Presence is compared first, so the dereferences run only when both sides hold a value.
TEST_P(ParseCssColorCase, ReadsTheColourOrRefusesIt) {
  const std::optional<TlxColor> parsed = ParseCssColor(GetParam().Text);
  ASSERT_EQ(parsed.has_value(), GetParam().Expected.has_value());
  if (parsed) {
    EXPECT_EQ(*parsed, *GetParam().Expected) << std::hex << *parsed;
  }
}

// Worked: "#f808" doubles each digit to ff 88 00 88, and the trailing alpha moves to the front,
// giving 0x88FF8800.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCssColorCase,
    testing::Values(
        TColorCase{"Name", "red", 0xFFFF0000}, TColorCase{"FirstName", "aliceblue", 0xFFF0F8FF},
        TColorCase{"LastName", "yellowgreen", 0xFF9ACD32},
        TColorCase{"NameInCapitals", "RebeccaPurple", 0xFF663399},
        TColorCase{"GreyAndGray", "lightgrey", 0xFFD3D3D3},
        TColorCase{"Transparent", "transparent", 0x00000000},
        TColorCase{"SpacesAround", "  navy\n", 0xFF000080},
        TColorCase{"SixDigits", "#1a2B3c", 0xFF1A2B3C},
        TColorCase{"EightDigitsAlphaLast", "#11223380", 0x80112233},
        TColorCase{"ThreeDigitsDoubled", "#f80", 0xFFFF8800},
        TColorCase{"FourDigitsDoubled", "#f808", 0x88FF8800},
        TColorCase{"UnknownName", "bluish", std::nullopt},
        TColorCase{"NameWithTrailingText", "red2", std::nullopt},
        TColorCase{"FiveDigits", "#12345", std::nullopt},
        TColorCase{"NotHex", "#12345g", std::nullopt}, TColorCase{"HashOnly", "#", std::nullopt},
        TColorCase{"Empty", "", std::nullopt}, TColorCase{"NoHash", "112233", std::nullopt}),
    [](const testing::TestParamInfo<TColorCase>& Info) { return Info.param.Name; });

}  // namespace
