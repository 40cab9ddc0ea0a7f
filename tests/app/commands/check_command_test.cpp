// pictoforge check, run as the program: our own icon files, other writers' files, damaged
// files, and the JSON report.

#include <gtest/gtest.h>

#include <filesystem>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

// Writes one icon of each kind the program makes (a Windows icon, a default Mac icon, a modern Mac
// icon and a folder's Windows icon) and checks all four in a single run, so exit status 0 means
// every one of them came out clean.
TEST_F(BatchCommand, EveryIconFileOurWritersProduceChecksClean) {
  const std::string ico = Folder.File("a.ico"), icns = Folder.File("a.icns");
  const std::string modern = Folder.File("m.icns"), folder = Folder.File("folder");
  ASSERT_EQ(Run({"convert", Picture, "-o", ico}).ExitCode, 0);
  ASSERT_EQ(Run({"convert", Picture, "-o", icns}).ExitCode, 0);
  ASSERT_EQ(Run({"convert", Picture, "-o", modern, "--mac", "modern"}).ExitCode, 0);
  // create_directory returns true only when it made the folder, so folder-icon always starts from
  // a new, empty folder.
  ASSERT_EQ(std::filesystem::create_directory(folder), true);
  // With --windows-only the folder icon is the folder.ico inside the folder, which is the file the
  // check below names.
  ASSERT_EQ(Run({"folder-icon", Picture, folder, "--windows-only"}).ExitCode, 0);
  const TToolResult check = Run({"check", ico, icns, modern, folder + "/folder.ico"});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_NE(check.Output.find(ico + ": Windows icon, "), std::string::npos) << check.Output;
  // The rows are matched with their exact spacing and the × sign, so any change to the column
  // layout of the check's table fails here.
  EXPECT_NE(check.Output.find("  #5    256 \u00D7 256    PNG "), std::string::npos) << check.Output;
  EXPECT_NE(check.Output.find("  ic08  256 \u00D7 256    JPEG 2000 "), std::string::npos);
  EXPECT_EQ(check.Output.find("problem:"), std::string::npos) << check.Output;
}

// The external "convert" with -define icon:auto-resize is ImageMagick's, here asked for three
// sizes; "3 images" shows the check counts every entry another writer put in.
TEST_F(BatchCommand, IconsOtherToolsWriteAreRead) {
  const std::string magick = Folder.File("magick.ico");
  ASSERT_EQ(RunTool({"convert", Picture, "-define", "icon:auto-resize=256,48,16", magick}).ExitCode,
            0);
  const TToolResult check = Run({"check", magick});
  EXPECT_EQ(check.ExitCode, 0) << check.Output;
  EXPECT_NE(check.Output.find("3 images"), std::string::npos) << check.Output;
}

TEST_F(BatchCommand, DamagedIconsFailTheCheckWithTheirProblemsAsTextAndJson) {
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.ico")}).ExitCode, 0);
  const std::string ico = ReadFile(Folder.File("a.ico"));
  // Cutting the last 100 bytes leaves the directory intact while the last image's data now ends
  // past the end of the file, at the old file size.
  WriteFile(Folder.File("cut.ico"), ico.substr(0, ico.size() - 100));
  WriteFile(Folder.File("text.ico"), "plain text");
  const std::vector<std::string> files = {Folder.File("a.ico"), Folder.File("cut.ico"),
                                          Folder.File("text.ico"), Folder.File("missing.icns")};
  std::vector<std::string> args{"check"};
  args.insert(args.end(), files.begin(), files.end());
  const TToolResult text = Run(args);
  EXPECT_EQ(text.ExitCode, 1);
  // Six spaces of indent mark a problem of one entry; the two-space problem below belongs to the
  // file as a whole.
  EXPECT_NE(text.Output.find("      problem: runs past the end of the file: ends at " +
                             std::to_string(ico.size())),
            std::string::npos)
      << text.Output;
  EXPECT_NE(text.Output.find("  problem: neither a Windows icon"), std::string::npos);
  // A file that is not there is an error of the command, not an icon with a problem.
  EXPECT_EQ(text.Output.find("missing.icns"), std::string::npos) << text.Output;
  // Errors must equal this one line, so the missing file adds nothing else to standard error.
  EXPECT_EQ(text.Errors, "pictoforge: Cannot open file \"" + Folder.File("missing.icns") +
                             "\". No such file or directory\n");

  SKIP_WITHOUT_PILLOW();  // /usr/bin/python3 is the judge of the JSON
  // The same four files again, now with the report as JSON.
  args.push_back("--json");
  const TToolResult json = Run(args);
  EXPECT_EQ(json.ExitCode, 1);
  WriteFile(Folder.File("report.json"), json.Output);
  // For each file the script prints its format (or '-' when null), whether it is clean, its entry
  // count, its own problem count, the total of its entries' problems, and the length of the sixth
  // entry.
  const TToolResult summary =
      RunTool({icontest::kPython, "-c",
               "import json, sys\n"
               "for f in json.load(open(sys.argv[1])):\n"
               "  e = f['entries']\n"
               "  print(f['format'] or '-', f['clean'], len(e), len(f['problems']),\n"
               "        sum(len(x['problems']) for x in e), e[5]['length'] if e else '-')\n",
               Folder.File("report.json")});
  // Three lines for four names: the missing file has no record. a.ico is clean; cut.ico keeps its
  // six entries with one problem among them; text.ico has no format, no entries and one problem of
  // its own.
  EXPECT_EQ(summary.Output, "ico True 6 0 0 1128\nico False 6 0 1 1128\n- False 0 1 0 -\n")
      << summary.Errors << json.Output;
}

