/*
 * Tests AssignFolderIcon in its Windows form. It writes folder.ico and a UTF-16 LE desktop.ini
 * whose IconResource names folder.ico, and leaves both read-only. The tests cover keeping entries
 * from UTF-16, single-byte and UTF-8 files, replacing symbolic links instead of writing through
 * them, and leaving both files untouched when desktop.ini cannot be replaced or read. They also
 * check that paths that are not folders are ignored. The fixture makes one pattern bitmap per
 * IconSizes entry and points Icons at them, so Icons must not outlive the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/folders/folder_icon.h"
#include "app/iconfiles/icon_file_support.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/unicode.h"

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
  // The expected entry names folder.ico relative to the folder.
  static std::string IconLine() { return "IconResource=folder.ico,0"; }
  static bool IsReadOnly(const std::string& File) {
    struct stat info;
    // A file counts as read-only when no write bit is set for anyone. A failed stat counts as not
    // read-only.
    return stat(File.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
  }

  TScratchFolder Folder;
  std::array<std::unique_ptr<TlxBitmap>, 6> Bitmaps;
  TIconSet Icons;
};

// UTF-8 lines as the UTF-16 LE bytes of a desktop.ini, with byte order mark.
std::string Utf16Ini(const std::vector<std::string>& Lines) {
  std::string bytes = "\xFF\xFE";
  for (const std::string& line : Lines)
    for (const char16_t unit : Utf8ToUtf16(line + "\r\n"))
      bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

TEST_F(FolderIcon, WritesTheIconAndATwoLineDesktopIniBothReadOnly) {
  AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
  const std::string ico = ReadFile(Folder.File("folder.ico"));
  EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\6\0", 6));
  EXPECT_TRUE(IsReadOnly(Folder.File("folder.ico")));
  EXPECT_TRUE(IsReadOnly(Folder.File("desktop.ini")));
}

TEST_F(FolderIcon, RunningTwiceOverReadOnlyFilesSucceeds) {
  AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  Bitmaps[5]->Clear(0xFF102030);
  AssignFolderIcon(Folder.Path() + "/", Icons, fiWindows);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
}

TEST_F(FolderIcon, KeepsOtherEntriesOfAUtf16DesktopIni) {
  WriteFile(Folder.File("desktop.ini"),
            Utf16Ini({"[.ShellClassInfo]", "InfoTip=Holiday", "iconresource=old.ico,3",
                      "[ViewState]", "Mode=4"}));
  AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", "InfoTip=Holiday", IconLine(), "[ViewState]",
                             "Mode=4"}));

  // The previous run left desktop.ini read-only, so owner write is added back before the test
  // overwrites it.
  std::filesystem::permissions(Folder.File("desktop.ini"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  WriteFile(Folder.File("desktop.ini"), Utf16Ini({"[ViewState]", "Mode=4"}));
  AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  // Windows reads the icon from [.ShellClassInfo] only.
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine(), "[ViewState]", "Mode=4"}));
}

TEST_F(FolderIcon, KeepsTheEntriesOfAnAnsiOrUtf8DesktopIniAndWritesUtf16) {
  const std::vector<std::string> sections = {"[.ShellClassInfo]", "InfoTip=Caf\u00E9",
                                             "LocalizedResourceName=Ferien", "[ViewState]",
                                             "Mode=4"};
  // One old file uses CRLF with a single-byte é, the other LF with UTF-8. Both must come out as
  // the same UTF-16 file, with the icon entry after the section's last entry.
  for (const std::string& old :
       {std::string("[.ShellClassInfo]\r\nInfoTip=Caf\xE9\r\nLocalizedResourceName=Ferien\r\n"
                    "[ViewState]\r\nMode=4\r\n"),
        std::string("[.ShellClassInfo]\nInfoTip=Caf\xC3\xA9\nLocalizedResourceName=Ferien\n"
                    "[ViewState]\nMode=4\n")}) {
    // A fresh folder per old file keeps the previous iteration's read-only desktop.ini out of the
    // way.
    TScratchFolder folder;
    WriteFile(folder.File("desktop.ini"), old);
    AssignFolderIcon(folder.Path(), Icons, fiWindows);
    EXPECT_EQ(
        ReadFile(folder.File("desktop.ini")),
        Utf16Ini({sections[0], sections[1], sections[2], IconLine(), sections[3], sections[4]}));
  }
}

// Links in the folder may point anywhere, such as a file in the home folder: that file is
// neither read into the folder nor written, nor made read-only. The folder gets its own files.
TEST_F(FolderIcon, ReplacesSymbolicLinksInsteadOfWritingThroughThem) {
  TScratchFolder elsewhere;
  const std::string secret = elsewhere.File("notes.txt");
  const std::string keepsake = elsewhere.File("photo.ico");
  WriteFile(secret, "[.ShellClassInfo]\r\nPassword=hunter2\r\n");
  WriteFile(keepsake, "not an icon of ours");
  // Both names in the target folder are links to files outside it.
  ASSERT_EQ(symlink(secret.c_str(), Folder.File("desktop.ini").c_str()), 0);
  ASSERT_EQ(symlink(keepsake.c_str(), Folder.File("folder.ico").c_str()), 0);
  // The returned notes list, in Unread, the files whose entries were not taken over.
  const TFolderIconNotes notes = AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  // The user hears that the entries of the linked file were not taken over.
  EXPECT_EQ(notes.Unread, std::vector<std::string>{"'" + Folder.File("desktop.ini") +
                                                   "' is a symbolic link: its entries were not "
                                                   "read, and a new file takes its place"});
  EXPECT_EQ(ReadFile(secret), "[.ShellClassInfo]\r\nPassword=hunter2\r\n");
  EXPECT_EQ(ReadFile(keepsake), "not an icon of ours");
  // Neither link target lost its write permission.
  EXPECT_FALSE(IsReadOnly(secret));
  EXPECT_FALSE(IsReadOnly(keepsake));
  for (const char* name : {"desktop.ini", "folder.ico"}) {
    // symlink_status does not follow links, so this checks that the entry itself is now a regular
    // file.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(Folder.File(name))))
        << name;
    EXPECT_TRUE(IsReadOnly(Folder.File(name))) << name;
  }
  EXPECT_EQ(Ini(), Utf16Ini({"[.ShellClassInfo]", IconLine()}));
}

// A desktop.ini that cannot be replaced (a folder of that name) or read (no permission) stops
// the operation before either file changes.
TEST_F(FolderIcon, KeepsTheOldFilesWhenDesktopIniCannotBeWritten) {
  WriteFile(Folder.File("folder.ico"), "old icon");
  // A directory named desktop.ini cannot be replaced by a file.
  ASSERT_EQ(mkdir(Folder.File("desktop.ini").c_str(), 0700), 0);
  // The failure shows up as EFCreateError.
  EXPECT_THROW(AssignFolderIcon(Folder.Path(), Icons, fiWindows), EFCreateError);
  EXPECT_EQ(ReadFile(Folder.File("folder.ico")), "old icon");
  // No temporary file is left next to the two names.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"desktop.ini", "folder.ico"}));

  TScratchFolder unreadable;
  WriteFile(unreadable.File("folder.ico"), "old icon");
  WriteFile(unreadable.File("desktop.ini"), Utf16Ini({"[.ShellClassInfo]", "InfoTip=mine"}));
  // Mode 0 removes every permission, so the file cannot be read.
  chmod(unreadable.File("desktop.ini").c_str(), 0);
  // The folder itself stays fully open, so only the file's permissions block the operation.
  chmod(unreadable.Path().c_str(), 0777);
  // The call runs through RunInChild, and its result comes back as a number whose meanings the
  // failure message lists.
  const int outcome = icontest::RunInChild(
      [&] {
        return icontest::OutcomeOf<EReadError>(
            [&] { AssignFolderIcon(unreadable.Path(), Icons, fiWindows); });
      },
      true);
  // Read permission is restored before the checks below read the file.
  chmod(unreadable.File("desktop.ini").c_str(), 0600);
  EXPECT_EQ(outcome, 1) << "0: assigned, 1: EReadError, 2: another error, 100: setuid failed";
  EXPECT_EQ(ReadFile(unreadable.File("folder.ico")), "old icon");
  EXPECT_EQ(ReadFile(unreadable.File("desktop.ini")),
            Utf16Ini({"[.ShellClassInfo]", "InfoTip=mine"}));
  EXPECT_EQ(unreadable.Entries(), (std::vector<std::string>{"desktop.ini", "folder.ico"}));
}

TEST_F(FolderIcon, WritesAnIconFileItsReadersAccept) {
  AssignFolderIcon(Folder.Path(), Icons, fiWindows);
  // The icon is written first, and only the external check is skipped when the listing tool is
  // missing.
  if (!icontest::HaveTool("icotool")) GTEST_SKIP() << "icotool is not installed; skipping";
  const icontest::TToolResult list =
      icontest::RunTool({"icotool", "-l", Folder.File("folder.ico")});
  EXPECT_EQ(list.ExitCode, 0) << list.Errors;
  // Six lines of output are expected, matching the six bitmaps.
  EXPECT_EQ(std::count(list.Output.begin(), list.Output.end(), '\n'), 6) << list.Output;
}

TEST_F(FolderIcon, IgnoresMissingFoldersPlainFilesAndEmptyPaths) {
  WriteFile(Folder.File("picture.png"), "x");
  AssignFolderIcon(Folder.File("picture.png"), Icons, fiWindows);
  AssignFolderIcon(Folder.File("missing"), Icons, fiWindows);
  AssignFolderIcon("", Icons, fiWindows);
  // None of the three calls creates anything in the scratch folder.
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"picture.png"});
}

}  // namespace
