/*
 * Checks TIconComposer, which turns a selection of a picture into a 256-pixel crop read from a
 * bitmap pyramid, then renders a style onto a square result: distortion first, then texture, mask,
 * background and front. The fixture builds a 512-pixel pattern and its pyramid, and points the
 * composer at the selection before any test calls Crop256 or RenderStyle. Tests that need other
 * sources call SetSource again first. Pixels are compared with a per-channel tolerance, because
 * resampling may move each byte by a few units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/iconfiles/icon_file_support.h"
#include "app/styles/icon_composer.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/canvas.h"
#include "scene/core/color.h"

namespace {

// Channel-wise largest difference between two premultiplied pixels.
int Difference(TlxColor A, TlxColor B) {
  // Each of the four bytes is compared, alpha included, and the largest gap wins: 0xFF102030
  // against 0xFF122030 gives 2.
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(int(A >> shift & 0xFF) - int(B >> shift & 0xFF)));
  return worst;
}

// Clear fills the whole square with one colour. Several tests need a neutral texture, a flat mask
// or a solid background, and this builds each of them.
std::unique_ptr<TlxBitmap> Uniform(int Size, TlxColor Color) {
  auto bitmap = std::make_unique<TlxBitmap>(Size, Size);
  bitmap->Clear(Color);
  return bitmap;
}

class IconComposer : public ::testing::Test {
 protected:
  // Picture is declared before Pyramid, so it is built first and the pyramid can read from it.
  // Swapping the two declarations would hand the pyramid an empty pointer.
  IconComposer() : Picture(icontest::PatternBitmap(512, 3)), Pyramid(*Picture) {
    // The picture shown 256 wide: the selection (64, 64, 192, 192) is its middle half.
    Composer.SetSource(Pyramid, {64, 64, 192, 192}, 256);
  }
  // Each call replaces Result, which frees the bitmap the previous call returned. A reference kept
  // from an earlier Render must not be read after the next one.
  TlxBitmap& Render(const TStyleView& Style, int Size = FullSize) {
    Result = std::make_unique<TlxBitmap>(Size, Size);
    Composer.RenderStyle(*Result, Style);
    return *Result;
  }
  std::unique_ptr<TlxBitmap> Picture;
  TlxBitmapPyramid Pyramid;
  TIconComposer Composer;
  std::unique_ptr<TlxBitmap> Result;
};

TEST_F(IconComposer, WithoutLayersOrDistortionTheStyleIsThePlainCrop) {
  TlxBitmap& result = Render({});
  TlxBitmap& crop = Composer.Crop256();
  // Every seventeenth row is checked on the anti-diagonal, from (255, 0) down to (0, 255).
  for (int i = 0; i < 256; i += 17)
    EXPECT_EQ(result.Scanline(i)[255 - i], crop.Scanline(i)[255 - i]) << i;
  // The crop is the picture's middle half scaled 1:1 (512 picture pixels shown 256 wide).
  EXPECT_LE(Difference(crop.Scanline(10)[20], Picture->Scanline(138)[148]), 2);
}

TEST_F(IconComposer, EachCropReadsTheHalvingOfThePictureThatSuitsItsScale) {
  // Soft gradients: the crops compare with the area filter's result over the whole picture.
  TlxBitmap smooth(512, 512);
  // The channels change by at most one unit per pixel. Averaging by different routes can then
  // differ by only about a unit.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      smooth.Scanline(y)[x] = MakeColor(x / 2, y / 2, (x + y) / 4, 255);
  TlxBitmapPyramid pyramid(smooth);
  Composer.SetSource(pyramid, {64, 64, 192, 192}, 256);
  Composer.Crop256();
  EXPECT_EQ(pyramid.LevelsMade(), 0);  // 256 picture pixels onto 256
  TlxBitmap& preview = Render({}, PreviewSize);
  EXPECT_EQ(pyramid.LevelsMade(), 2);  // 256 onto 48: the quarter, shrunk the rest of the way
  // The reference draws the same picture region, 128 to 384, straight down to 48 pixels from the
  // full picture. Agreement within 1 shows that the halved levels give the same result.
  TlxBitmap direct(PreviewSize, PreviewSize);
  direct.Canvas()->DrawBitmap(smooth, {128, 128, 384, 384}, {0, 0, 48, 48}, 1, false);
  for (int y = 0; y < PreviewSize; y += 5)
    for (int x = 0; x < PreviewSize; x += 5)
      EXPECT_LE(Difference(preview.Scanline(y)[x], direct.Scanline(y)[x]), 1) << x << "," << y;
}

TEST_F(IconComposer, APartOfTheSelectionOutsideThePictureStaysTransparent) {
  // View x from -64 to 64 is picture x from -128 to 128. The crop's left half, x 0 to 127,
  // therefore lies outside the picture, and x 200 lies inside it.
  Composer.SetSource(Pyramid, {-64, 0, 64, 128}, 256);
  TlxBitmap& crop = Composer.Crop256();
  EXPECT_EQ(crop.Scanline(100)[50], 0u);
  EXPECT_EQ(ColorAlpha(crop.Scanline(100)[200]), 255);
}

TEST_F(IconComposer, AnIdentityPerspectiveReproducesTheCrop) {
  TStyleView style;
  // The corners are left at their defaults, and the test expects the output to match the plain
  // crop. An 8-pixel border is skipped, and 3 units of resampling error are allowed.
  style.Distortion.Kind = dkPerspective;
  TlxBitmap& result = Render(style);
  TlxBitmap& crop = Composer.Crop256();
  int worst = 0;
  for (int y = 8; y < 248; y += 8)
    for (int x = 8; x < 248; x += 8)
      worst = std::max(worst, Difference(result.Scanline(y)[x], crop.Scanline(y)[x]));
  EXPECT_LE(worst, 3);
}

TEST_F(IconComposer, APerspectiveFillsOnlyItsQuadrilateral) {
  TStyleView style;
  style.Distortion.Kind = dkPerspective;
  // Quarter-point corners give the square 64 to 192. Pixels (10, 10) and (250, 250) lie outside
  // it, so they must stay fully transparent.
  style.Distortion.Corners = {TlxPoint{0.25f, 0.25f}, TlxPoint{0.75f, 0.25f},
                              TlxPoint{0.75f, 0.75f}, TlxPoint{0.25f, 0.75f}};
  TlxBitmap& result = Render(style);
  EXPECT_EQ(result.Scanline(10)[10], 0u);
  EXPECT_EQ(ColorAlpha(result.Scanline(128)[128]), 255);
  EXPECT_EQ(result.Scanline(250)[250], 0u);
  // Corners that make no quadrilateral draw nothing and do not hang.
  style.Distortion.Corners = {TlxPoint{0.5f, 0.5f}, TlxPoint{0.5f, 0.5f}, TlxPoint{0.5f, 0.5f},
                              TlxPoint{0.5f, 0.5f}};
  EXPECT_EQ(Render(style).Scanline(128)[128], 0u);
  // One corner that is NaN and another that is huge must also give an empty result rather than
  // stray pixels.
  style.Distortion.Corners[2] = {NAN, 1e30f};
  EXPECT_EQ(Render(style).Scanline(128)[128], 0u);
}

TEST_F(IconComposer, RotationTurnsAboutTheOriginThenShifts) {
  TStyleView style;
  style.Distortion.Kind = dkRotateShift;
  style.Distortion.Rotation = 90;
  style.Distortion.Shift = {1, 0};
  TlxBitmap& result = Render(style);
  TlxBitmap& crop = Composer.Crop256();
  // (x, y) lands at (256 - y, x).
  EXPECT_LE(Difference(result.Scanline(40)[256 - 100 - 1], crop.Scanline(100)[40]), 3);
  EXPECT_EQ(ColorAlpha(result.Scanline(128)[128]), 255);
}

TEST_F(IconComposer, AUniformTextureLeavesThePictureAndAMaskSetsTheAlpha) {
  TStyleView style;
  // A uniform 0x80 grey texture must leave the crop exactly as it was. The 48-pixel copy serves
  // the render at PreviewSize.
  auto texture = Uniform(256, 0xFF808080);
  auto preview = Uniform(48, 0xFF808080);
  style.Full.Texture = texture.get();
  style.Preview.Texture = preview.get();
  TlxBitmap& full = Render(style);
  EXPECT_EQ(full.Scanline(77)[33], Composer.Crop256().Scanline(77)[33]);
  TlxBitmap& small = Render(style, PreviewSize);
  EXPECT_EQ(ColorAlpha(small.Scanline(5)[5]), 255);

  auto mask = std::make_unique<TlxBitmap>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      mask->Scanline(y)[x] = x < 128 ? 0xFF000000 : 0xFFFF0000;
  TStyleView masked;
  masked.Full.Mask = mask.get();
  TlxBitmap& cut = Render(masked);
  EXPECT_EQ(cut.Scanline(50)[50], 0u);
  EXPECT_EQ(cut.Scanline(50)[200], Composer.Crop256().Scanline(50)[200]);
}

TEST_F(IconComposer, TextureAndMaskKeepTheColourOfTranslucentPixels) {
  auto translucent = Uniform(512, MakeColor(200, 100, 50, 128));  // Clear takes straight colour
  TlxBitmapPyramid translucentPyramid(*translucent);
  Composer.SetSource(translucentPyramid, {0, 0, 256, 256}, 256);
  auto mask = Uniform(256, 0xFF800000);  // red 128: halves the alpha
  TStyleView style;
  style.Full.Mask = mask.get();
  // The mask halves the alpha, so 128 becomes about 64. Unpremultiplying then recovers the colour
  // so it can be compared with the straight values that were put in.
  const TlxColor straight = ColorUnpremultiply(Render(style).Scanline(100)[100]);
  EXPECT_NEAR(ColorAlpha(straight), 64, 1);
  // At alpha 64 a stored step is 4 units of straight colour; premultiplying twice would halve it.
  EXPECT_NEAR(ColorRed(straight), 200, 6);
  EXPECT_NEAR(ColorGreen(straight), 100, 6);
  EXPECT_NEAR(ColorBlue(straight), 50, 6);
}

TEST_F(IconComposer, ATextureWithoutReferenceBrightnessCountsAsAbsent) {
  TStyleView style;
  auto texture = Uniform(256, 0xFFFFFF00);  // blue byte 0 at the top left
  style.Full.Texture = texture.get();
  // The texture must be ignored entirely, so the result equals the crop exactly.
  EXPECT_EQ(Render(style).Scanline(60)[60], Composer.Crop256().Scanline(60)[60]);
}

TEST_F(IconComposer, TheBackgroundGoesUnderAndTheFrontOver) {
  Composer.SetSource(Pyramid, {-128, -128, 0, 0}, 256);  // wholly outside: transparent
  auto background = Uniform(256, 0xFF0000FF);
  auto front = std::make_unique<TlxBitmap>(256, 256);
  front->Scanline(10)[10] = 0xFFFF0000;
  TStyleView style;
  style.Full.Background = background.get();
  style.Full.Front = front.get();
  TlxBitmap& result = Render(style);
  // The crop is wholly transparent here, so the blue background shows wherever the front is empty.
  // At (10, 10), the front's red pixel covers it.
  EXPECT_EQ(result.Scanline(100)[100], 0xFF0000FFu);
  EXPECT_EQ(result.Scanline(10)[10], 0xFFFF0000u);
}

}  // namespace
