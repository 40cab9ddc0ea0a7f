// folder-icon for Linux file managers, run as the program: the hidden picture, .directory,
// the GIO metadata, and the choice of systems.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TScratchFolder;
using icontest::TToolResult;
using icontest::WriteFile;

// Makes a Holiday folder inside the scratch folder as each test's target.
class LinuxFolderIcon : public BatchCommand {
 protected:
  void SetUp() override {
    // The base SetUp runs before anything here.
    BatchCommand::SetUp();
    Target = Folder.File("Holiday");
    // An ASSERT here stops the test when the target cannot be created.
    ASSERT_TRUE(std::filesystem::create_directory(Target));
  }
  // The program run where no session bus can be found.
  TToolResult RunWithoutBus(const std::vector<std::string>& Arguments) {
    // env unsets the bus address and DISPLAY and points XDG_RUNTIME_DIR at a fresh scratch folder,
    // so the program is run where no session bus can be found.
    std::vector<std::string> command{"env",     "-u",      "DBUS_SESSION_BUS_ADDRESS",
                                     "-u",      "DISPLAY", "XDG_RUNTIME_DIR=" + NoRuntime.Path(),
                                     Pictoforge};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    return RunTool(command);
  }
  // The names are sorted because directory_iterator returns entries in no particular order.
  std::vector<std::string> TargetEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Target))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TScratchFolder NoRuntime;
  std::string Target;
};

TEST_F(LinuxFolderIcon, WritesAHiddenPictureAndDirectoryAndSaysOnceThatThereIsNoBus) {
  TScratchFolder second;
  // Two target folders in one run.
  const TToolResult result =
      RunWithoutBus({"folder-icon", Picture, Target, second.Path(), "--linux-only"});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  // The missing bus is reported once for the whole run, not once per folder.
  EXPECT_EQ(result.Errors,
            "pictoforge: no session bus, so GNOME Files, Nemo and Caja are not told about the "
            "icon\n");
  EXPECT_EQ(TargetEntries(), (std::vector<std::string>{".directory", ".folder-icon.png"}));
  EXPECT_EQ(ReadFile(Target + "/.directory"), "[Desktop Entry]\nIcon=./.folder-icon.png\n");
  EXPECT_EQ(Identify(Target + "/.folder-icon.png"), "PNG 256x256;");
  // The second folder gets the same two files as the first.
  EXPECT_EQ(second.Entries(), (std::vector<std::string>{".directory", ".folder-icon.png"}));
}

TEST_F(LinuxFolderIcon, KeepsTheEntriesOfAnExistingDirectoryFile) {
  // The existing file has another group, a blank line, a UTF-8 comment and an icon key with spaces
  // and lower case. Only that key's line changes; it is rewritten as Icon=.
  WriteFile(Target + "/.directory",
            "[Dolphin]\nViewMode=1\n\n[Desktop Entry]\nComment=Sommer \xC3\xA9t\xC3\xA9\n"
            " icon = folder-blue\n");
  ASSERT_EQ(RunWithoutBus({"folder-icon", Picture, Target, "--linux-only"}).ExitCode, 0);
  EXPECT_EQ(ReadFile(Target + "/.directory"),
            "[Dolphin]\nViewMode=1\n\n[Desktop Entry]\nComment=Sommer \xC3\xA9t\xC3\xA9\n"
            "Icon=./.folder-icon.png\n");
}

TEST_F(LinuxFolderIcon, ReplacesLinksInsteadOfWritingThroughThem) {
  const std::string outside = Folder.File("private.txt");
  WriteFile(outside, "mine");
  // Both names link to the same file outside the target.
  for (const char* name : {".directory", ".folder-icon.png"})
    ASSERT_EQ(symlink(outside.c_str(), (Target + "/" + name).c_str()), 0);
  const TToolResult result = RunWithoutBus({"folder-icon", Picture, Target, "--linux-only"});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_NE(result.Errors.find("pictoforge: '" + Target +
                               "/.directory' is a symbolic link: its entries were not read, and "
                               "a new file takes its place\n"),
            std::string::npos)
      << result.Errors;
  // Only the .directory link produces a message, so replacing the picture link adds no line.
  EXPECT_EQ(CountOf(result.Errors, "\n"), 2) << "the link and the missing bus";
  EXPECT_EQ(ReadFile(outside), "mine");
  for (const char* name : {".directory", ".folder-icon.png"})
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(Target + "/" + name)))
        << name;
}

