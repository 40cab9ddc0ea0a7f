/*
 * Checks that JsonString wraps bytes in double quotes, keeping well-formed UTF-8 and replacing
 * each ill-formed part with one replacement character, and that JsonList joins such strings into
 * an array. One parameterized test runs over a table of named byte cases. The suite's name
 * generator uses each case's Name, so names must be unique and valid test identifiers.
 */
#include "app/commands/json_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The UTF-8 bytes of U+FFFD, from which every expected replacement is built.
constexpr const char* Fffd = "\xEF\xBF\xBD";

struct TUtf8Case {
  const char* Name;
  // Raw input bytes, which may hold ill-formed UTF-8.
  std::string Bytes;
  std::string Json;  // between the quotes
};

// Makes gtest print a failing case by its name instead of dumping its raw bytes.
void PrintTo(const TUtf8Case& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Builds the expected text for Count replaced parts: Replaced(3) is three copies, nine bytes in
// all.
std::string Replaced(int Count) {
  std::string out;
  for (int i = 0; i < Count; ++i)
    out += Fffd;
  return out;
}

class JsonStringUtf8 : public ::testing::TestWithParam<TUtf8Case> {};

TEST_P(JsonStringUtf8, KeepsWellFormedSequencesAndReplacesEachIllFormedPart) {
  // Only the text between the quotes differs per case, so the quotes are added here once.
  EXPECT_EQ(JsonString(GetParam().Bytes), "\"" + GetParam().Json + "\"");
}

// The table of well-formed sequences, its edges, and the maximal ill-formed parts that each
// become one U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Sequences, JsonStringUtf8,
    ::testing::Values(TUtf8Case{"Ascii", "icon.ico", "icon.ico"},
                      TUtf8Case{"TwoBytes", "caf\xC3\xA9", "caf\xC3\xA9"},
                      TUtf8Case{"ThreeBytesAtTheEdges", "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF",
                                "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF"},
                      TUtf8Case{"FourBytesAtTheEdges", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                                "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
                      TUtf8Case{"OverlongTwoBytes",
                                "a\xC0\xAF"
                                "b",
                                "a" + Replaced(2) + "b"},
                      TUtf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", Replaced(3)},
                      TUtf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", Replaced(4)},
                      TUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", Replaced(3)},
                      TUtf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", Replaced(4)},
                      TUtf8Case{"LeadBytesThatNeverAppear", "\xF5\x80\xFF", Replaced(3)},
                      TUtf8Case{"LoneContinuation", "\x80x", Replaced(1) + "x"},
                      TUtf8Case{"CutShortBeforeAnotherCharacter", "\xE2\x82z\xF0\x9F\x98",
                                Replaced(1) + "z" + Replaced(1)},
                      TUtf8Case{"ControlsAndQuotes", "a\"b\\c\x01\x7F",
                                "a\\\"b\\\\c\\u0001\\u007F"}),
    [](const ::testing::TestParamInfo<TUtf8Case>& Info) { return Info.param.Name; });

TEST(JsonList, JoinsStrings) {
  EXPECT_EQ(JsonList({}), "[]");
  // An empty list gives an empty array, items are separated by a comma and a space, and a bad byte
  // inside an item is replaced there too.
  EXPECT_EQ(JsonList({"a", "b\xFF"}), "[\"a\", \"b\xEF\xBF\xBD\"]");
}

}  // namespace
