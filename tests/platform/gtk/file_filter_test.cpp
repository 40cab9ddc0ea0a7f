/*
 * Checks two helpers for GTK file dialogs. ParseFileFilter splits a "name|patterns|name|patterns"
 * string into named lists of patterns separated by semicolons. CaseInsensitiveGlob rewrites a glob
 * so that each letter matches either case.
 */
#include "platform/gtk/file_filter.h"

#include <gtest/gtest.h>

namespace {

using Filters = std::vector<TFileFilter>;

TEST(ParseFileFilter, SplitsNamesAndPatternLists) {
  EXPECT_EQ(ParseFileFilter("Icons (*.ico;*.icns)|*.ico;*.icns|All files|*"),
            (Filters{{"Icons (*.ico;*.icns)", {"*.ico", "*.icns"}}, {"All files", {"*"}}}));
}

TEST(ParseFileFilter, ToleratesBlanksEmptyPatternsAndATrailingName) {
  struct TCase {
    const char* Filter;
    Filters Expected;
  };
  // Per these cases, blanks around names and patterns are trimmed and empty patterns are dropped.
  // A name with no pattern list, or with only empty patterns, is left out. An empty name is kept.
  const TCase cases[] = {
      {"", {}},
      {"Pictures", {}},
      {" PNG | *.png ; ;*.PNG; |Dangling", {{"PNG", {"*.png", "*.PNG"}}}},
      {"Nothing| ; |Text|*.txt", {{"Text", {"*.txt"}}}},
      {"|*.bmp", {{"", {"*.bmp"}}}},
      {"A|*.a|", {{"A", {"*.a"}}}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ParseFileFilter(c.Filter), c.Expected) << '"' << c.Filter << '"';
}

TEST(CaseInsensitiveGlob, GivesEveryLetterBothCases) {
  struct TCase {
    const char* Pattern;
    const char* Expected;
  };
  const TCase cases[] = {
      {"*.png", "*.[pP][nN][gG]"},
      {"*.ICNS", "*.[iI][cC][nN][sS]"},
      {"*", "*"},
      {"icon_?2.*", "[iI][cC][oO][nN]_?2.*"},
      {"*.jp2", "*.[jJ][pP]2"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CaseInsensitiveGlob(c.Pattern), c.Expected) << c.Pattern;
}

}  // namespace
