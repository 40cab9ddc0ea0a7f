// Icons through a style from the command line: the same pixels as the window's preview, the
// styles listed as the gallery orders them, and unknown or damaged styles refused with one
// line and nothing written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../iconfiles/icon_file_support.h"
#include "../studio_fixture.h"
#include "app/styles/style_files.h"
#include "app/styles/style_item.h"
#include "scene/controls/list_box.h"
#include "scene/objects/image.h"

namespace {

namespace fs = std::filesystem;

// Runs the built pictoforge program as a child process next to the studio fixture. XDG_DATA_HOME
// points into the scratch folder, so the program's user styles sit under data/pictoforge/styles
// there, which is the path UserStyles gives.
class StyledConvert : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    // The program's user styles are the test's own.
    setenv("XDG_DATA_HOME", Scratch.File("data").c_str(), 1);
  }
  void TearDown() override {
    // Cleared before the base TearDown so that later tests in the same process do not find this
    // test's data folder.
    unsetenv("XDG_DATA_HOME");
    StudioTest::TearDown();
  }
  static icontest::TToolResult Pictoforge(std::vector<std::string> Arguments) {
    // PF_BINARY_DIR must be a string literal here, because it is joined to "/pictoforge" by
    // literal concatenation.
    Arguments.insert(Arguments.begin(), PF_BINARY_DIR "/pictoforge");
    return icontest::RunTool(Arguments);
  }
  std::string UserStyles() const { return Scratch.File("data/pictoforge/styles"); }
};

TEST_F(StyledConvert, TheIconEqualsTheWindowsPreviewOfTheSameCrop) {
  // A square picture at 256 pixels: the window's first crop and the command's centred square
  // are both the whole picture.
  const std::string picture = WritePicture("square.png", 256, 256);
  // The command uses the first style that FindStyleFiles returns; the assertion below requires the
  // window to select the same gallery item at index 0.
  const std::vector<TStyleFile> styles = FindStyleFiles(Folders()).Found;
  ASSERT_FALSE(styles.empty());
  const std::string output = Scratch.File("styled.png");
  const icontest::TToolResult run =
      Pictoforge({"convert", picture, "-o", output, "--style", styles[0].Name()});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;

  TfrmMain& form = OpenStudio(picture);
  ASSERT_EQ(static_cast<TlxListBoxItem*>(form.SelectedStyle()),
            Widget<TlxHorzListBox>(form, "listStyle").ItemByIndex(0));
  TlxBitmap written(0, 0);
  ASSERT_TRUE(written.LoadFromFile(output));
  // Both sides are compared as straight RGBA, and each channel may differ by at most 1.
  EXPECT_LE(icontest::MaxDifference(icontest::StraightRgba(written),
                                    icontest::StraightRgba(*form.SizeImage(256)->Bitmap())),
            1);
}

