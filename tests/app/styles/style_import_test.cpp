// Style packages from elsewhere: told by their content, compared with the installed ones, and
// copied among the user's styles under a name of their own.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/iconfiles/icon_file_support.h"
#include "app/styles/style_import.h"
#include "app/styles/style_package.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

namespace {

namespace fs = std::filesystem;
using icontest::ReadFile;
using icontest::WriteFile;

const fs::path Shipped = fs::path(PF_BINARY_DIR) / "styles";

TStylePackage ReadPackage(const fs::path& File) {
  auto stream = TFileStream::OpenRegularFile(File.string());
  return ReadStylePackage(*stream);
}

class StyleImport : public ::testing::Test {
 protected:
  TStyleFolders Folders() const { return {Shipped, Folder.File("user/styles")}; }
  TScratchFolder Folder;
};

TEST_F(StyleImport, APackageIsToldByItsContentWhateverItsName) {
  fs::copy_file(Shipped / "circle.wisp", Folder.File("renamed.png"));
  fs::copy_file(Shipped / "default.jpg", Folder.File("picture.wisp"));
  WriteFile(Folder.File("short.wisp"), ReadFile((Shipped / "circle.wisp").string()).substr(0, 10));
  ASSERT_EQ(mkfifo(Folder.File("pipe.wisp").c_str(), 0600), 0);
  EXPECT_TRUE(IsStylePackageFile(Shipped / "circle.wisp"));
  EXPECT_TRUE(IsStylePackageFile(Folder.File("renamed.png")));
  EXPECT_FALSE(IsStylePackageFile(Folder.File("picture.wisp")));
  EXPECT_FALSE(IsStylePackageFile(Folder.File("short.wisp")));
  // A pipe without a writer is refused at once, not waited on.
  EXPECT_FALSE(IsStylePackageFile(Folder.File("pipe.wisp")));
  EXPECT_FALSE(IsStylePackageFile(Folder.File("missing.wisp")));
  EXPECT_FALSE(IsStylePackageFile(Folder.Path()));
}

TEST_F(StyleImport, TheSameStyleHasTheSameLayersAndDistortion) {
  const TStylePackage circle = ReadPackage(Shipped / "circle.wisp");
  EXPECT_TRUE(SameStyle(circle, ReadPackage(Shipped / "circle.wisp")));
  EXPECT_FALSE(SameStyle(circle, ReadPackage(Shipped / "hexagon.wisp")));

  TStylePackage turned = ReadPackage(Shipped / "circle.wisp");
  turned.Distortion.Rotation += 1;
  EXPECT_FALSE(SameStyle(circle, turned));
  TStylePackage touched = ReadPackage(Shipped / "circle.wisp");
  ASSERT_TRUE(touched.Layers[slMask]);
  touched.Layers[slMask]->Bits()[128 * 256 + 128] ^= 1;
  EXPECT_FALSE(SameStyle(circle, touched));
  TStylePackage without = ReadPackage(Shipped / "circle.wisp");
  without.Layers[slFront].reset();
  EXPECT_FALSE(SameStyle(circle, without));
}

TEST_F(StyleImport, TheCopyKeepsItsNameUnlessAnInstalledStyleHasIt) {
  const std::string bytes = ReadFile((Shipped / "screen.wisp").string());
  WriteFile(Folder.File("Neon Glow.wisp"), bytes);
  WriteFile(Folder.File("circle.wisp"), bytes);
  WriteFile(Folder.File(".wisp"), bytes);
  const TStyleFolders folders = Folders();

  // The user's folder does not exist yet: it is made.
  const fs::path first = AddToUserStyles(Folder.File("Neon Glow.wisp"), folders);
  EXPECT_EQ(first, folders.User / "Neon Glow.wisp");
  EXPECT_EQ(ReadFile(first.string()), bytes);
  EXPECT_EQ(AddToUserStyles(Folder.File("Neon Glow.wisp"), folders),
            folders.User / "Neon Glow-2.wisp");
  // A shipped style's name would shadow it on the command line.
  EXPECT_EQ(AddToUserStyles(Folder.File("circle.wisp"), folders), folders.User / "circle-2.wisp");
  // A name that would hide the file.
  EXPECT_EQ(StyleNameOf(Folder.File(".wisp")), "style");
  EXPECT_EQ(AddToUserStyles(Folder.File(".wisp"), folders), folders.User / "style.wisp");
  // A file in the way that is no style still takes the name.
  WriteFile((folders.User / "notes.wisp").string(), "mine");
  WriteFile(Folder.File("notes.wisp"), bytes);
  EXPECT_EQ(AddToUserStyles(Folder.File("notes.wisp"), folders), folders.User / "notes-2.wisp");
  EXPECT_EQ(ReadFile((folders.User / "notes.wisp").string()), "mine");
}

TEST_F(StyleImport, ADamagedPackageIsNotCopied) {
  const std::string bytes = ReadFile((Shipped / "screen.wisp").string());
  WriteFile(Folder.File("cut.wisp"), bytes.substr(0, bytes.size() - 100));
  EXPECT_THROW(AddToUserStyles(Folder.File("cut.wisp"), Folders()), EStylePackageError);
  EXPECT_THROW(AddToUserStyles(Folder.File("missing.wisp"), Folders()), EFOpenError);
  std::error_code error;
  EXPECT_TRUE(fs::is_empty(Folders().User, error) || !fs::exists(Folders().User));
}

}  // namespace
