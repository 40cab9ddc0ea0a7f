/*
 * Runs the pictoforge binary end to end through the BatchCommand fixture. The tests cover
 * converting to each icon format, cropping the centred square, one-line errors that leave files
 * untouched, and decoding huge pictures under an address-space limit. They also cover making
 * folder icons and the help and version texts. Le, BilevelBmp and BilevelTiff assemble, byte by
 * byte, the uncompressed pictures that the memory test feeds in.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "../batch_fixture.h"
#include "support/hostile_pictures.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

// Appends Value lowest byte first, in Bytes bytes: Value 0x1234 with Bytes 2 appends 0x34, then
// 0x12.
void Le(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i)
    Out += static_cast<char>(Value >> (8 * i));
}

// A black-and-white BMP of Side x Side pixels, one bit each, rows bottom-up.
std::string BilevelBmp(int Side) {
  // Rows are padded to whole 32-bit words. Side 8192 gives (8192 + 31) / 32 * 4 = 1024 bytes per
  // row and 8 MiB of pixels; Side 10 still takes 4 bytes per row.
  const uint32_t stride = uint32_t(Side + 31) / 32 * 4, pixels = stride * uint32_t(Side);
  std::string bmp = "BM";
  // 62 counts every byte written before the pixels (14 + 12 + 4 + 24 + 8), so this size field is
  // 62 plus the pixel bytes.
  Le(bmp, 62 + pixels, 4);
  Le(bmp, 0, 4);
  Le(bmp, 62, 4);
  for (const uint32_t field : {40u, uint32_t(Side), uint32_t(Side)})
    Le(bmp, field, 4);
  Le(bmp, 1, 2);
  Le(bmp, 1, 2);
  for (int i = 0; i < 6; ++i)
    Le(bmp, 0, 4);
  Le(bmp, 0, 4);         // black
  Le(bmp, 0xFFFFFF, 4);  // white
  return bmp + std::string(pixels, '\x55');
}

// A black-and-white TIFF of Side x Side pixels in uncompressed strips of RowsPerStrip rows.
std::string BilevelTiff(int Side, int RowsPerStrip) {
  // Rows are padded to whole bytes. Strips round up, so Side 100 in strips of 64 rows makes 2
  // strips.
  const uint32_t stride = uint32_t(Side + 7) / 8;
  const uint32_t strips = uint32_t((Side + RowsPerStrip - 1) / RowsPerStrip);
  // The directory starts at offset 8 and takes 2 count bytes, 12 bytes per entry and 4 closing
  // bytes: 134 for 10 entries. The offset list and the count list follow it, then the pixels. Side
  // 8192 in 64-row strips makes 128 strips, putting the pixels at 134 + 512 + 512 = 1158.
  const uint32_t entries = 10, directoryEnd = 8 + 2 + 12 * entries + 4;
  const uint32_t offsetsAt = directoryEnd, countsAt = offsetsAt + 4 * strips;
  const uint32_t pixelsAt = countsAt + 4 * strips;
  std::string tiff("II*\0", 4);
  Le(tiff, 8, 4);
  Le(tiff, entries, 2);
  const uint32_t tags[entries][3] = {{256, 4, uint32_t(Side)},
                                     {257, 4, uint32_t(Side)},
                                     {258, 3, 1},
                                     {259, 3, 1},
                                     {262, 3, 1},
                                     {273, 4, offsetsAt},
                                     {277, 3, 1},
                                     {278, 4, uint32_t(RowsPerStrip)},
                                     {279, 4, countsAt},
                                     {284, 3, 1}};
  for (const auto& [tag, type, value] : tags) {
    Le(tiff, tag, 2);
    Le(tiff, type, 2);
    // The two entries whose values are offsetsAt and countsAt point at lists with one value per
    // strip, so their count is strips; every other entry holds one value in place.
    Le(tiff, tag == 273 || tag == 279 ? strips : 1, 4);
    Le(tiff, value, 4);
  }
  Le(tiff, 0, 4);
  for (uint32_t i = 0; i < strips; ++i)
    Le(tiff, pixelsAt + i * stride * RowsPerStrip, 4);
  for (uint32_t i = 0; i < strips; ++i)
    Le(tiff, stride * std::min<uint32_t>(RowsPerStrip, Side - i * RowsPerStrip), 4);
  return tiff + std::string(size_t(stride) * Side, '\x55');
}

TEST_F(BatchCommand, ConvertsToEachFormatByExtensionOrByName) {
  // The .ico holds six sizes, and identify reports the 256-pixel one as PNG.
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.ico")}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("a.ico")),
            "ICO 32x32;ICO 48x48;ICO 64x64;ICO 128x128;PNG 256x256;ICO 16x16;");
  ASSERT_EQ(Run({"convert", Picture, "-o", Folder.File("a.png")}).ExitCode, 0);
  EXPECT_EQ(Identify(Folder.File("a.png")), "PNG 256x256;");
  // With --format the output name needs no extension; only the first four bytes of the icns file
  // are checked.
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
  // The 400-wide square is scaled to 256, a factor of 0.64. Output x 32 comes from 100 + 32 / 0.64
  // = 150, in the red half. Output x 224 comes from 100 + 350 = 450, in the blue half.
  EXPECT_EQ(left, "srgba(255,0,0,1)");
  EXPECT_EQ(right, "srgba(0,0,255,1)");
}

TEST_F(BatchCommand, ReportsErrorsInOneLineAndLeavesExistingFilesAlone) {
  const std::string output = Folder.File("keep.ico");
  WriteFile(output, "previous icon");
  WriteFile(Folder.File("notes.txt"), "not a picture");
  ASSERT_EQ(RunTool({"convert", Picture, Folder.File("whole.jpg")}).ExitCode, 0);
  const std::string jpeg = ReadFile(Folder.File("whole.jpg"));
  // The truncated JPEG is a whole JPEG of the picture, made by the external convert tool, with its
  // last byte dropped.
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
    // Every message must be a single line: exactly one newline in all of standard error.
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
  }
  // keep.ico keeps its earlier bytes, and no new entry appears in the folder, not even keep.bmp.
  EXPECT_EQ(ReadFile(output), "previous icon");
  EXPECT_EQ(Folder.Entries(),
            (std::vector<std::string>{"cut.jpg", "dir.png", "fifo.png", "keep.ico", "notes.txt",
                                      "picture.png", "vast.gif", "whole.jpg"}));
}

// GCC announces AddressSanitizer with a macro, clang as a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PF_ADDRESS_SANITIZER
#endif
#endif

// Decoding for an icon reduces the picture row by row: an 8192 x 8192 picture, 256 MB when
// decoded whole, becomes an icon with the program's address space held to 128 MB.
TEST_F(BatchCommand, AHugePictureBecomesAnIconInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(PF_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit allows";
#endif
  SKIP_WITHOUT_TOOL("prlimit");
  // Alternate columns of black and white average to grey.
  const std::string grey = "srgba(128,128,128,1)";
  const std::tuple<const char*, std::string, std::string> pictures[] = {
      {"huge.png", lx::test::HugePng(8192, 8192), "srgba(0,0,0,1)"},
      {"huge.bmp", BilevelBmp(8192), grey},
      {"huge.tif", BilevelTiff(8192, 64), grey},
  };
  for (const auto& [name, bytes, colour] : pictures) {
    SCOPED_TRACE(name);
    WriteFile(Folder.File(name), bytes);
    const std::string icon = Folder.File(std::string(name) + ".ico");
    // 128 << 20 is 134217728 bytes, half of the 256 MB the 8192 x 8192 picture takes when decoded
    // whole.
    const TToolResult run = RunTool({"prlimit", "--as=" + std::to_string(128 << 20), "--",
                                     Pictoforge, "convert", Folder.File(name), "-o", icon});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(Identify(icon), "ICO 32x32;ICO 48x48;ICO 64x64;ICO 128x128;PNG 256x256;ICO 16x16;");
    // Frame 4 is the 256 x 256 PNG; its centre pixel shows the colour the reduction produced.
    EXPECT_EQ(RunTool({"convert", icon + "[4]", "-format", "%[pixel:p{128,128}]", "info:"}).Output,
              colour);
  }
}

TEST_F(BatchCommand, GivesAFolderItsIcon) {
  // The target folder is the scratch folder itself, so folder.ico and desktop.ini are written
  // beside the picture.
  const TToolResult result = Run({"folder-icon", Picture, Folder.Path()});
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(Identify(Folder.File("folder.ico")).substr(0, 9), "ICO 32x32");
  // Only the first two bytes of desktop.ini are checked, and only the first frame of folder.ico.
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
  // The first 11 characters are the name and a following space.
  EXPECT_EQ(version.Output.substr(0, 11), "Pictoforge ");
}

}  // namespace
