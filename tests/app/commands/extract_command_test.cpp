// pictoforge extract: the images of icons, cursors and Mac icons back out as PNG pictures,
// judged by ImageMagick.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;

// Splits on newlines without keeping them. A last line without a newline is still kept, and empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The colour of pixel (X, Y) of a picture file, as ImageMagick gives it.
std::string Pixel(const std::string& File, int X, int Y) {
  // ImageMagick's info: output with a %[pixel:...] format prints just that pixel's colour, such as
  // srgba(255,0,0,1), which callers compare as text.
  return RunTool({"convert", File, "-format",
                  "%[pixel:p{" + std::to_string(X) + "," + std::to_string(Y) + "}]", "info:"})
      .Output;
}

// One extract run: Name labels the test instance, File is the icon that convert makes from Picture
// with ConvertOptions, and Written lists the names extract must print.
struct TExtractCase {
  const char* Name;
  const char* File;
  std::vector<std::string> ConvertOptions;
  std::vector<std::string> Written;  // in the file's order
};

// Names take the form base-WxH.png, and icns entries add their element's type code. The icon order
// puts 32 through 256 first and 16 last, and the modern icns has two images each at 32, 256 and
// 512, told apart by that code.
const TExtractCase ExtractCases[] = {
    {"Icon",
     "app.ico",
     {},
     {"app-32x32.png", "app-48x48.png", "app-64x64.png", "app-128x128.png", "app-256x256.png",
      "app-16x16.png"}},
    {"CursorAllPng",
     "hand.cur",
     {"--sizes", "24,48", "--ico-png", "all"},
     {"hand-48x48.png", "hand-24x24.png"}},
    {"LegacyMacIcon",
     "app.icns",
     {},
     {"app-16x16-is32.png", "app-32x32-il32.png", "app-48x48-ih32.png", "app-128x128-it32.png",
      "app-256x256-ic08.png"}},
    {"ModernMacIcon",
     "app.icns",
     {"--mac", "modern"},
     {"app-16x16-icp4.png", "app-32x32-ic11.png", "app-32x32-icp5.png", "app-64x64-ic12.png",
      "app-128x128-ic07.png", "app-256x256-ic13.png", "app-256x256-ic08.png",
      "app-512x512-ic14.png", "app-512x512-ic09.png", "app-1024x1024-ic10.png"}},
};

class Extract : public BatchCommand, public ::testing::WithParamInterface<TExtractCase> {};

TEST_P(Extract, WritesEveryImageAsAPngNamedBySizeWithTheIconsPixels) {
  const TExtractCase& c = GetParam();
  const std::string icon = Folder.File(c.File), out = Folder.File("out");
  std::vector<std::string> arguments{"convert", Picture, "-o", icon};
  arguments.insert(arguments.end(), c.ConvertOptions.begin(), c.ConvertOptions.end());
  // The icon must be made before extract can read it.
  ASSERT_EQ(Run(arguments).ExitCode, 0);
  const TToolResult extract = Run({"extract", icon, "--output-dir", out});
  ASSERT_EQ(extract.ExitCode, 0) << extract.Errors;
  // A clean extract writes nothing to stderr.
  EXPECT_EQ(extract.Errors, "");
  std::vector<std::string> expected;
  for (const std::string& name : c.Written)
    expected.push_back(out + "/" + name);
  EXPECT_EQ(Lines(extract.Output), expected);
  for (const std::string& file : expected) {
    SCOPED_TRACE(file);
    // The side is read after the first '-' past the output folder, so a dash in the folder's own
    // path is skipped: ".../out/app-48x48.png" gives stoi("48x48.png") = 48.
    const int size = std::stoi(file.substr(file.find('-', out.size()) + 1));
    EXPECT_EQ(Identify(file), "PNG " + std::to_string(size) + "x" + std::to_string(size) + ";");
    // The square shows red on its left, blue on its right.
    EXPECT_EQ(Pixel(file, size / 8, size / 2), "srgba(255,0,0,1)");
    EXPECT_EQ(Pixel(file, size - 1 - size / 8, size / 2), "srgba(0,0,255,1)");
  }
}

INSTANTIATE_TEST_SUITE_P(Icons, Extract, ::testing::ValuesIn(ExtractCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Two 32-pixel images in one icon must come out as two distinct files, each keeping its
// transparent background.
TEST_F(BatchCommand, ExtractKeepsTransparencyAndTellsImagesOfOneSizeApart) {
  // ImageMagick's icon: 32 pixels twice, as 8-bit palette and as 32-bit colour.
  const std::string logo = Folder.File("logo.png"), icon = Folder.File("two.ico");
  // A 32 x 32 transparent picture with an opaque green square from 8 to 23, so pixel 0,0 is clear
  // and 16,16 is green.
  ASSERT_EQ(RunTool({"convert", "-size", "32x32", "xc:none", "-fill", "#00FF00", "-draw",
                     "rectangle 8,8 23,23", logo})
                .ExitCode,
            0);
  SKIP_WITHOUT_TOOL("icotool");
  const std::string eight = Folder.File("eight.png");
  // The same logo reduced to 16 colours as a palette PNG, giving the second 32-pixel image.
  ASSERT_EQ(RunTool({"convert", logo, "-colors", "16", "PNG8:" + eight}).ExitCode, 0);
  ASSERT_EQ(RunTool({"icotool", "-c", "-o", icon, logo, "-r", eight}).ExitCode, 0);
  const TToolResult extract = Run({"extract", icon, "--output-dir", Folder.Path()});
  ASSERT_EQ(extract.ExitCode, 0) << extract.Errors;
  const std::vector<std::string> written = Lines(extract.Output);
  ASSERT_EQ(written.size(), 2u) << extract.Output;
  // Equal names would make the second image overwrite the first.
  EXPECT_NE(written[0], written[1]);
  for (const std::string& file : written) {
    EXPECT_EQ(Pixel(file, 0, 0), "srgba(0,0,0,0)") << file;
    EXPECT_EQ(Pixel(file, 16, 16), "srgba(0,255,0,1)") << file;
  }
}

// A file that is not an icon and a file that does not exist are each reported, and the valid icon
// after them is still extracted.
TEST_F(BatchCommand, ExtractReportsWhatIsNoIconAndGoesOn) {
  const std::string icon = Folder.File("a.ico");
  ASSERT_EQ(Run({"convert", Picture, "-o", icon, "--sizes", "16"}).ExitCode, 0);
  icontest::WriteFile(Folder.File("notes.ico"), "not an icon at all");
  const TToolResult extract = Run({"extract", Folder.File("notes.ico"), Folder.File("missing.ico"),
                                   icon, "--output-dir", Folder.File("out")});
  // Exit code 1 because some inputs failed, even though one file was written.
  EXPECT_EQ(extract.ExitCode, 1);
  EXPECT_NE(extract.Errors.find("notes.ico': neither a Windows icon or cursor nor a Mac icon"),
            std::string::npos)
      << extract.Errors;
  EXPECT_NE(extract.Errors.find("missing.ico"), std::string::npos) << extract.Errors;
  EXPECT_EQ(Lines(extract.Output), std::vector<std::string>{Folder.File("out") + "/a-16x16.png"});
}

}  // namespace