TEST_F(LinuxFolderIcon, EachSystemCanBeChosenAlone) {
  struct TCase {
    const char* Option;
    std::vector<std::string> Entries;
  };
  const TCase cases[] = {
      {"--windows-only", {"desktop.ini", "folder.ico"}},
      {"--linux-only", {".directory", ".folder-icon.png"}},
      {nullptr, {".directory", ".folder-icon.png", "desktop.ini", "folder.ico"}},
  };
  for (const TCase& c : cases) {
    // The target is emptied before each case so its entries show that case alone.
    std::filesystem::remove_all(Target);
    std::filesystem::create_directory(Target);
    std::vector<std::string> args{"folder-icon", Picture, Target};
    if (c.Option) args.push_back(c.Option);
    const TToolResult result = RunWithoutBus(args);
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(TargetEntries(), c.Entries) << (c.Option ? c.Option : "both");
  }
  const TToolResult both =
      RunWithoutBus({"folder-icon", Picture, Target, "--windows-only", "--linux-only"});
  EXPECT_EQ(both.ExitCode, 1);
  EXPECT_NE(both.Errors.find("exclude each other"), std::string::npos);
}

// The Linux form fails (a folder where .directory goes) after the Windows form is written:
// neither replaces anything, and no temporary file is left.
TEST_F(LinuxFolderIcon, BothFormsChangeTogetherOrNotAtAll) {
  WriteFile(Target + "/folder.ico", "old icon");
  WriteFile(Target + "/.folder-icon.png", "old picture");
  // A directory where .directory goes makes the Linux form fail.
  ASSERT_TRUE(std::filesystem::create_directory(Target + "/.directory"));
  const TToolResult result = RunWithoutBus({"folder-icon", Picture, Target});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Errors.find(".directory\". Is a directory"), std::string::npos) << result.Errors;
  EXPECT_EQ(ReadFile(Target + "/folder.ico"), "old icon");
  EXPECT_EQ(ReadFile(Target + "/.folder-icon.png"), "old picture");
  // No desktop.ini was written and no temporary name remains.
  EXPECT_EQ(TargetEntries(),
            (std::vector<std::string>{".directory", ".folder-icon.png", "folder.ico"}));
}

// On a session bus of its own: with the metadata service (gvfs) the folder's custom-icon is
// the picture; without it the program says so in one line and writes the files.
TEST_F(LinuxFolderIcon, SetsTheMetadataWhereTheServiceRuns) {
  SKIP_WITHOUT_TOOL("dbus-run-session");
  SKIP_WITHOUT_TOOL("gio");
  // sh -c assigns the words after the script to $0, $1 and $2, so the paths are passed as
  // arguments instead of being pasted into the script. The && runs gio only when folder-icon
  // succeeds.
  const TToolResult result =
      RunTool({"dbus-run-session", "--", "sh", "-c",
               "\"$0\" folder-icon \"$1\" \"$2\" --linux-only && gio info -a metadata::custom-icon "
               "\"$2\"",
               Pictoforge, Picture, Target});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(TargetEntries(), (std::vector<std::string>{".directory", ".folder-icon.png"}));
  const std::string notice = "the file manager metadata could not be set";
  // Without the metadata service there is exactly one line from the program, and no custom-icon is
  // reported.
  if (result.Errors.find(notice) != std::string::npos) {
    // The bus itself may add remarks of its own; ours is one line.
    EXPECT_EQ(CountOf(result.Errors, "pictoforge: "), 1) << result.Errors;
    EXPECT_EQ(result.Output.find("metadata::custom-icon: file://"), std::string::npos);
    return;
  }
  // With the service running, custom-icon points at the hidden picture as a file URL.
  EXPECT_NE(result.Output.find("metadata::custom-icon: file://" + Target + "/.folder-icon.png"),
            std::string::npos)
      << result.Output << result.Errors;
}

}  // namespace
