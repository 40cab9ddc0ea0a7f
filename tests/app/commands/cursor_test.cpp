// convert --format cur: Windows cursors with their hotspot, read back by icotool, Pillow and
// our own check.

#include <gtest/gtest.h>

#include <regex>

#include "../batch_fixture.h"
#include "app/iconfiles/cur_writer.h"

namespace {

using icontest::RunTool;
using icontest::TToolResult;

// ScaledHotspot reads the hotspot on a 256-pixel scale and multiplies it by Size/256, dropping the
// fraction. For example, 128,64 at 48 gives 24,12, and 100,7 at 20 gives 7.8,0.5, which becomes
// 7,0. The far corner 255,255 at 16 gives 15.9, which becomes 15, the last pixel, so truncation
// keeps the hotspot inside the image.
TEST(ScaledHotspot, NamesTheSamePartOfThePictureAtEverySizeAndStaysInside) {
  struct Case {
    TCursorHotspot Hotspot;
    int Size;
    int X, Y;
  };
  const Case cases[] = {
      {{0, 0}, 16, 0, 0},       {{128, 64}, 48, 24, 12},  {{128, 64}, 256, 128, 64},
      {{255, 255}, 16, 15, 15}, {{255, 255}, 32, 31, 31}, {{100, 7}, 20, 7, 0},
  };
  for (const Case& c : cases) {
    const TCursorHotspot spot = ScaledHotspot(c.Hotspot, c.Size);
    EXPECT_EQ(spot.X, c.X) << c.Hotspot.X << " at " << c.Size;
    EXPECT_EQ(spot.Y, c.Y) << c.Hotspot.Y << " at " << c.Size;
  }
}

// Every image's side and hotspot as icotool lists them.
std::vector<std::string> IcotoolCursors(const std::string& File) {
  // icotool -l prints one line of options per image. A failing run is reported here but still
  // parsed, which yields an empty list.
  const TToolResult list = RunTool({"icotool", "-l", File});
  EXPECT_EQ(list.ExitCode, 0) << list.Errors;
  std::vector<std::string> found;
  // Only the width, hotspot x and hotspot y are captured; any other options between width and
  // hotspot are skipped by the lazy-free ".*".
  const std::regex line(
      R"(--cursor --index=\d+ --width=(\d+) .*--hotspot-x=(\d+) --hotspot-y=(\d+))");
  // Each match becomes "W at X,Y", in the order icotool lists the images, which is the file's
  // directory order.
  for (std::sregex_iterator it(list.Output.begin(), list.Output.end(), line), end; it != end; ++it)
    found.push_back((*it)[1].str() + " at " + (*it)[2].str() + "," + (*it)[3].str());
  return found;
}

// With no --sizes the cursor holds 48, 64, 96, 128 and 256, followed by 32 last. Each hotspot is
// 128,64 scaled, so at 96 it is 128·96/256 = 48 and 64·96/256 = 24.
TEST_F(BatchCommand, CursorsCarryTheHotspotScaledToEachSize) {
  SKIP_WITHOUT_TOOL("icotool");
  const std::string cur = Folder.File("pointer.cur");
  ASSERT_EQ(Run({"convert", Picture, "-o", cur, "--hotspot", "128,64"}).ExitCode, 0);
  EXPECT_EQ(IcotoolCursors(cur),
            (std::vector<std::string>{"48 at 24,12", "64 at 32,16", "96 at 48,24", "128 at 64,32",
                                      "256 at 128,64", "32 at 16,8"}));
  const TToolResult check = Run({"check", "--json", cur});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_NE(check.Output.find("\"format\": \"cur\""), std::string::npos);
  // The check command describes each image in JSON. The 96-pixel image is expected to be stored as
  // a 32-bit DIB with an AND mask rather than as a PNG.
  EXPECT_NE(check.Output.find("\"width\": 96, \"height\": 96, \"encoding\": \"DIB 32-bit with AND "
                              "mask\""),
            std::string::npos)
      << check.Output;
  EXPECT_NE(check.Output.find("\"hotspot\": {\"x\": 48, \"y\": 24}"), std::string::npos);

  // Every image PNG, in the sizes asked for, the hotspot in the far corner.
  const std::string small = Folder.File("small.cur");
  // With every image a PNG and the hotspot at 255,255, the 32-pixel image gets 31,31 and the
  // 16-pixel image gets 15,15, each still inside its image.
  ASSERT_EQ(Run({"convert", Picture, "-o", small, "--sizes", "16,32", "--ico-png", "all",
                 "--hotspot", "255,255"})
                .ExitCode,
            0);
  EXPECT_EQ(IcotoolCursors(small), (std::vector<std::string>{"32 at 31,31", "16 at 15,15"}));
  EXPECT_EQ(Run({"check", small}).ExitCode, 0);
}

TEST_F(BatchCommand, PillowReadsTheCursorsLargestBitmap) {
  SKIP_WITHOUT_PILLOW();
  const std::string cur = Folder.File("pointer.cur");
  // Default sizes, so the directory holds a 256 entry whose width byte is 0.
  ASSERT_EQ(Run({"convert", Picture, "-o", cur}).ExitCode, 0);
  // Pillow picks the largest image its directory byte gives (256 reads as 0) and reads DIBs.
  const TToolResult read = RunTool({icontest::kPython, "-c",
                                    "import sys\nfrom PIL import Image\n"
                                    "im = Image.open(sys.argv[1]); im.load()\n"
                                    "print(im.format, im.size, im.getpixel((10, 64)), "
                                    "im.getpixel((117, 64)))",
                                    cur});
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  // 128 is the size expected, because the 256 entry's byte reads as 0. x = 10 and x = 117 (127 -
  // 10) sample the red left and blue right of the square at mid-height.
  EXPECT_EQ(read.Output, "CUR (128, 128) (255, 0, 0) (0, 0, 255)\n");
}

TEST_F(BatchCommand, HotspotsOutsideTheCursorAreRefused) {
  const std::string cur = Folder.File("a.cur");
  // Each case pairs the extra options with text the error must contain. 256 is past the 0..255
  // scale, and one number, a negative number or three numbers are not an X,Y pair.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-o", cur, "--hotspot", "256,0"}, "not '256,0'"},
      {{"-o", cur, "--hotspot", "12"}, "not '12'"},
      {{"-o", cur, "--hotspot", "-1,3"}, "not '-1,3'"},
      {{"-o", cur, "--hotspot", "3,4,5"}, "not '3,4,5'"},
      {{"-o", Folder.File("a.ico"), "--hotspot", "3,4"}, "--hotspot applies to the cur format"},
      {{"-o", cur, "--sizes", "512"}, "holds sizes up to 256"},
  };
  for (const auto& [options, message] : cases) {
    std::vector<std::string> arguments{"convert", Picture};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const TToolResult result = Run(arguments);
    // Exit code 1 marks a refused command line.
    EXPECT_EQ(result.ExitCode, 1) << message;
    EXPECT_NE(result.Errors.find(message), std::string::npos) << result.Errors;
  }
  // Only the fixture's picture remains, so no refused case left a file behind.
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"picture.png"});
}

}  // namespace
