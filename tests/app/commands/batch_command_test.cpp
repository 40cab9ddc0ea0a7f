#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

TEST_F(BatchCommand, ConvertsToEachFormatByExtensionOrByName) {
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.ico")}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("a.ico")),
            "ICO 32x32;ICO 48x48;ICO 64x64;ICO 128x128;PNG 256x256;ICO 16x16;");
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.png")}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("a.png")), "PNG 256x256;");
  ASSERT_EQ(Run({"convert", Picture, "--format", "icns", "-o", Folder.File("icon")}).ExitCode, 0);
  EXPECT_EQ(ReadFile(Folder.File("icon")).substr(0, 4), "icns");
}

TEST_F(BatchCommand, TakesTheCentredSquareOfThePicture) {
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.png")}).ExitCode, 0);
  // The square spans x 100..500: red on its left half, blue on its right.
  const std::string left =
      RunTool({"convert", Folder.File("a.png"), "-format", "%[pixel:p{32,128}]", "info:"}).Output;
  const std::string right =
      RunTool({"convert", Folder.File("a.png"), "-format", "%[pixel:p{224,128}]", "info:"}).Output;
  EXPECT_EQ(left, "srgba(255,0,0,1)");
  EXPECT_EQ(right, "srgba(0,0,255,1)");
}

TEST_F(BatchCommand, ReportsErrorsInOneLineAndLeavesExistingFilesAlone) {
  const std::string output = Folder.File("keep.ico");
  WriteFile(output, "previous icon");
  WriteFile(Folder.File("notes.txt"), "not a picture");
  ASSERT_EQ(RunTool({"convert", Picture, Folder.File("whole.jpg")}).ExitCode, 0);
  const std::string jpeg = ReadFile(Folder.File("whole.jpg"));
  WriteFile(Folder.File("cut.jpg"), jpeg.substr(0, jpeg.size() - 1));
  // A logical screen of 20000 x 20000 pixels in 13 bytes.
  WriteFile(Folder.File("vast.gif"), std::string("GIF89a\x20\x4E\x20\x4E\0\0\0", 13));
  ASSERT_EQ(mkdir(Folder.File("dir.png").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(Folder.File("fifo.png").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> Arguments;
    const char* Message;
  };
  const Case cases[] = {
      {{"convert", Folder.File("missing.png"), "-o", output}, "no such file"},
      {{"convert", Folder.File("dir.png"), "-o", output}, "dir.png': is a directory"},
      {{"convert", Folder.File("fifo.png"), "-o", output}, "fifo.png': not a regular file"},
      {{"convert", Folder.File("notes.txt"), "-o", output}, "notes.txt': unsupported format"},
      {{"convert", Folder.File("cut.jpg"), "-o", output}, "cut.jpg': damaged or truncated JPEG"},
      {{"convert", Folder.File("vast.gif"), "-o", output},
       "vast.gif': picture too large (20000 \u00D7 20000, limit 268435456 pixels)"},
      {{"convert", Picture, "-o", output, "--format", "gif"}, "unknown format"},
      {{"convert", Picture, "-o", Folder.File("keep.bmp")}, "unknown format"},
      {{"convert", Picture}, "needs INPUT and -o OUTPUT"},
      {{"convert", Picture, "-o", Folder.File("no/such/dir/a.ico")}, "Cannot create file"},
      {{"folder-icon", Picture, Folder.File("missing")}, "is not a folder"},
      {{"explode"}, "unknown command"},
  };
  for (const Case& c : cases) {
    const TToolResult result = Run(c.Arguments);
    EXPECT_NE(result.ExitCode, 0) << c.Message;
    EXPECT_NE(result.Errors.find(c.Message), std::string::npos) << result.Errors;
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
  }
  EXPECT_EQ(ReadFile(output), "previous icon");
  EXPECT_EQ(Folder.Entries(),
            (std::vector<std::string>{"cut.jpg", "dir.png", "fifo.png", "keep.ico", "notes.txt",
                                      "picture.png", "vast.gif", "whole.jpg"}));
}

TEST_F(BatchCommand, GivesAFolderItsIcon) {
  const TToolResult result = Run({"folder-icon", Picture, Folder.Path()});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(Identify(Folder.File("folder.ico")).substr(0, 9), "ICO 32x32");
  EXPECT_EQ(ReadFile(Folder.File("desktop.ini")).substr(0, 2), "\xFF\xFE");
}

TEST_F(BatchCommand, HelpDocumentsEveryCommandWithAnExampleAndVersionSaysWhichThisIs) {
  const TToolResult help = Run({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  for (const char* usage :
       {"pictoforge convert INPUT -o OUTPUT", "pictoforge convert INPUT... --output-dir DIR",
        "pictoforge check FILE... [--json]", "pictoforge folder-icon INPUT FOLDER...",
        "pictoforge --version"})
    EXPECT_NE(help.Output.find(usage), std::string::npos) << usage;
  for (const char* option : {"--format", "--mac", "--name", "--jobs", "--json", "--windows-only",
                             "--linux-only", "hicolor"})
    EXPECT_NE(help.Output.find(option), std::string::npos) << option;
  // An example for each command: an indented line that runs it.
  for (const char* example : {"        pictoforge convert ", "        pictoforge check ",
                              "        pictoforge folder-icon "})
    EXPECT_NE(help.Output.find(example), std::string::npos) << example;
  const TToolResult version = Run({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Output.substr(0, 11), "Pictoforge ");
}

}  // namespace