TEST_F(StyledConvert, StylesAreListedInGalleryOrderWithTheUsersOwnLast) {
  // custom_2 is a real package copied from screen.wisp. custom_1 only starts with the same four
  // letters as the damaged package below, yet it must still be listed, marked damaged, between the
  // shipped circle and custom_2.
  fs::create_directories(UserStyles());
  fs::copy_file(Folders().Shipped / "screen.wisp", UserStyles() + "/custom_2.wisp");
  icontest::WriteFile(UserStyles() + "/custom_1.wisp", "WISP but not really");
  const icontest::TToolResult run = Pictoforge({"styles"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string& out = run.Output;
  const size_t circle = out.find("circle "), custom1 = out.find("custom_1 "),
               custom2 = out.find("custom_2 ");
  ASSERT_NE(circle, std::string::npos) << out;
  ASSERT_NE(custom2, std::string::npos) << out;
  EXPECT_LT(circle, custom1);
  EXPECT_LT(custom1, custom2);
  // Takes custom_2's line up to its newline; that line must say it is a user style and name the
  // perspective distortion.
  const std::string line2 = out.substr(custom2, out.find('\n', custom2) - custom2);
  EXPECT_NE(line2.find("user"), std::string::npos) << line2;
  EXPECT_NE(line2.find("perspective"), std::string::npos) << line2;
  const std::string line1 = out.substr(custom1, out.find('\n', custom1) - custom1);
  EXPECT_NE(line1.find("damaged"), std::string::npos) << line1;

  // A user style is named like a shipped one, and a package file by its path.
  const std::string picture = WritePicture("photo.png", 300, 200);
  // The bare name and the full path to the package must both find the same user style.
  for (const std::string& style : {std::string("custom_2"), UserStyles() + "/custom_2.wisp"}) {
    const icontest::TToolResult converted =
        Pictoforge({"convert", picture, "-o", Scratch.File("photo.ico"), "--style", style});
    EXPECT_EQ(converted.ExitCode, 0) << style << ": " << converted.Errors;
  }
}

TEST_F(StyledConvert, AnUnknownOrDamagedStyleIsOneLineAndWritesNothing) {
  const std::string picture = WritePicture("photo.png", 300, 200);
  const std::string damaged = Scratch.File("damaged.wisp");
  icontest::WriteFile(damaged, "WISP");
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Says;
  };
  const std::string output = Scratch.File("out.ico");
  // Each case must fail with exactly one line of errors that contains the text it names, and must
  // leave neither output file behind. The last case names a real style but asks for the hicolor
  // format, and its message must contain 256.
  const TCase cases[] = {
      {{"convert", picture, "-o", output, "--style", "no-such-style"}, "no-such-style"},
      {{"convert", picture, "-o", output, "--style", damaged}, "damaged"},
      {{"convert", picture, "-o", output, "--style", Scratch.File("missing.wisp")}, "missing.wisp"},
      {{"convert", picture, "--output-dir", Scratch.File("many"), "--style", "no-such-style"},
       "no-such-style"},
      {{"convert", picture, "--output-dir", Scratch.File("many"), "--format", "hicolor", "--style",
        "circle"},
       "256"},
  };
  for (const TCase& c : cases) {
    const icontest::TToolResult run = Pictoforge(c.Arguments);
    // The last argument is the style name in every case, so the trace tells the cases apart.
    SCOPED_TRACE(c.Arguments.back());
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(Scratch.File("many/photo.ico")));
  }
}

TEST_F(StyledConvert, EveryReadableUserPackageIsListedAndEachSkippedOneSaysWhy) {
  fs::create_directories(UserStyles());
  // A 23-digit number is too long for a 64-bit integer, yet it must still sort by value after 2, 3
  // and 011, and before mine, which has no number.
  const std::string longNumber = "custom_12345678901234567890123.wisp";
  for (const std::string name :
       {"custom_011.wisp", "mine.wisp", "custom_3.wisp", longNumber.c_str()})
    fs::copy_file(Folders().Shipped / "screen.wisp", UserStyles() + "/" + name);
  icontest::WriteFile(UserStyles() + "/custom_2.wisp", "not a package");
  // A folder with the package extension must be skipped and reported, not read.
  fs::create_directory(UserStyles() + "/folder.wisp");

  const icontest::TToolResult run = Pictoforge({"styles"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  // By number however long, then by name; the damaged one is listed as such.
  size_t at = run.Output.find("circle ");
  for (const char* name : {"custom_2 ", "custom_3 ", "custom_011 ", "custom_1234567890", "mine "}) {
    const size_t next = run.Output.find(name);
    ASSERT_NE(next, std::string::npos) << name << " in\n" << run.Output;
    EXPECT_GT(next, at) << name;
    at = next;
  }
  EXPECT_NE(run.Output.find("damaged"), std::string::npos) << run.Output;
  // The errors must match exactly: one line for each skipped file, folder.wisp first and then
  // custom_2.wisp, and none for the packages that were listed.
  EXPECT_EQ(run.Errors, "pictoforge: style " + UserStyles() +
                            "/folder.wisp skipped: not a regular file\n"
                            "pictoforge: style " +
                            UserStyles() + "/custom_2.wisp skipped: not a style package\n");

  // The style is named with its leading zero, custom_011, exactly as it appears in the list.
  const icontest::TToolResult converted =
      Pictoforge({"convert", WritePicture("photo.png", 300, 200), "-o", Scratch.File("photo.ico"),
                  "--style", "custom_011"});
  EXPECT_EQ(converted.ExitCode, 0) << converted.Errors;
}

}  // namespace
