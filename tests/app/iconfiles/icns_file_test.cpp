// Mac icon files as saved, read back by programs written elsewhere.

#include <gtest/gtest.h>

#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/icon_image.h"
#include "icon_file_support.h"

using namespace icontest;

namespace {

// One input per element size; the index matches the order of SaveIcnsFile's arguments.
constexpr int kSizes[] = {16, 32, 48, 128, 256};

class IcnsFile : public ::testing::Test {
 protected:
  // The second argument of PatternBitmap differs per input, so no two inputs share the same
  // pixels.
  IcnsFile() {
    for (int i = 0; i < 5; ++i)
      Inputs.push_back(PatternBitmap(kSizes[i], i * 50));
    // Translucent and clear areas in the largest image.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x)
        Inputs[4]->Scanline(y)[x] = y < 32 ? 0 : ColorPremultiply(MakeColor(x, 255 - x, y, 130));
  }

  void Save() { SaveIcnsFile(*Inputs[0], *Inputs[1], *Inputs[2], *Inputs[3], *Inputs[4], Path); }

  // What the file should hold for image I: its input redrawn as the writer redraws it.
  std::string Expected(int I) {
    return StraightRgba(*lx::detail::RedrawToSize(*Inputs[I], kSizes[I]));
  }

  // The last element is the 256 image (ic08); its data is copied to a file of its own so that JPEG
  // 2000 tools can open it, and the path is returned.
  std::string Jp2() {
    const std::string jp2 = IcnsElements(ReadFile(Path)).back().Data;
    WriteFile(Folder.File("ic08.jp2"), jp2);
    return Folder.File("ic08.jp2");
  }

  // Tests may replace an input before calling Save; the unique_ptrs own the bitmaps.
  std::vector<std::unique_ptr<TlxBitmap>> Inputs;
  TScratchFolder Folder;
  // Initialised after Folder by declaration order, so the folder exists when its path is asked
  // for.
  const std::string Path = Folder.File("icon.icns");
};

TEST_F(IcnsFile, InputsAtTheirSizesAreStoredUnchanged) {
  Save();
  // Only indexes 0 to 3 are checked: for these an input already at its size must come back from
  // RedrawToSize with the same straight pixels.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kSizes[i]);
    EXPECT_EQ(Expected(i), StraightRgba(*Inputs[i]));
  }
}

TEST_F(IcnsFile, PillowReadsEveryImageWithItsPixels) {
  SKIP_WITHOUT_PILLOW();
  Save();
  // PillowDecode prints each image's width and height on a line and writes its pixels to
  // <size>.rgba in the folder; a MaxDifference of 0 means an exact match.
  const TToolResult read = PillowDecode(Path, Folder.Path());
  ASSERT_EQ(read.ExitCode, 0) << read.Errors;
  EXPECT_EQ(read.Output, "16 16\n32 32\n48 48\n128 128\n256 256\n");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kSizes[i]);
    EXPECT_EQ(
        MaxDifference(ReadFile(Folder.File(std::to_string(kSizes[i]) + ".rgba")), Expected(i)), 0);
  }
}

TEST_F(IcnsFile, Icns2pngListsAndExtractsEveryElement) {
  SKIP_WITHOUT_TOOL("icns2png");
  Save();
  const TToolResult list = RunTool({"icns2png", "-l", Path});
  ASSERT_EQ(list.ExitCode, 0) << list.Errors;
  // Nine elements: a colour element and an 8-bit mask for each of the four smaller sizes, plus
  // ic08 for 256, which carries its own alpha.
  for (const char* element :
       {"'is32' 16x16", "'s8mk' 16x16", "'il32' 32x32", "'l8mk' 32x32", "'ih32' 48x48",
        "'h8mk' 48x48", "'it32' 128x128", "'t8mk' 128x128", "'ic08' 256x256"})
    EXPECT_NE(list.Output.find(element), std::string::npos) << element << " in\n" << list.Output;
  EXPECT_NE(list.Output.find("9 elements total"), std::string::npos) << list.Output;

  const TToolResult extract = RunTool({"icns2png", "-x", "-o", Folder.Path(), Path});
  ASSERT_EQ(extract.ExitCode, 0) << extract.Errors;
  EXPECT_NE(extract.Output.find("Extracted 5 images"), std::string::npos) << extract.Output;
  // Without Pillow the extracted PNGs cannot be decoded, so the test ends here with only the
  // listing and extraction checked.
  if (!HavePythonModule("PIL")) return;
  for (int i = 0; i < 5; ++i) {
    const std::string size = std::to_string(kSizes[i]);
    // icns2png names each extracted image icon_<size>x<size>x32.png.
    const std::string png = Folder.File("icon_" + size + "x" + size + "x32.png");
    SCOPED_TRACE(png);
    const TToolResult read = PillowDecode(png, Folder.Path());
    ASSERT_EQ(read.ExitCode, 0) << read.Errors;
    EXPECT_EQ(read.Output, size + " " + size + "\n");
    EXPECT_EQ(MaxDifference(ReadFile(Folder.File(size + ".rgba")), Expected(i)), 0);
  }
}

