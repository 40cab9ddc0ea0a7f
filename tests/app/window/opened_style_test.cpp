// The studio opened with a style package, as a file manager opens one: the style is offered
// to the user's styles and chosen, on the shipped start picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "../iconfiles/icon_file_support.h"
#include "../studio_fixture.h"
#include "app/styles/style_files.h"
#include "app/styles/style_item.h"
#include "app/styles/style_package.h"
#include "runtime/stream.h"
#include "scene/controls/list_box.h"

namespace {

namespace fs = std::filesystem;
using icontest::ReadFile;

class OpenedStyle : public StudioTest {
 protected:
  // A style of the user's choosing that the gallery does not have: a shipped one turned.
  std::string WriteNewStyle(const std::string& Name) {
    // Reads the shipped screen package and sets a dkRotateShift distortion turned by 30, so the
    // written content no longer matches the shipped file; a matching content would be chosen
    // without any question, as AStyleTheGalleryHasIsChosenWithoutAQuestion shows.
    auto in = TFileStream::OpenRegularFile((Folders().Shipped / "screen.wisp").string());
    TStylePackage package = ReadStylePackage(*in);
    package.Distortion.Kind = dkRotateShift;
    package.Distortion.Rotation = 30;
    TMemoryStream out;
    WriteStylePackage(out, package);
    // The file goes into the scratch folder under Name, and the question later names the style by
    // this file name without its extension: "Neon Glow.wisp" is offered as "Neon Glow".
    const std::string file = Scratch.File(Name);
    icontest::WriteFile(file, out.Bytes());
    return file;
  }
  TlxHorzListBox& Gallery(TfrmMain& Form) { return Widget<TlxHorzListBox>(Form, "listStyle"); }
  // Counts only the entries FindStyleFiles does not mark as user styles, so each test can compare
  // the gallery with the shipped count, plus one when a style was added.
  int ShippedCount() const {
    const std::vector<TStyleFile> files = FindStyleFiles(Folders()).Found;
    return int(
        std::count_if(files.begin(), files.end(), [](const TStyleFile& F) { return !F.User; }));
  }
  // A user folder that was never created counts as empty; the error_code overload of is_empty
  // reports a failure through error instead of throwing.
  bool UserFolderEmpty() const {
    std::error_code error;
    return !fs::exists(Folders().User) || fs::is_empty(Folders().User, error);
  }
};

TEST_F(OpenedStyle, IsOfferedAddedAndChosen) {
  const std::string file = WriteNewStyle("Neon Glow.wisp");
  // The answer is queued before the studio starts because the question is asked while the opened
  // file is handled during start-up.
  Backend->ExpectMessageBox(mrYes);
  TfrmMain& form = OpenStudio(file);

  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Backend->Messages()[0].Text, "Add the style \u201CNeon Glow\u201D to your styles?");
  EXPECT_EQ(Backend->Messages()[0].Type, mtConfirmation);
  // Accepting copies the package byte for byte into the user folder under its own file name.
  const fs::path added = Folders().User / "Neon Glow.wisp";
  EXPECT_EQ(ReadFile(added.string()), ReadFile(file));
  ASSERT_EQ(Gallery(form).Count(), ShippedCount() + 1);
  TlxStyleItem* chosen = form.SelectedStyle();
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->IsUserStyle());
  EXPECT_EQ(chosen->FileName(), added.string());
  // The window works on the shipped start picture, not on the package.
  EXPECT_EQ(fs::path(form.SourcePath()), Folders().Shipped / "default.jpg");
  EXPECT_TRUE(Widget<TlxVisualObject>(form, "ProcessLayout").Enabled());

  // The next start finds it among the user's styles.
  FreeApplication();
  // A plain start without a file; the message count staying at 1 shows that no second question is
  // asked for a style that is already in the user folder.
  TfrmMain& again = OpenStudio();
  EXPECT_EQ(Gallery(again).Count(), ShippedCount() + 1);
  EXPECT_EQ(Backend->Messages().size(), 1u);
}

// Answering No leaves the gallery at the shipped styles with its first item chosen and writes
// nothing to the user folder.
TEST_F(OpenedStyle, DecliningAddsNothing) {
  Backend->ExpectMessageBox(mrNo);
  TfrmMain& form = OpenStudio(WriteNewStyle("neon.wisp"));
  EXPECT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Gallery(form).Count(), ShippedCount());
  EXPECT_EQ(Gallery(form).ItemIndex(), 0);
  EXPECT_TRUE(UserFolderEmpty());
}

TEST_F(OpenedStyle, AStyleTheGalleryHasIsChosenWithoutAQuestion) {
  // A shipped style under another name, without its extension: known by its content.
  const std::string copy = Scratch.File("my hexagon");
  // The copy has no .wisp extension and a different name, so only its content can tie it to the
  // shipped hexagon style.
  fs::copy_file(Folders().Shipped / "hexagon.wisp", copy);
  const std::vector<TStyleFile> files = FindStyleFiles(Folders()).Found;
  const auto hexagon = std::find_if(files.begin(), files.end(),
                                    [](const TStyleFile& F) { return F.Name() == "hexagon"; });
  ASSERT_NE(hexagon, files.end());

  TfrmMain& form = OpenStudio(copy);
  EXPECT_TRUE(Backend->Messages().empty());
  // The gallery index is expected to equal the position in FindStyleFiles' order, which holds here
  // because no user styles exist.
  EXPECT_EQ(Gallery(form).ItemIndex(), int(hexagon - files.begin()));
  EXPECT_EQ(Gallery(form).Count(), ShippedCount());
  EXPECT_TRUE(UserFolderEmpty());
}

TEST_F(OpenedStyle, ADamagedOneIsReportedAndTheWindowOpensAsUsual) {
  const std::string good = ReadFile((Folders().Shipped / "screen.wisp").string());
  const std::string file = Scratch.File("broken.wisp");
  // Only the first half of a valid package is written, so reading it has to fail.
  icontest::WriteFile(file, good.substr(0, good.size() / 2));
  // The error box is answered with OK, after which start-up continues on the shipped default
  // picture with nothing added.
  Backend->ExpectMessageBox(mrOk);
  TfrmMain& form = OpenStudio(file);
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Backend->Messages()[0].Type, mtError);
  EXPECT_NE(Backend->Messages()[0].Text.find("The style \u201Cbroken\u201D cannot be used"),
            std::string::npos)
      << Backend->Messages()[0].Text;
  EXPECT_EQ(fs::path(form.SourcePath()), Folders().Shipped / "default.jpg");
  EXPECT_EQ(Gallery(form).Count(), ShippedCount());
  EXPECT_TRUE(UserFolderEmpty());
}

}  // namespace
