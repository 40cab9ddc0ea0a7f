// Windows icon files as saved, read back by programs written elsewhere.

#include <gtest/gtest.h>

#include "app/iconfiles/ico_writer.h"
#include "app/iconfiles/icon_image.h"
#include "icon_file_support.h"

using namespace icontest;

namespace {

// One input per size, in the order SaveIcoFile takes them.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// Directory order: input index of each entry.
constexpr int kEntryOrder[] = {1, 2, 3, 4, 5, 0};

class IcoFile : public ::testing::Test {
 protected:
  // The second argument of PatternBitmap differs per input, giving each image its own pixels.
  IcoFile() {
    for (int i = 0; i < 6; ++i)
      Inputs.push_back(PatternBitmap(kSizes[i], i * 30));
    // Clear and translucent bands in the smallest and the largest image.
    for (int i : {0, 5})
      for (int y = 0; y < kSizes[i] / 4; ++y)
        for (int x = 0; x < kSizes[i]; ++x)
          Inputs[i]->Scanline(y)[x] = y % 2 ? 0 : ColorPremultiply(MakeColor(x, 255 - x, y, 99));
  }

  void Save() {
    SaveIcoFile(*Inputs[0], *Inputs[1], *Inputs[2], *Inputs[3], *Inputs[4], *Inputs[5], Path);
  }

  // What the file should hold for input I: the input redrawn as the writer redraws it.
  std::string Expected(int I) {
    return StraightRgba(*lx::detail::RedrawToSize(*Inputs[I], kSizes[I]));
  }

  // The PNG encoder converts premultiplied colour back on its own; translucent pixels may
  // round differently by one.
  static int Tolerance(int I) { return kSizes[I] == 256 ? 1 : 0; }