TEST_F(IcnsFile, OpjDecompressGivesBackExactlyThePixelsOfTheLargestImage) {
  SKIP_WITHOUT_TOOL("opj_decompress");
  Save();
  const std::string raw = Folder.File("ic08.raw");
  // opj_decompress writes raw output as planes, so the file must hold 256 × 256 × 4 bytes.
  const TToolResult decode = RunTool({"opj_decompress", "-i", Jp2(), "-o", raw});
  ASSERT_EQ(decode.ExitCode, 0) << decode.Output << decode.Errors;
  // Raw output holds the four components one after another.
  const std::string planes = ReadFile(raw);
  ASSERT_EQ(planes.size(), 256u * 256 * 4);
  std::string rgba(planes.size(), '\0');
  // Component c of pixel p sits at c × 65536 + p in the planes and goes to p × 4 + c; for p = 1, c
  // = 3 that is byte 196609 moved to byte 7.
  for (size_t p = 0; p < 256 * 256; ++p)
    for (size_t c = 0; c < 4; ++c)
      rgba[p * 4 + c] = planes[c * 256 * 256 + p];
  EXPECT_EQ(MaxDifference(rgba, Expected(4)), 0);
}

TEST_F(IcnsFile, JpylyzerFindsAValidLosslessJp2WithAnOpacityChannel) {
  SKIP_WITHOUT_TOOL("jpylyzer");
  Save();
  const TToolResult check = RunTool({"jpylyzer", Jp2()});
  ASSERT_EQ(check.ExitCode, 0) << check.Errors;
  // Each property must appear as a substring of jpylyzer's XML report: the 5-3 transform is the
  // lossless one, and the codestream must have one layer, five levels, LRCP order, 64 × 64 code
  // blocks, one tile and no component transform.
  for (const char* property :
       {"<isValid format=\"jp2\">True</isValid>", "<enumCS>sRGB</enumCS>", "<cTyp>opacity</cTyp>",
        "<cAssoc>all colours</cAssoc>", "<nC>4</nC>",
        "<transformation>5-3 reversible</transformation>", "<layers>1</layers>",
        "<levels>5</levels>", "<order>LRCP</order>", "<codeBlockWidth>64</codeBlockWidth>",
        "<codeBlockHeight>64</codeBlockHeight>", "<numberOfTiles>1</numberOfTiles>",
        "<multipleComponentTransformation>no</multipleComponentTransformation>"})
    EXPECT_NE(check.Output.find(property), std::string::npos) << property;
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

TEST_F(IcnsFile, InputsOfOtherSizesAreScaledToTheElementSize) {
  // A 300 pixel input must be scaled down to 128 and a 7 pixel one scaled up to 16.
  Inputs[3] = Quadrants(300);  // the 128 image
  Inputs[0] = Quadrants(7);    // the 16 image
  Save();
  const std::vector<TIcnsElement> elements = IcnsElements(ReadFile(Path));
  // Each tuple is the element's index in file order, its size, and the bytes before the packed
  // data: is32 at index 0 has none, it32 at index 6 has four.
  for (const auto& [index, size, prefix] : {std::tuple{0, 16, 0}, std::tuple{6, 128, 4}}) {
    const std::string& colour = elements[index].Data;
    size_t at = prefix;
    const TBytes red = Unpack(colour, at, size * size), green = Unpack(colour, at, size * size),
                 blue = Unpack(colour, at, size * size);
    // Points one pixel in from the edges lie well inside each quadrant, away from the centre lines
    // where scaling blends colours.
    const int near = 1, far = size - 2;
    SCOPED_TRACE(elements[index].Type);
    EXPECT_EQ((TBytes{red[near * size + near], green[near * size + near]}), (TBytes{255, 0}));
    EXPECT_EQ((TBytes{red[near * size + far], green[near * size + far]}), (TBytes{0, 255}));
    EXPECT_EQ((TBytes{red[far * size + near], blue[far * size + near]}), (TBytes{0, 255}));
    EXPECT_EQ((TBytes{red[far * size + far], green[far * size + far]}), (TBytes{255, 255}));
  }
}

}  // namespace
