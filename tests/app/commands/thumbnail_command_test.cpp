// The thumbnailer's command: a style drawn on the start picture at the size a file manager
// asks for, and nothing written for a package that cannot be read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/iconfiles/icon_file_support.h"
#include "scene/core/bitmap.h"

namespace {

namespace fs = std::filesystem;
using icontest::ReadFile;
using icontest::TToolResult;
using icontest::WriteFile;

// Both pieces are string literals joined at compile time, so PF_BINARY_DIR must expand to a string
// literal.
const std::string Styles = PF_BINARY_DIR "/styles";

// Arguments is taken by value, so putting the program path in front leaves the caller's list
// unchanged.
TToolResult Pictoforge(std::vector<std::string> Arguments) {
  Arguments.insert(Arguments.begin(), PF_BINARY_DIR "/pictoforge");
  return icontest::RunTool(Arguments);
}

// Returns the bitmap even when loading fails, but records a failure that names the file, so later
// size checks report instead of stopping the test.
std::unique_ptr<TlxBitmap> Load(const std::string& File) {
  auto bitmap = std::make_unique<TlxBitmap>(0, 0);
  EXPECT_TRUE(bitmap->LoadFromFile(File)) << File;
  return bitmap;
}

// Pixels are stored row by row and this takes the top byte of one. For example, (128, 128) in a
// 256-wide picture is index 128 * 256 + 128 = 32896.
uint8_t AlphaAt(const TlxBitmap& Bitmap, int X, int Y) {
  return uint8_t(Bitmap.Bits()[Y * Bitmap.Width() + X] >> 24);
}

class ThumbnailCommand : public ::testing::Test {
 protected:
  // Each test gets its own scratch folder for its outputs.
  TScratchFolder Folder;
};

TEST_F(ThumbnailCommand, IsTheStyleOnTheStartPictureAsConvertDrawsIt) {
  const std::string thumbnail = Folder.File("thumbnail.png"), icon = Folder.File("icon.png");
  // The arguments follow the INPUT OUTPUT SIZE order that the NoSize refusal names.
  const TToolResult drawn = Pictoforge({"thumbnail", Styles + "/circle.wisp", thumbnail, "256"});
  ASSERT_EQ(drawn.ExitCode, 0) << drawn.Errors;
  // A successful run prints nothing on either stream.
  EXPECT_EQ(drawn.Output + drawn.Errors, "");
  const TToolResult converted =
      Pictoforge({"convert", Styles + "/default.jpg", "--style", "circle", "-o", icon});
  ASSERT_EQ(converted.ExitCode, 0) << converted.Errors;
  const std::unique_ptr<TlxBitmap> expected = Load(icon), got = Load(thumbnail);
  ASSERT_EQ(got->Width(), 256);
  ASSERT_EQ(got->Height(), 256);
  // The two renderings may differ by at most one in any channel.
  EXPECT_LE(
      icontest::MaxDifference(icontest::StraightRgba(*got), icontest::StraightRgba(*expected)), 1);
  // The round style cuts the corners and keeps the middle.
  EXPECT_EQ(AlphaAt(*got, 2, 2), 0);
  EXPECT_EQ(AlphaAt(*got, 128, 128), 255);
}

TEST_F(ThumbnailCommand, TakesTheAskedSizeUpToTheStylesOwn) {
  // File managers ask for 128 (normal), 256 (large), 512 and 1024 (the larger two): a style
  // has 256 pixels, and is not blown up beyond them.
  for (const auto& [asked, side] :
       {std::pair{"16", 16}, {"128", 128}, {"512", 256}, {"1024", 256}}) {
    // Each asked size gets its own output, such as t512.png, so one run does not overwrite
    // another.
    const std::string output = Folder.File(std::string("t") + asked + ".png");
    const TToolResult run = Pictoforge({"thumbnail", Styles + "/hexagon.wisp", output, asked});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const std::unique_ptr<TlxBitmap> got = Load(output);
    EXPECT_EQ(got->Width(), side) << asked;
    EXPECT_EQ(got->Height(), side) << asked;
    // The centre must be opaque at every side, whether or not the size was capped.
    EXPECT_EQ(AlphaAt(*got, side / 2, side / 2), 255) << asked;
  }
}

// Name becomes the test's suffix. Message must appear somewhere in the error output.
struct TRefusal {
  const char* Name;
  std::vector<std::string> Arguments;  // "{in}" is replaced by the scratch folder
  const char* Message;
};

// Reuses the scratch folder fixture and adds a refusal case as the parameter.
class ThumbnailRefusal : public ThumbnailCommand, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(ThumbnailRefusal, WritesNothingAndSaysWhyInOneLine) {
  const std::string style = ReadFile(Styles + "/circle.wisp");
  // The first half of a real package serves as a damaged input.
  WriteFile(Folder.File("truncated.wisp"), style.substr(0, style.size() / 2));
  WriteFile(Folder.File("notes.wisp"), "not a style\n");
  // A directory named like a package gives the "Is a directory" case.
  ASSERT_EQ(mkdir(Folder.File("folder.wisp").c_str(), 0700), 0);
  // A pipe without a writer would hold a plain open forever.
  ASSERT_EQ(mkfifo(Folder.File("pipe.wisp").c_str(), 0600), 0);
  std::vector<std::string> arguments{"thumbnail"};
  for (std::string argument : GetParam().Arguments) {
    if (const size_t at = argument.find("{in}"); at != std::string::npos)
      argument.replace(at, 4, Folder.File(""));
    arguments.push_back(argument);
  }
  const TToolResult run = Pictoforge(arguments);
  // Every refusal exits with 1, gives the reason on exactly one line and leaves no out.png behind.
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find(GetParam().Message), std::string::npos) << run.Errors;
  EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
  EXPECT_FALSE(fs::exists(Folder.File("out.png")));
}

// A readable package, used where the case tests the size or output arguments instead of the input.
const std::string Circle = PF_BINARY_DIR "/styles/circle.wisp";

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailRefusal,
    ::testing::Values(
        TRefusal{"Truncated", {"{in}truncated.wisp", "{in}out.png", "128"}, "cut short or damaged"},
        TRefusal{"NotAPackage", {"{in}notes.wisp", "{in}out.png", "128"}, "not a style package"},
        TRefusal{"Missing", {"{in}missing.wisp", "{in}out.png", "128"}, "No such file"},
        TRefusal{"Folder", {"{in}folder.wisp", "{in}out.png", "128"}, "Is a directory"},
        TRefusal{"Pipe", {"{in}pipe.wisp", "{in}out.png", "128"}, "Not a regular file"},
        TRefusal{"ZeroSize", {Circle, "{in}out.png", "0"}, "SIZE needs a whole number"},
        TRefusal{"WordSize", {Circle, "{in}out.png", "large"}, "SIZE needs a whole number"},
        TRefusal{"SizeWithUnit", {Circle, "{in}out.png", "128px"}, "SIZE needs a whole number"},
        TRefusal{"NoSize", {Circle, "{in}out.png"}, "thumbnail takes INPUT OUTPUT SIZE"},
        TRefusal{
            "OutputInMissingFolder", {Circle, "{in}no/such/out.png", "128"}, "Cannot create file"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
