// convert with many inputs, modern Mac icons and icon themes, run as the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

// Six inputs: a, b, c and d convert; bad.png cannot be decoded, and other/a.png would reuse the
// name a.ico. The run goes on past both and ends with 1.
TEST_F(BatchCommand, ConvertsManyPicturesIntoAFolderAndGoesOnPastFailures) {
  std::vector<std::string> args{"convert"};
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
    MakePicture(Folder.File(name), 80, 60);
    args.push_back(Folder.File(name));
  }
  WriteFile(Folder.File("bad.png"), "not a picture");
  ASSERT_EQ(std::filesystem::create_directory(Folder.File("other")), true);
  MakePicture(Folder.File("other/a.png"), 80, 60);
  // Position 3 puts bad.png between b.png and c.png, so the failure comes in the middle of the
  // batch.
  args.insert(args.begin() + 3, Folder.File("bad.png"));
  args.push_back(Folder.File("other/a.png"));
  // icons/out does not exist yet, so the output folder and its parent are created.
  args.insert(args.end(), {"--output-dir", Folder.File("icons/out"), "--jobs", "3"});

  const TToolResult result = Run(args);
  EXPECT_EQ(result.ExitCode, 1);
  for (const char* name : {"a.ico", "b.ico", "c.ico", "d.ico"})
    EXPECT_EQ(Identify(Folder.File("icons/out/") + name).substr(0, 9), "ICO 32x32") << name;
  // Standard error is no terminal here: a plain line per picture, then the summary.
  EXPECT_EQ(CountOf(result.Errors, "/6] "), 4) << result.Errors;
  EXPECT_NE(result.Errors.find("bad.png': unsupported format\n"), std::string::npos);
  // Two inputs with the same stem in different folders map to one output; the second is refused
  // rather than written over the first.
  EXPECT_NE(result.Errors.find("other/a.png' would overwrite '" + Folder.File("icons/out/a.ico")),
            std::string::npos)
      << result.Errors;
  EXPECT_NE(result.Errors.find("\nconverted 4 of 6 in "), std::string::npos) << result.Errors;
  // The summary counts the failures after the elapsed seconds.
  EXPECT_NE(result.Errors.find(" s, 2 failed\n"), std::string::npos) << result.Errors;
}

TEST_F(BatchCommand, AllGoodIsExitZeroAndEachFormatIsNamedAfterItsInput) {
  const TToolResult result =
      Run({"convert", Picture, "--output-dir", Folder.File("out"), "--format", "png"});
  EXPECT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(Identify(Folder.File("out/picture.png")), "PNG 256x256;");
  EXPECT_NE(result.Errors.find("converted 1 of 1 in "), std::string::npos);
}

TEST_F(BatchCommand, RefusesAnOutputFolderItCannotWriteAndBadOptions) {
  WriteFile(Folder.File("file"), "a file, not a folder");
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Message;
  };
  // Each case fails on its arguments alone, and its error stays on one line.
  const TCase cases[] = {
      {{"convert", Picture, "--output-dir", Folder.File("file/sub")}, "cannot create the folder"},
      {{"convert", Picture, Picture, "-o", Folder.File("a.ico")}, "-o OUTPUT takes one INPUT"},
      {{"convert", Picture, Picture, "--output-dir", Folder.Path(), "--name", "x"},
       "--name names one output"},
      {{"convert", Picture, "--output-dir", Folder.Path(), "--mac", "modern"},
       "--mac applies to the icns format only"},
      {{"convert", Picture, "-o", Folder.File("a.icns"), "--mac", "new"}, "unknown Mac layout"},
      {{"convert", Picture, "-o", Folder.File("a.ico"), "--colour", "red"},
       "unknown option '--colour'"},
      {{"convert", Picture, "--output-dir", Folder.Path(), "--jobs", "0"}, "--jobs needs"},
      {{"convert", Picture, "-o", Folder.File("a.ico"), "--format"}, "'--format' needs a value"},
      {{"convert", Picture, "-o", Folder.File("theme"), "--format", "hicolor"},
       "hicolor writes a folder"},
  };
  for (const TCase& c : cases) {
    const TToolResult result = Run(c.Arguments);
    EXPECT_EQ(result.ExitCode, 1) << c.Message;
    EXPECT_NE(result.Errors.find(c.Message), std::string::npos) << result.Errors;
    EXPECT_EQ(CountOf(result.Errors, "\n"), 1) << result.Errors;
  }
  // None of the refused runs created a file or folder.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"file", "picture.png"}));
}

