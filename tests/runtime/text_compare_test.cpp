/*
 * These cases check lx::NearestName, which takes a mistyped word and a list of names. It returns
 * the name within a few edits of the word, ignoring case, or an empty view when no name is close
 * enough. The cases cover swapped neighbours, a missing or extra character and letter case, plus
 * words too far from every option or command, the empty word among them.
 */
#include "runtime/text_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr std::string_view Options[] = {"--output", "--output-dir", "--format", "--mac",
                                        "--name",   "--jobs",       "--style"};
constexpr std::string_view Commands[] = {"convert", "check", "folder-icon", "styles"};

TEST(NearestName, SuggestsTheNameAFewSlipsAwayAndNothingForOtherWords) {
  struct TCase {
    std::string_view Word;
    std::span<const std::string_view> Names;
    std::string_view Nearest;
  };
  const TCase cases[] = {
      {"--outptu", Options, "--output"},         // neighbours swapped
      {"--outputdir", Options, "--output-dir"},  // a character left out
      {"--FORMAT", Options, "--format"},         // case is no difference
      {"--jbos", Options, "--jobs"},
      {"--nmae", Options, "--name"},
      {"conver", Commands, "convert"},
      {"chekc", Commands, "check"},
      {"folder-icons", Commands, "folder-icon"},
      // Too far from every name for a hint to help.
      {"--colour", Options, ""},
      {"explode", Commands, ""},
      {"--x", Options, ""},
      {"", Commands, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(lx::NearestName(c.Word, c.Names), c.Nearest) << c.Word;
}

}  // namespace
