// convert --sizes and --ico-png: the sizes and encodings of Windows icons, PNG pictures and
// icon themes, read back by icotool, Pillow and our own check.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "../batch_fixture.h"

namespace {

using icontest::LE32;
using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;

// Sorted so that comparisons do not depend on the order the directory is read in.
std::vector<std::string> EntriesOf(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each directory entry's side and whether its image is a PNG, in directory order.
std::vector<std::pair<int, bool>> IcoDirectory(const std::string& File) {
  std::vector<std::pair<int, bool>> entries;
  for (uint32_t i = 0; i < icontest::LE16(File, 4); ++i) {
    const size_t at = 6 + 16 * i;
    const int side = icontest::Byte(File, at) == 0 ? 256 : icontest::Byte(File, at);
    // An image is counted as a PNG when it begins with the PNG signature's first four bytes.
    entries.emplace_back(side, File.substr(LE32(File, at + 12), 4) == "\x89PNG");
  }
  return entries;
}

struct TIcoCase {
  const char* Name;
  std::vector<std::string> Options;
  std::vector<std::pair<int, bool>> Directory;
};

// Each directory lists sizes ascending but with 16 last. Repeats are dropped, so 48,16,32,16 gives
// 32, 48, 16. By default only 256 is PNG, and "large" makes 256 a PNG while 24 stays a DIB.
const TIcoCase IcoCases[] = {
    {"Default",
     {},
     {{32, false}, {48, false}, {64, false}, {128, false}, {256, true}, {16, false}}},
    {"WindowsPreset",
     {"--sizes", "windows"},
     {{20, false},
      {24, false},
      {32, false},
      {40, false},
      {48, false},
      {64, false},
      {96, false},
      {256, true},
      {16, false}}},
    {"ListSortedWithoutRepeats",
     {"--sizes", "48,16,32,16"},
     {{32, false}, {48, false}, {16, false}}},
    {"AllPng", {"--sizes", "16,32,256", "--ico-png", "all"}, {{32, true}, {256, true}, {16, true}}},
    {"NoPng", {"--sizes", "16,256", "--ico-png", "none"}, {{256, false}, {16, false}}},
    {"LargeOnly", {"--sizes", "24,256", "--ico-png", "large"}, {{256, true}, {24, false}}},
};

class IcoSizes : public BatchCommand, public ::testing::WithParamInterface<TIcoCase> {};

TEST_P(IcoSizes, WritesTheSizesAndEncodingsAskedForThatEveryReaderReads) {
  const std::string ico = Folder.File("a.ico");
  std::vector<std::string> arguments{"convert", Picture, "-o", ico};
  arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
  const TToolResult convert = Run(arguments);
  ASSERT_EQ(convert.ExitCode, 0) << convert.Errors;
  // The directory must match the case's sizes, order and encodings exactly.
  EXPECT_EQ(IcoDirectory(ReadFile(ico)), GetParam().Directory);

  std::vector<int> sides;
  for (const auto& [side, png] : GetParam().Directory)
    sides.push_back(side);
  // Sorted ascending, because the Pillow output is expected in that order.
  std::sort(sides.begin(), sides.end());
  const TToolResult check = Run({"check", ico});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_NE(check.Output.find("no problems"), std::string::npos) << check.Output;
  // Each outside reader is checked only where it is installed.
  if (icontest::HaveTool("icotool")) {
    const TToolResult list = RunTool({"icotool", "-l", ico});
    ASSERT_EQ(list.ExitCode, 0) << list.Errors;
    for (const auto& [side, png] : GetParam().Directory)
      EXPECT_NE(list.Output.find("--width=" + std::to_string(side) + " "), std::string::npos)
          << list.Output;
    const std::string extracted = Folder.File("x");
    std::filesystem::create_directory(extracted);
    EXPECT_EQ(RunTool({"icotool", "-x", "-o", extracted, ico}).ExitCode, 0);
    // icotool -x writes one file per image, so the count equals the number of sizes.
    EXPECT_EQ(EntriesOf(extracted).size(), sides.size());
  }
  if (icontest::HavePythonModule("PIL")) {
    const TToolResult read = icontest::PillowDecode(ico, Folder.Path());
    ASSERT_EQ(read.ExitCode, 0) << read.Errors;
    std::string expected;
    // Pillow's output is expected as one "side side" line per image.
    for (const int side : sides)
      expected += std::to_string(side) + " " + std::to_string(side) + "\n";
    EXPECT_EQ(read.Output, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Options, IcoSizes, ::testing::ValuesIn(IcoCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(BatchCommand, IcoPngAllMakesTheSmallestIconAndNoneTheLargest) {
  std::map<std::string, size_t> bytes;
  for (const char* png : {"all", "large", "none"}) {
    const std::string ico = Folder.File(std::string(png) + ".ico");
    ASSERT_EQ(Run({"convert", Picture, "-o", ico, "--sizes", "windows", "--ico-png", png}).ExitCode,
              0);
    bytes[png] = ReadFile(ico).size();
  }
  // With the same windows sizes, storing more images as PNG gives a smaller file.
  EXPECT_LT(bytes["all"], bytes["large"]);
  EXPECT_LT(bytes["large"], bytes["none"]);
}

TEST_F(BatchCommand, PngOfSeveralSizesWritesAFileForEach) {
  // Two sizes write a-16.png and a-512.png, and no file carries the plain name.
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.png"), "--sizes", "512,16"}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("a-16.png")), "PNG 16x16;");
  EXPECT_EQ(Identify(Folder.File("a-512.png")), "PNG 512x512;");
  EXPECT_FALSE(std::filesystem::exists(Folder.File("a.png")));
  // A single size keeps the given name.
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("one.png"), "--sizes", "64"}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("one.png")), "PNG 64x64;");
}

TEST_F(BatchCommand, HicolorWritesOnlyTheThemeFoldersAskedFor) {
  const std::string out = Folder.File("share");
  ASSERT_EQ(Run({"convert", Picture, "--output-dir", out, "--format", "hicolor", "--sizes", "72,16",
                 "--name", "app"})
                .ExitCode,
            0);
  // Only the 16x16 and 72x72 folders are made, each with apps/<name>.png.
  EXPECT_EQ(EntriesOf(out + "/hicolor"), (std::vector<std::string>{"16x16", "72x72"}));
  EXPECT_EQ(Identify(out + "/hicolor/72x72/apps/app.png"), "PNG 72x72;");
}

TEST_F(BatchCommand, SizeAndEncodingOptionsItCannotUseAreRefused) {
  const std::string ico = Folder.File("a.ico");
  struct Case {
    std::vector<std::string> Arguments;
    const char* Message;
  };
  // An empty, zero or WxH item is not a size. ICO stops at 256, PNG at 1024, hicolor has fixed
  // folders and icns fixed sizes. PNG sizes to stdout would need several outputs, and 512 is
  // refused for ico even with a style.
  const Case cases[] = {
      {{"-o", ico, "--sizes", "16,,32"}, "'' is not one"},
      {{"-o", ico, "--sizes", "0"}, "'0' is not one"},
      {{"-o", ico, "--sizes", "16x16"}, "'16x16' is not one"},
      {{"-o", ico, "--sizes", "300"}, "a Windows icon holds sizes up to 256, not 300"},
      {{"-o", Folder.File("a.png"), "--sizes", "2048"}, "PNG icons go up to 1024 pixels"},
      {{"--output-dir", Folder.Path(), "--format", "hicolor", "--sizes", "20"},
       "the hicolor theme has no folder for 20 pixels"},
      {{"-o", Folder.File("a.icns"), "--sizes", "16"}, "the sizes of icns are fixed"},
      {{"-o", ico, "--ico-png", "some"}, "unknown --ico-png 'some' (use all, large or none)"},
      {{"-o", Folder.File("a.png"), "--ico-png", "all"},
       "--ico-png applies to the ico and cur formats"},
      {{"-o", "-", "--format", "png", "--sizes", "16,32"}, "several PNG sizes make several files"},
      {{"-o", ico, "--sizes", "512", "--style", "rounded-square"}, "up to 256"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"convert", Picture};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    const TToolResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 1) << c.Message;
    EXPECT_NE(result.Errors.find(c.Message), std::string::npos) << result.Errors;
  }
  // No refused command leaves anything beside the fixture's picture.
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"picture.png"});
}

}  // namespace