// Pillow's sizes of a Mac icon, as "width x height @ scale" in its order.
std::string PillowIcnsSizes(const std::string& File) {
  // Per size, sorted, the script prints Pillow's size and scale, the decoded width and height, the
  // mode, and the pixel at a quarter of the width and half of the height.
  const TToolResult result =
      RunTool({icontest::kPython, "-c",
               "import sys\nfrom PIL import IcnsImagePlugin as I\n"
               "f = I.IcnsFile(open(sys.argv[1], 'rb'))\n"
               "for s in sorted(f.itersizes()):\n"
               "  im = f.getimage(s)\n"
               "  print(s[0], s[2], im.size[0], im.size[1], im.mode, im.getpixel((im.size[0] // 4, "
               "im.size[1] // 2)))\n",
               File});
  EXPECT_EQ(result.ExitCode, 0) << result.Errors;
  return result.Output;
}

TEST_F(BatchCommand, ModernMacIconsHoldEveryPngSizeAndSayWhenAPictureIsScaledUp) {
  SKIP_WITHOUT_PILLOW();
  const std::string icon = Folder.File("modern.icns");
  const TToolResult result = Run({"convert", Picture, "-o", icon, "--mac", "modern"});
  // Standard error must hold this one line and nothing else.
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  // The square of the picture is 400 pixels: 512 and 1024 are scaled up, and said once.
  EXPECT_EQ(result.Errors,
            "pictoforge: '" + Picture +
                "' has a square of 400 pixels: the icons larger than that are scaled up\n");
  // Each size at 1x and 2x; the left quarter of the square is red.
  EXPECT_EQ(PillowIcnsSizes(icon),
            "16 1 16 16 RGBA (255, 0, 0, 255)\n16 2 32 32 RGBA (255, 0, 0, 255)\n"
            "32 1 32 32 RGBA (255, 0, 0, 255)\n32 2 64 64 RGBA (255, 0, 0, 255)\n"
            "128 1 128 128 RGBA (255, 0, 0, 255)\n128 2 256 256 RGBA (255, 0, 0, 255)\n"
            "256 1 256 256 RGBA (255, 0, 0, 255)\n256 2 512 512 RGBA (255, 0, 0, 255)\n"
            "512 1 512 512 RGBA (255, 0, 0, 255)\n512 2 1024 1024 RGBA (255, 0, 0, 255)\n");
  // The modern layout must also pass the program's own check.
  const TToolResult check = Run({"check", icon});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;

  SKIP_WITHOUT_TOOL("icns2png");
  // icns2png knows the 256, 512 and 1024 elements among these, and lists all ten.
  const TToolResult listed = RunTool({"icns2png", "-l", icon});
  // Each listed element starts with two spaces and a quote, so ten such starts mean ten elements.
  EXPECT_EQ(CountOf(listed.Output, "  '"), 10) << listed.Output;
  EXPECT_NE(listed.Output.find("'ic10' 1024x1024 32-bit icon"), std::string::npos);
  // icns2png names each extracted file after the icon, the size and the bit depth.
  const TToolResult extracted = RunTool({"icns2png", "-x", "-o", Folder.Path(), icon});
  EXPECT_EQ(Identify(Folder.File("modern_1024x1024x32.png")), "PNG 1024x1024;")
      << extracted.Output << extracted.Errors;
}

TEST_F(BatchCommand, HicolorThemeHasEverySizeWhereTheThemeLooksForIt) {
  // An 1800 × 800 picture would still have a square of 800 ≥ 512, so with 1200 × 800 no size of
  // the theme is scaled up.
  MakePicture(Picture, 1200, 800);
  const std::string share = Folder.File("share/icons");
  const TToolResult result = Run({"convert", Picture, "--output-dir", share, "--format", "hicolor",
                                  "--name", "org.example.App"});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(result.Errors.find("scaled up"), std::string::npos) << result.Errors;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const std::string file = share + "/hicolor/" + side + "x" + side + "/apps/org.example.App.png";
    EXPECT_EQ(Identify(file), "PNG " + side + "x" + side + ";") << file;
  }
  std::vector<std::string> sizes;
  // Exactly nine size folders: no sizes beyond the nine checked above.
  for (const auto& entry : std::filesystem::directory_iterator(share + "/hicolor"))
    sizes.push_back(entry.path().filename().string());
  EXPECT_EQ(sizes.size(), 9u);
}

}  // namespace