// Little-endian Value over Count bytes of Bytes at At.
void PutLE(std::string& Bytes, size_t At, uint32_t Value, int Count) {
  // Byte i gets Value shifted right by 8 × i and truncated to a char; for example Value 5 and
  // Count 2 write 05 00. At + Count must lie within Bytes, because operator[] does no bounds
  // check.
  for (int i = 0; i < Count; ++i)
    Bytes[At + i] = static_cast<char>(Value >> (8 * i));
}

TEST_F(BatchCommand, CursorHotspotsAndWarningsInTextAndJson) {
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.ico")}).ExitCode, 0);
  std::string cursor = ReadFile(Folder.File("a.ico"));
  // The two bytes at offset 2 of the header hold the file type, and 2 makes the file a cursor.
  PutLE(cursor, 2, 2, 2);  // a cursor: planes and bit count hold the hotspot
  // The first directory entry starts at byte 6; its bytes 4 and 6 now carry the hotspot x = 5 and
  // y = 9.
  PutLE(cursor, 6 + 4, 5, 2);
  PutLE(cursor, 6 + 6, 9, 2);
  // The first image's AND mask left out: 32 x 32 has 128 bytes of it.
  const uint32_t length = uint8_t(cursor[14]) | uint8_t(cursor[15]) << 8;
  // The entry's length at byte 14 is read from its two low bytes only, which holds while the first
  // image is under 65536 bytes; writing length − 128 back over all four bytes also clears the high
  // two.
  PutLE(cursor, 6 + 8, length - 128, 4);
  WriteFile(Folder.File("arrow.cur"), cursor);

  const TToolResult text = Run({"check", Folder.File("arrow.cur")});
  EXPECT_EQ(text.ExitCode, 0) << "a warning alone leaves the file clean\n" << text.Output;
  EXPECT_NE(text.Output.find("Windows cursor"), std::string::npos) << text.Output;
  EXPECT_NE(text.Output.find(", hotspot (5, 9)"), std::string::npos) << text.Output;
  EXPECT_NE(text.Output.find("      warning: no AND mask"), std::string::npos) << text.Output;
  // A summary line follows the entries, counting problems and warnings apart.
  EXPECT_NE(text.Output.find("  no problems, 1 warning"), std::string::npos) << text.Output;
  EXPECT_EQ(text.Output.find("problem:"), std::string::npos) << text.Output;

  SKIP_WITHOUT_PILLOW();  // /usr/bin/python3 is the judge of the JSON
  WriteFile(Folder.File("report.json"), Run({"check", Folder.File("arrow.cur"), "--json"}).Output);
  const TToolResult summary = RunTool(
      {icontest::kPython, "-c",
       "import json, sys\n"
       "f = json.load(open(sys.argv[1]))[0]\n"
       "e = f['entries'][0]\n"
       "print(f['format'], f['clean'], e['hotspot'], e['problems'], e['warnings'][0][:10])\n",
       Folder.File("report.json")});
  // The hotspot is an object with x and y, problems is an empty list, and the first warning is cut
  // to ten characters so only its start is pinned.
  EXPECT_EQ(summary.Output, "cur True {'x': 5, 'y': 9} [] no AND mas\n") << summary.Errors;
}

TEST_F(BatchCommand, FileNamesThatAreNotUtf8GiveValidJson) {
  SKIP_WITHOUT_PILLOW();  // /usr/bin/python3 is the judge of the JSON
  // An overlong "/", an encoded surrogate and a code point beyond U+10FFFF in one name.
  const std::string name = Folder.File("bad\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80.ico");
  // Linux takes any bytes in a name except '/' and NUL, so these invalid UTF-8 sequences reach the
  // check unchanged.
  WriteFile(name, "not an icon");
  WriteFile(Folder.File("report.json"), Run({"check", name, "--json"}).Output);
  const TToolResult decoded = RunTool(
      {icontest::kPython, "-c",
       "import json, sys\n"
       "name = json.loads(open(sys.argv[1], encoding='utf-8', errors='strict').read())[0]['file']\n"
       "print(name.split('/')[-1].encode('unicode_escape').decode())\n",
       Folder.File("report.json")});
  // Nine replacements, one per invalid byte: 2 for the overlong "/", 3 for the surrogate and 4 for
  // the code point beyond U+10FFFF.
  EXPECT_EQ(decoded.Output, "bad" + std::string(R"(\ufffd)") + R"(\ufffd\ufffd\ufffd\ufffd)" +
                                R"(\ufffd\ufffd\ufffd\ufffd.ico)" + "\n")
      << decoded.Errors;
}

}  // namespace
