/*
 * Tests the two-argument AssignFolderIcon. It writes folder.ico and a UTF-16 LE desktop.ini with a
 * byte order mark, leaves both read-only, keeps the other entries of an existing file and does
 * nothing for paths that are not folders. The fixture builds one pattern bitmap per IconSizes
 * entry and points Icons at them. The bitmaps own the pixels, so Icons is only valid while the
 * fixture lives.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "app/folder_icon.h"
#include "app/iconfiles/icon_file_support.h"
#include "runtime/stream.h"

namespace {

using icontest::ReadFile;
using icontest::TScratchFolder;
using icontest::WriteFile;

class FolderIcon : public ::testing::Test {
 protected:
  FolderIcon() {
    for (size_t i = 0; i < IconSizes.size(); ++i) {
      Bitmaps[i] = icontest::PatternBitmap(IconSizes[i], static_cast<int>(i));
      Icons[i] = Bitmaps[i].get();
    }
  }
  std::string Ini() const { return ReadFile(Folder.File("desktop.ini")); }
  // Here the expected entry holds the folder's full path to folder.ico.
  std::string IconLine() const { return "IconResource=" + Folder.Path() + "/folder.ico,0"; }
  static bool IsReadOnly(const std::string& File) {
    struct stat info;
    // A file counts as read-only when no write bit for owner, group or others is set. A failed
    // stat counts as not read-only.
    return stat(File.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
  }

  TScratchFolder Folder;
  std::array<std::unique_ptr<TlxBitmap>, 6> Bitmaps;
  TIconSet Icons;
};

// "a=b" lines as the UTF-16 LE bytes of a desktop.ini, with byte order mark.
std::string Utf16Ini(const std::vector<std::string>& Lines) {
  // Each char is followed by a zero byte, which is the right UTF-16 LE form only for ASCII, so
  // lines must be ASCII.
  std::string bytes = "\xFF\xFE";
  for (const std::string& line : Lines)
    for (char c : line + "\r\n")
      bytes += std::string{c, '\0'};
  return bytes;
}

TEST_F(FolderIcon, WritesTheIconAndATwoLineDesktopIniBothReadOnly) {
  AssignFolderIcon(Folder.Path(), Icons);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
  const std::string ico = ReadFile(Folder.File("folder.ico"));
  EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\6\0", 6));
  EXPECT_TRUE(IsReadOnly(Folder.File("folder.ico")));
  EXPECT_TRUE(IsReadOnly(Folder.File("desktop.ini")));
}

TEST_F(FolderIcon, RunningTwiceOverReadOnlyFilesSucceeds) {
  AssignFolderIcon(Folder.Path(), Icons);
  // Changing the pixels gives the second run something new to write over the read-only files. The
  // trailing slash checks that a separator at the end is accepted.
  Bitmaps[5]->Clear(0xFF102030);
  AssignFolderIcon(Folder.Path() + "/", Icons);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
}

TEST_F(FolderIcon, KeepsOtherEntriesOfAUtf16DesktopIni) {
  WriteFile(Folder.File("desktop.ini"),
            Utf16Ini({"[.ShellClassInfo]", "InfoTip=Holiday", "iconresource=old.ico,3",
                      "[ViewState]", "Mode=4"}));
  AssignFolderIcon(Folder.Path(), Icons);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", "InfoTip=Holiday", IconLine(), "[ViewState]",
                             "Mode=4"}));

  WriteFile(Folder.File("other.ini"), "");
  // The first run left desktop.ini read-only, so write permission is restored before the test
  // overwrites it.
  std::filesystem::permissions(Folder.File("desktop.ini"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  WriteFile(Folder.File("desktop.ini"), Utf16Ini({"[ViewState]", "Mode=4"}));
  AssignFolderIcon(Folder.Path(), Icons);
  EXPECT_EQ(Ini(), Utf16Ini({"[ViewState]", "Mode=4", IconLine()}));  // appended at the end
}

TEST_F(FolderIcon, ReplacesADesktopIniWithoutByteOrderMark) {
  WriteFile(Folder.File("desktop.ini"), "[.ShellClassInfo]\r\nInfoTip=ansi\r\n");
  AssignFolderIcon(Folder.Path(), Icons);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
}

TEST_F(FolderIcon, IgnoresMissingFoldersPlainFilesAndEmptyPaths) {
  WriteFile(Folder.File("picture.png"), "x");
  AssignFolderIcon(Folder.File("picture.png"), Icons);
  AssignFolderIcon(Folder.File("missing"), Icons);
  // A plain file, a missing path and the empty path each leave the scratch folder holding only
  // picture.png.
  AssignFolderIcon("", Icons);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"picture.png"});
}

}  // namespace