  std::vector<std::unique_ptr<TlxBitmap>> Inputs;
  TScratchFolder Folder;
  const std::string Path = Folder.File("icon.ico");
};

TEST_F(IcoFile, LargestImageIsAPngOfFullSizeWithAlpha) {
  Save();
  const std::string file = ReadFile(Path);
  // Directory entry 4, at 6 + 4 × 16, is the 256 image; its byte count is at +8 and its offset at
  // +12.
  const uint32_t length = LE32(file, 6 + 4 * 16 + 8);
  // 98566 follows the header, six entries and the four DIBs of 32 to 128. The 16 image comes right
  // after the PNG and is the file's last 1128 bytes: 40 + 16 × 16 × 4 + 16 × 4.
  ASSERT_EQ(LE32(file, 6 + 4 * 16 + 12), 98566u);
  EXPECT_EQ(LE32(file, 6 + 5 * 16 + 12), 98566 + length);
  EXPECT_EQ(file.size(), 98566 + length + 1128);
  const std::string png = file.substr(98566, length);
  // The PNG signature is followed by the IHDR chunk's length (13) and type; width and height come
  // next, then bit depth 8 and colour type 6, which is RGBA.
  EXPECT_EQ(png.substr(0, 16), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
  EXPECT_EQ(BE32(png, 16), 256u);
  EXPECT_EQ(BE32(png, 20), 256u);
  EXPECT_EQ(Byte(png, 24), 8u);  // bits per channel
  EXPECT_EQ(Byte(png, 25), 6u);  // RGBA
  // IEND's type sits 8 bytes before the end, followed only by its 4-byte CRC.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

TEST_F(IcoFile, PillowReadsAllSixImagesWithTheirPixels) {
  SKIP_WITHOUT_PILLOW();
  Save();
  const TToolResult read = PillowDecode(Path, Folder.Path());
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  // Pillow reports the images by size, from 16 to 256, not in directory order.
  EXPECT_EQ(read.Output, "16 16\n32 32\n48 48\n64 64\n128 128\n256 256\n");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kSizes[i]);
    const int difference =
        MaxDifference(ReadFile(Folder.File(std::to_string(kSizes[i]) + ".rgba")), Expected(i));
    // A negative MaxDifference means the decoded bytes differ in length, that is, the image has
    // the wrong size.
    EXPECT_GE(difference, 0) << "wrong size";
    EXPECT_LE(difference, Tolerance(i));
  }
}

TEST_F(IcoFile, ImageMagickListsAndDecodesAllSixImages) {
  SKIP_WITHOUT_TOOL("/usr/bin/identify");
  SKIP_WITHOUT_TOOL("/usr/bin/convert");
  Save();
  const TToolResult list = RunTool({"/usr/bin/identify", "-format", "%w %h\n", Path});
  ASSERT_EQ(list.ExitCode, 0) << list.Errors;
  // identify lists in directory order, so 16 comes last.
  EXPECT_EQ(list.Output, "32 32\n48 48\n64 64\n128 128\n256 256\n16 16\n");
  for (int entry = 0; entry < 6; ++entry) {
    const int input = kEntryOrder[entry];
    SCOPED_TRACE(kSizes[input]);
    const std::string out = Folder.File("entry.rgba");
    // Path[n] picks directory entry n, and the rgba: prefix makes convert write raw 8-bit RGBA
    // bytes.
    const TToolResult decode =
        RunTool({"/usr/bin/convert", Path + "[" + std::to_string(entry) + "]", "-depth", "8",
                 "rgba:" + out});
    ASSERT_EQ(decode.ExitCode, 0) << decode.Errors;
    const int difference = MaxDifference(ReadFile(out), Expected(input));
    EXPECT_GE(difference, 0) << "wrong size";
    EXPECT_LE(difference, Tolerance(input));
  }
}

TEST_F(IcoFile, WinicontopamDecodesAllSixImages) {
  SKIP_WITHOUT_TOOL("winicontopam");
  Save();
  // -allimages writes every image as PAM to standard output in directory order; ParsePam splits
  // them.
  const TToolResult decode = RunTool({"winicontopam", "-allimages", Path});
  ASSERT_EQ(decode.ExitCode, 0) << decode.Errors;
  const std::vector<TPamImage> images = ParsePam(decode.Output);
  ASSERT_EQ(images.size(), 6u) << decode.Errors;
  for (int entry = 0; entry < 6; ++entry) {
    const int input = kEntryOrder[entry];
    SCOPED_TRACE(kSizes[input]);
    EXPECT_EQ(images[entry].Width, kSizes[input]);
    EXPECT_EQ(images[entry].Height, kSizes[input]);
    EXPECT_LE(MaxDifference(images[entry].Rgba, Expected(input)), Tolerance(input));
  }
}

// icoutils checks that each bitmap's size is what its header announces, AND mask included.
TEST_F(IcoFile, IcotoolListsAndExtractsAllSixImages) {
  SKIP_WITHOUT_TOOL("icotool");
  SKIP_WITHOUT_PILLOW();
  Save();
  const TToolResult list = RunTool({"icotool", "-l", Path});
  ASSERT_EQ(list.ExitCode, 0) << list.Errors;
  // An empty stderr is required, so a warning about a badly sized bitmap fails the test even when
  // the exit code is 0.
  EXPECT_EQ(list.Errors, "");
  std::string expectedList;
  for (int entry = 0; entry < 6; ++entry) {
    const std::string side = std::to_string(kSizes[kEntryOrder[entry]]);
    // icotool numbers entries from 1 and reports each as 32-bit with no palette.
    expectedList += "--icon --index=" + std::to_string(entry + 1) + " --width=" + side +
                    " --height=" + side + " --bit-depth=32 --palette-size=0\n";
  }
  EXPECT_EQ(list.Output, expectedList);

  const std::string extracted = Folder.File("extracted");
  ASSERT_EQ(RunTool({"mkdir", extracted}).ExitCode, 0);
  const TToolResult extract = RunTool({"icotool", "-x", "-o", extracted, Path});
  ASSERT_EQ(extract.ExitCode, 0) << extract.Errors;
  EXPECT_EQ(extract.Errors, "");
  for (int entry = 0; entry < 6; ++entry) {
    const int input = kEntryOrder[entry];
    const std::string side = std::to_string(kSizes[input]);
    SCOPED_TRACE(side);
    // icotool names each extracted PNG icon_<index>_<size>x<size>x32.png; Pillow then writes its
    // pixels to <size>.rgba.
    const std::string png =
        extracted + "/icon_" + std::to_string(entry + 1) + "_" + side + "x" + side + "x32.png";
    ASSERT_EQ(PillowDecode(png, Folder.Path()).ExitCode, 0);
    const int difference = MaxDifference(ReadFile(Folder.File(side + ".rgba")), Expected(input));
    EXPECT_GE(difference, 0) << "wrong size";
    EXPECT_LE(difference, Tolerance(input));
  }
}

// Quadrants of four colours: scaling keeps all four in place, cropping would not.
std::unique_ptr<TlxBitmap> Quadrants(int Size) {
  auto bitmap = std::make_unique<TlxBitmap>(Size, Size);
  // Index (y in bottom half) × 2 + (x in right half) gives red top left, green top right, blue
  // bottom left and yellow bottom right, all opaque.
  const TlxColor colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      bitmap->Scanline(y)[x] = colours[(y >= Size / 2) * 2 + (x >= Size / 2)];
  return bitmap;
}

// Straight RGBA of pixel (X, Y) in a decoded image of Size pixels across.
std::string PixelAt(const std::string& Rgba, int Size, int X, int Y) {
  // Four bytes per pixel, rows of Size pixels: (Y × Size + X) × 4.
  return Rgba.substr((size_t(Y) * Size + X) * 4, 4);
}

TEST_F(IcoFile, InputsOfOtherSizesAreScaledNotCropped) {
  SKIP_WITHOUT_PILLOW();
  // Input 5 is written as PNG and input 1 as a DIB, so both encodings are checked for scaling from
  // 300 pixels.
  Inputs[5] = Quadrants(300);
  Inputs[1] = Quadrants(300);
  Save();
  ASSERT_EQ(PillowDecode(Path, Folder.Path()).ExitCode, 0);
  for (int size : {32, 256}) {
    SCOPED_TRACE(size);
    const std::string rgba = ReadFile(Folder.File(std::to_string(size) + ".rgba"));
    // Points two or three pixels in from the edges stay inside each quadrant, clear of the blended
    // centre lines.
    const int near = 2, far = size - 3;
    EXPECT_EQ(PixelAt(rgba, size, near, near), std::string("\xff\0\0\xff", 4));
    EXPECT_EQ(PixelAt(rgba, size, far, near), std::string("\0\xff\0\xff", 4));
    EXPECT_EQ(PixelAt(rgba, size, near, far), std::string("\0\0\xff\xff", 4));
    EXPECT_EQ(PixelAt(rgba, size, far, far), std::string("\xff\xff\0\xff", 4));
  }
}

}  // namespace
