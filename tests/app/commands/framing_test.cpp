// Framing a picture that is not square on the command line: --fit cover|contain, --padding,
// --background and --crop X,Y,SIZE, checked at chosen pixels of the 256-pixel icon, and the
// line that says how much the centred square cut away.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "../batch_fixture.h"
#include "app/styles/attention_crop.h"
#include "app/styles/picture_framing.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/core/bitmap.h"

namespace {

using icontest::ReadFile;
using icontest::TToolResult;

// In each case the square is given as MakeRect(left, top, right, bottom), and the cut is the share
// of the picture's area outside it.
TEST(FramedSquare, CoversContainsOrTakesTheCrop) {
  struct TCase {
    const char* Name;
    TFraming Framing;
    float Width, Height;
    TlxRect Square;
    float Cut;
  };
  // Cover centres a square of the shorter side: for 800 x 200 that is 300..500, cutting 1 -
  // 200·200/(800·200) = 0.75. Contain centres a square of the longer side, -300..500 vertically,
  // which holds the whole picture and cuts 0. A crop rectangle is taken as it stands, even with
  // fiCover, so 50 x 50 of 160000 pixels cuts 1 - 2500/160000.
  const TCase cases[] = {
      {"wide cover", {}, 800, 200, MakeRect(300, 0, 500, 200), 0.75f},
      {"tall cover", {}, 300, 600, MakeRect(0, 150, 300, 450), 0.5f},
      {"wide contain",
       {fiContain, 0, 0, std::nullopt, false},
       800,
       200,
       MakeRect(0, -300, 800, 500),
       0},
      {"square", {}, 50, 50, MakeRect(0, 0, 50, 50), 0},
      {"crop",
       {fiCover, 0, 0, MakeRect(10, 20, 60, 70)},
       800,
       200,
       MakeRect(10, 20, 60, 70),
       1 - 2500.0f / 160000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TlxRect square = FramedSquare(c.Framing, c.Width, c.Height);
    EXPECT_EQ(square, c.Square);
    EXPECT_NEAR(CutShare(square, c.Width, c.Height), c.Cut, 1e-6);
  }
}

// An 800 x 200 logo: a blue band 100 pixels wide at the left, red elsewhere.
class Framing : public BatchCommand {
 protected:
  // The fixture's folder must exist before the logo is drawn into it. ImageMagick fills 800 x 200
  // with red, then paints columns 0..99 blue.
  void SetUp() override {
    BatchCommand::SetUp();
    Wide = Folder.File("wide_logo.png");
    const TToolResult made =
        icontest::RunTool({"convert", "-size", "800x200", "xc:#FF0000", "-fill", "#0000FF", "-draw",
                           "rectangle 0,0 99,199", Wide});
    ASSERT_EQ(made.ExitCode, 0) << made.Errors;
  }

  // The 256-pixel icon of the wide logo with Options, as premultiplied 0xAARRGGBB pixels.
  std::vector<uint32_t> Icon(const std::vector<std::string>& Options, TToolResult& Result) {
    const std::string png = Folder.File("icon.png");
    std::vector<std::string> arguments{"convert", Wide, "-o", png};
    arguments.insert(arguments.end(), Options.begin(), Options.end());
    Result = Run(arguments);
    // On failure, an empty vector is returned, so callers check Result before indexing.
    if (Result.ExitCode != 0) return {};
    TMemoryStream stream(ReadFile(png));
    const lx::detail::TDecodedImage image = lx::detail::DecodeImage(stream);
    EXPECT_EQ(image.Size, (lx::detail::TImageSize{256, 256}));
    // Copies all 256·256 = 65536 pixels, row by row.
    return {image.Pixels.get(), image.Pixels.get() + 256 * 256};
  }

  std::string Wide;
};

// Written as 0xAARRGGBB. A premultiplied fully transparent pixel is 0 in every channel.
constexpr uint32_t Red = 0xFFFF0000, Blue = 0xFF0000FF, White = 0xFFFFFFFF, Clear = 0;

TEST_F(Framing, EachOptionPutsThePictureWhereItSays) {
  struct TPoint {
    int X, Y;
    uint32_t Colour;
  };
  struct TCase {
    const char* Name;
    std::vector<std::string> Options;
    std::vector<TPoint> Points;
  };
  // Contained, the logo is a band 64 pixels high across the middle, its blue end 32 wide.
  // Padded by 10 %, the picture fills 26..230: the band is 51 high, the blue end 26 wide.
  const TCase cases[] = {
      {"centred square by default", {}, {{5, 5, Red}, {128, 128, Red}, {250, 250, Red}}},
      {"contain",
       {"--fit", "contain"},
       {{128, 10, Clear}, {128, 128, Red}, {10, 128, Blue}, {128, 250, Clear}}},
      {"contain on white, padded",
       {"--fit", "contain", "--background", "white", "--padding", "10"},
       {{128, 10, White}, {10, 128, White}, {36, 128, Blue}, {128, 128, Red}, {250, 128, White}}},
      {"translucent background",
       {"--fit", "contain", "--background", "#00FF0080"},
       {{128, 10, 0x80008000}, {128, 128, Red}}},
      {"padding around the centred square",
       {"--padding", "25%", "--background", "Black"},
       {{20, 20, 0xFF000000}, {128, 128, Red}, {70, 128, Red}, {240, 128, 0xFF000000}}},
      {"explicit crop", {"--crop", "0,0,200"}, {{30, 128, Blue}, {200, 128, Red}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TToolResult result;
    const std::vector<uint32_t> icon = Icon(c.Options, result);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    // Pixels are stored row by row, 256 to a row.
    for (const TPoint& p : c.Points)
      EXPECT_EQ(icon[size_t(p.Y) * 256 + p.X], p.Colour)
          << std::hex << "at " << std::dec << p.X << "," << p.Y;
  }
}

TEST_F(Framing, SaysHowMuchTheCentredSquareCutAway) {
  TToolResult result;
  Icon({}, result);
  // The default cover of 800 x 200 cuts 0.75 of it, reported as a percentage with the file's name
  // and a hint.
  EXPECT_NE(result.Errors.find("cut 75 % of"), std::string::npos) << result.Errors;
  EXPECT_NE(result.Errors.find("wide_logo.png"), std::string::npos) << result.Errors;
  EXPECT_NE(result.Errors.find("use --fit contain to keep all of it"), std::string::npos);
  // Contain and an explicit crop are chosen framings, so neither prints a cut line.
  for (const std::vector<std::string>& chosen :
       {std::vector<std::string>{"--fit", "contain"}, {"--crop", "0,0,200"}}) {
    Icon(chosen, result);
    EXPECT_EQ(result.Errors.find("cut "), std::string::npos) << chosen[0] << ": " << result.Errors;
  }
  // A third or less is no news.
  const std::string photo = Folder.File("photo.png");
  // 600 x 400 cut to 400 x 400 loses 1 - 160000/240000, exactly a third, which stays at or under
  // the limit.
  MakePicture(photo, 600, 400);
  const TToolResult third = Run({"convert", photo, "-o", Folder.File("photo.ico")});
  EXPECT_EQ(third.ExitCode, 0);
  EXPECT_EQ(third.Errors.find("cut "), std::string::npos) << third.Errors;
}

TEST_F(Framing, ValuesItCannotUseAreRefusedInOneLine) {
  struct TCase {
    std::vector<std::string> Options;
    const char* Message;
  };
  // 700 + 200 = 900 passes the 800-pixel width, and 201 passes the 200-pixel height. Two numbers,
  // a zero size and a negative number fail the X,Y,SIZE form, and --crop together with --fit is
  // refused.
  const TCase cases[] = {
      {{"--crop", "700,0,200"}, "--crop 700,0,200 reaches outside the picture (800 \u00D7 200)"},
      {{"--crop", "0,0,201"}, "--crop 0,0,201 reaches outside the picture (800 \u00D7 200)"},
      {{"--crop", "1,2"},
       "--crop takes X,Y,SIZE (whole numbers, in picture pixels) or auto, not '1,2'"},
      {{"--crop", "1,2,0"},
       "--crop takes X,Y,SIZE (whole numbers, in picture pixels) or auto, not '1,2,0'"},
      {{"--crop", "-1,2,3"},
       "--crop takes X,Y,SIZE (whole numbers, in picture pixels) or auto, not '-1,2,3'"},
      {{"--crop", "0,0,10", "--fit", "contain"}, "--crop chooses the square itself"},
      {{"--fit", "stretch"}, "--fit takes cover or contain, not 'stretch'"},
      {{"--padding", "41"}, "--padding takes a percentage from 0 to 40, not '41'"},
      {{"--padding", "ten"}, "--padding takes a percentage from 0 to 40, not 'ten'"},
      {{"--background", "bluish"},
       "--background takes a colour name, #rrggbb, #rrggbbaa or transparent, not 'bluish'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Options[0] + " " + c.Options[1]);
    TToolResult result;
    Icon(c.Options, result);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Errors.find(c.Message), std::string::npos) << result.Errors;
    // Exactly one newline means the whole refusal is a single line.
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
  }
}

}  // namespace

namespace {

// A Width x Height flat grey picture with a checkered Side x Side patch at X, Y.
std::unique_ptr<TlxBitmap> PatchOnFlatField(int Width, int Height, int X, int Y, int Side) {
  auto picture = std::make_unique<TlxBitmap>(Width, Height);
  picture->Clear(0xFF808080);
  for (int y = Y; y < Y + Side; ++y)
    for (int x = X; x < X + Side; ++x)
      picture->Scanline(y)[x] = ((x / 4 + y / 4) % 2) ? 0xFF000000 : 0xFFFFFFFF;
  return picture;
}

// Each square must have the shorter side, lie in the picture, and hold the patch to within 2
// pixels.
TEST(AttentionSquare, FramesTheDetailedPatchOfAFlatField) {
  struct TCase {
    const char* Name;
    int Width, Height, X, Y, Side;
  };
  const TCase cases[] = {{"wide, patch at the right", 600, 200, 450, 50, 100},
                         {"wide, patch at the left", 900, 300, 20, 100, 150},
                         {"tall, patch at the top", 200, 600, 50, 30, 100}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto picture = PatchOnFlatField(c.Width, c.Height, c.X, c.Y, c.Side);
    const TlxRect square = AttentionSquare(*picture);
    const int side = std::min(c.Width, c.Height);
    EXPECT_FLOAT_EQ(square.Right - square.Left, float(side));
    EXPECT_FLOAT_EQ(square.Bottom - square.Top, float(side));
    // The square lies in the picture and holds the whole patch.
    EXPECT_GE(square.Left, 0);
    EXPECT_GE(square.Top, 0);
    EXPECT_LE(square.Right, c.Width);
    EXPECT_LE(square.Bottom, c.Height);
    EXPECT_LE(square.Left, c.X + 2);
    EXPECT_LE(square.Top, c.Y + 2);
    EXPECT_GE(square.Right, c.X + c.Side - 2);
    EXPECT_GE(square.Bottom, c.Y + c.Side - 2);
  }
}

TEST(AttentionSquare, AFlatOrSquarePictureKeepsTheCentre) {
  TlxBitmap flat(400, 100);
  flat.Clear(0xFF336699);
  // A flat 400 x 100 picture gives no detail to follow, so the square stays centred at 150..250. A
  // square picture has only one square of its side.
  EXPECT_EQ(AttentionSquare(flat), MakeRect(150, 0, 250, 100));
  const auto square = PatchOnFlatField(120, 120, 0, 0, 30);
  EXPECT_EQ(AttentionSquare(*square), MakeRect(0, 0, 120, 120));
}

// Centred at 90,100 with radius 70, the blob spans x = 20..160. Its colour fades from 224,172,140
// at the centre to 194,147,120 at the rim, so there are hardly any edges.
TEST(AttentionSquare, ASoftSkinTonedBlobDrawsTheSquare) {
  // A face-like blob of skin, shaded softly (hardly any edge), at the left of a grey field.
  TlxBitmap picture(600, 200);
  picture.Clear(0xFF6E6E6E);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 600; ++x) {
      const float d = std::hypot(x - 90.0f, y - 100.0f) / 70;
      if (d < 1)
        picture.Scanline(y)[x] =
            MakeColor(int(224 - 30 * d), int(172 - 25 * d), int(140 - 20 * d), 255);
    }
  const TlxRect square = AttentionSquare(picture);
  // The square must reach left of 20 and right of 160 to hold the whole blob.
  EXPECT_LE(square.Left, 20);
  EXPECT_GE(square.Right, 160);
}

TEST_F(Framing, AutomaticCropFindsTheDetailTheCentredSquareMisses) {
  const std::string picture = Folder.File("patch.png");
  // ImageMagick puts a 100-pixel checkerboard at 450..549 of a grey 600 x 200 field, outside the
  // centred columns 200..400.
  const TToolResult made = icontest::RunTool({"convert", "-size", "600x200", "xc:#808080", "(",
                                              "-size", "100x100", "pattern:checkerboard", ")",
                                              "-geometry", "+450+50", "-composite", picture});
  ASSERT_EQ(made.ExitCode, 0) << made.Errors;
  // Counts the distinct pixel values of the 256-pixel icon made with Options. One value means a
  // flat picture.
  const auto distinct = [&](const std::vector<std::string>& Options) {
    std::vector<std::string> arguments{"convert", picture, "-o", Folder.File("patch_icon.png")};
    arguments.insert(arguments.end(), Options.begin(), Options.end());
    const TToolResult result = Run(arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    TMemoryStream stream(ReadFile(Folder.File("patch_icon.png")));
    const lx::detail::TDecodedImage icon = lx::detail::DecodeImage(stream);
    std::set<uint32_t> colours(icon.Pixels.get(), icon.Pixels.get() + 256 * 256);
    return colours.size();
  };
  EXPECT_EQ(distinct({}), 1u) << "the centred square is flat grey";
  EXPECT_GT(distinct({"--crop", "auto"}), 10u) << "the automatic square holds the patch";
}

}  // namespace
