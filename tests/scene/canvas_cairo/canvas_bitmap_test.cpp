// DrawBitmap and DrawThumbnail of the Cairo canvas: area-correct shrinking, nearest sampling,
// opacity, placement and the bitmap's own pixels as source and target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "canvas_test_support.h"

using canvas_test::CanvasFixture;
using canvas_test::ColorNear;

namespace {

constexpr TlxColor Black = 0xFF000000, White = 0xFFFFFFFF;

using Pattern = std::function<bool(int X, int Y)>;  // true: a white pixel

std::unique_ptr<TlxBitmap> PatternBitmap(int Size, const Pattern& IsWhite) {
  auto bitmap = std::make_unique<TlxBitmap>(Size, Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      bitmap->Scanline(y)[x] = IsWhite(x, y) ? White : Black;
  return bitmap;
}

// The length the interval from A0 to A1 shares with the interval from B0 to B1, or zero where they
// are apart; for example 2 to 3 against 2.5 to 4 gives 0.5.
double Overlap(double A0, double A1, double B0, double B1) {
  return std::max(0.0, std::min(A1, B1) - std::max(A0, B0));
}

// The grey level the source area under target pixel (X, Y) averages to, integrated directly.
double AreaAverage(const Pattern& IsWhite, int SourceSize, int TargetSize, int X, int Y) {
  // f is the source pixels per target pixel, so target pixel X spans X * f to (X + 1) * f; 256
  // into 100 gives f = 2.56, and pixel 1 spans 2.56 to 5.12.
  const double f = double(SourceSize) / TargetSize;
  const double x0 = X * f, x1 = (X + 1) * f, y0 = Y * f, y1 = (Y + 1) * f;
  double white = 0;
  // The loops run from the first partly covered source pixel to the last. Each white one adds the
  // area it shares with the footprint, and dividing by f * f turns that into a fraction of the
  // footprint. For a checkerboard into 128, f = 2, two of the four pixels are white, and 255 * 2 /
  // 4 = 127.5.
  for (int y = int(y0); y < std::ceil(y1); ++y)
    for (int x = int(x0); x < std::ceil(x1); ++x)
      if (IsWhite(x, y)) white += Overlap(x, x + 1, x0, x1) * Overlap(y, y + 1, y0, y1);
  return 255 * white / (f * f);
}

struct NamedPattern {
  const char* Name;
  Pattern IsWhite;
};

// Each pattern has detail one source pixel wide, so a shrink that samples only some source pixels
// strays from the area average here.
const NamedPattern SharpPatterns[] = {
    {"one-pixel checkerboard", [](int X, int Y) { return (X + Y) % 2 == 1; }},
    {"one-pixel lines every fourth column", [](int X, int) { return X % 4 == 0; }},
    {"one-pixel grid every third pixel", [](int X, int Y) { return X % 3 == 0 || Y % 3 == 0; }},
    {"thin diagonal lines", [](int X, int Y) { return (X + 2 * Y) % 5 == 0; }},
};

// Each pixel comes out opaque white where IsWhite holds and opaque black elsewhere, so every
// source pixel is either 0 or 255 in all three channels.
class BitmapDrawTest : public CanvasFixture {
 protected:
  // A target of Size x Size holding Source shrunk or stretched over its whole area.
  std::unique_ptr<TlxBitmap> DrawInto(TlxBitmap& Source, int Size, bool HighSpeed) {
    // The target gets its own canvas rather than the fixture's Canvas. HighSpeed picks nearest
    // sampling, as NearestSamplingStaysUnsmoothed shows, and the opacity is always 1.
    auto target = std::make_unique<TlxBitmap>(Size, Size);
    target->Canvas()->DrawBitmap(Source, MakeRect(0, 0, Source.Width(), Source.Height()),
                                 MakeRect(0, 0, Size, Size), 1, HighSpeed);
    return target;
  }
};

}  // namespace

TEST_F(BitmapDrawTest, HighQualityShrinkGivesTheAreaAverageEverywhere) {
  for (const NamedPattern& pattern : SharpPatterns) {
    auto source = PatternBitmap(256, pattern.IsWhite);
    // 100 does not divide 256, so its footprints start and end inside source pixels and test the
    // partial weights.
    for (int size : {16, 32, 48, 64, 128, 100}) {
      auto target = DrawInto(*source, size, false);
      double worst = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const TlxColor c = target->Scanline(y)[x];
          // The source is opaque and covers the whole target, so any alpha below 255 would mean a
          // pixel left partly uncovered.
          ASSERT_EQ(ColorAlpha(c), 255) << pattern.Name << " at " << size;
          const double expected = AreaAverage(pattern.IsWhite, 256, size, x, y);
          worst = std::max({worst, std::abs(ColorRed(c) - expected),
                            std::abs(ColorGreen(c) - expected), std::abs(ColorBlue(c) - expected)});
        }
      EXPECT_LE(worst, 2) << pattern.Name << " into " << size;
    }
  }
}

// A checkerboard averages to half white in any footprint, up to the small remainder of a
// fractional one such as 256 / 48, so every pixel must be within 2 of grey 0x80.
TEST_F(BitmapDrawTest, CheckerboardShrinksToEvenGreyAtEveryIconSize) {
  auto source = PatternBitmap(256, SharpPatterns[0].IsWhite);
  for (int size : {16, 32, 48, 64, 128}) {
    auto target = DrawInto(*source, size, false);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_TRUE(ColorNear(target->Scanline(y)[x], 0xFF808080, 2))
            << size << " at " << x << "," << y;
  }
}

TEST_F(BitmapDrawTest, NearestSamplingStaysUnsmoothed) {
  int colours[2] = {0, 0};
  for (const NamedPattern& pattern : SharpPatterns) {
    auto source = PatternBitmap(256, pattern.IsWhite);
    for (int size : {16, 48, 100}) {
      auto target = DrawInto(*source, size, true);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const TlxColor c = target->Scanline(y)[x];
          ASSERT_TRUE(c == Black || c == White)
              << ColorToText(c) << ": " << pattern.Name << " at " << size;
          // The index is 1 for white and 0 for black, so the two checks after the loops fail if
          // every target came out all one colour.
          ++colours[c == White];
        }
    }
  }
  EXPECT_GT(colours[0], 0);
  EXPECT_GT(colours[1], 0);
}

TEST_F(BitmapDrawTest, EnlargingWithHighQualityInterpolates) {
  // A 2 x 2 source, black on the left and white on the right, so when enlarged to 64 each source
  // column is 32 target pixels wide.
  auto source = PatternBitmap(2, [](int X, int) { return X == 1; });
  auto smooth = DrawInto(*source, 64, false);
  auto blocky = DrawInto(*source, 64, true);
  // Column 32 lies midway between the two pixel centres and blends to grey. Columns 2 and 61 lie
  // outside the centres, where the edge pixels continue unblended.
  EXPECT_TRUE(ColorNear(smooth->Scanline(10)[32], 0xFF808080, 8));
  EXPECT_EQ(smooth->Scanline(10)[2], Black);
  EXPECT_EQ(smooth->Scanline(10)[61], White);
  // Nearest sampling switches from black to white exactly where the two source columns meet,
  // between columns 31 and 32.
  EXPECT_EQ(blocky->Scanline(10)[31], Black);
  EXPECT_EQ(blocky->Scanline(10)[32], White);
}

TEST_F(BitmapDrawTest, OpacityScalesTheBitmapAndZeroDrawsNothing) {
  auto source = PatternBitmap(32, [](int, int) { return true; });
  for (bool highSpeed : {false, true}) {
    // With opacity 0 the first draw leaves the cleared target at 0. Half opacity on opaque white
    // then gives premultiplied 0x80808080.
    Target->Clear(0);
    Canvas->DrawBitmap(*source, MakeRect(0, 0, 32, 32), MakeRect(0, 0, 16, 16), 0, highSpeed);
    EXPECT_EQ(Pixel(8, 8), 0u);
    Canvas->DrawBitmap(*source, MakeRect(0, 0, 32, 32), MakeRect(0, 0, 16, 16), 0.5f, highSpeed);
    EXPECT_TRUE(ColorNear(Pixel(8, 8), 0x80808080, 1));
  }
}

TEST_F(BitmapDrawTest, FractionalEdgesCoverTheirPixelsInPart) {
  auto source = PatternBitmap(64, [](int, int) { return true; });
  // Starting at 0.5, the corner pixel is covered by a quarter, 64, and edge pixels by half, 128.
  // The right edge at 16.5 covers half of column 16 and none of column 17.
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 64, 64), MakeRect(0.5f, 0.5f, 16.5f, 16.5f), 1, false);
  EXPECT_NEAR(Alpha(0, 0), 64, 2);
  EXPECT_NEAR(Alpha(8, 0), 128, 2);
  EXPECT_EQ(Alpha(8, 8), 255);
  EXPECT_NEAR(Alpha(16, 8), 128, 2);
  EXPECT_EQ(Alpha(17, 8), 0);
}

TEST_F(BitmapDrawTest, SourceRectangleSelectsAndMirrors) {
  auto source = PatternBitmap(64, [](int X, int) { return X < 32; });
  // The right half only: black.
  Canvas->DrawBitmap(*source, MakeRect(32, 0, 64, 64), MakeRect(0, 0, 16, 16), 1, false);
  EXPECT_EQ(Pixel(2, 2), Black);
  EXPECT_EQ(Pixel(13, 13), Black);
  // The whole picture into a rectangle running right to left: white on the right.
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 64, 64), MakeRect(48, 20, 16, 36), 1, false);
  EXPECT_EQ(Pixel(20, 28), Black);
  EXPECT_EQ(Pixel(44, 28), White);
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 64, 64), MakeRect(48, 40, 16, 56), 1, true);
  EXPECT_EQ(Pixel(20, 48), Black);
  EXPECT_EQ(Pixel(44, 48), White);
}

TEST_F(BitmapDrawTest, RotatedShrinkStillAverages) {
  auto source = PatternBitmap(256, SharpPatterns[0].IsWhite);
  const float angle = DegToRad(30);
  TlxMatrix m = MatrixRotation(angle);
  // Translating after the 30 degree rotation keeps the rotated square on the 64 x 64 target.
  m.M31 = 32;
  m.M32 = 8;
  Canvas->SetMatrix(m);
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 256, 256), MakeRect(0, 0, 32, 32), 1, false);
  // Pixels well inside the rotated square.
  for (TlxPoint p : {TlxPoint{30, 25}, TlxPoint{25, 35}, TlxPoint{35, 30}})
    EXPECT_TRUE(ColorNear(Pixel(int(p.X), int(p.Y)), 0xFF808080, 4)) << p.X << "," << p.Y;
}

TEST_F(BitmapDrawTest, ShrinkingKeepsToTheClip) {
  auto source = PatternBitmap(256, [](int, int) { return true; });
  Canvas->IntersectClipRect(MakeRect(10, 10, 20, 20));
  // The 256 pixels shrink into 64 with a clip of 10 to 20, and nothing may spill past the clip.
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 256, 256), MakeRect(0, 0, 64, 64), 1, false);
  EXPECT_EQ(Pixel(15, 15), White);
  EXPECT_EQ(Pixel(5, 15), 0u);
  EXPECT_EQ(Pixel(25, 25), 0u);
}

TEST_F(BitmapDrawTest, ShrinkingUnderSeveralClipRectanglesFillsEachAndNothingBetween) {
  // As a paint of two dirty rectangles far apart clips: each is shrunk into on its own.
  const Pattern& checkers = SharpPatterns[0].IsWhite;
  auto source = PatternBitmap(256, checkers);
  const TlxRect clips[] = {MakeRect(2, 3, 9, 11), MakeRect(40, 44, 61, 50)};
  Canvas->SetClipRects(clips);
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 256, 256), MakeRect(0, 0, 64, 64), 1, false);
  // The clips' right and bottom sides are exclusive, so (8, 10) and (60, 49) lie inside while (9,
  // 10) and (61, 49) just outside are checked below.
  for (const auto& [x, y] : {std::pair{2, 3}, {8, 10}, {40, 44}, {60, 49}, {50, 46}})
    EXPECT_TRUE(ColorNear(Pixel(x, y), 0xFF808080, 2)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{9, 10}, {20, 20}, {39, 45}, {50, 43}, {61, 49}, {30, 5}})
    EXPECT_EQ(Pixel(x, y), 0u) << x << "," << y;
}

TEST(CanvasBitmapWindow, ShrinksIntoTheWindowBufferUnderItsMatrix) {
  InstallCairoCanvas();
  auto window = DefaultCanvasClass().Create(100, 80);
  auto source = PatternBitmap(256, SharpPatterns[0].IsWhite);
  TlxMatrix m = IdentityMatrix;
  m.M31 = 40;
  m.M32 = 30;
  // The translation by (40, 30) places the 32 x 32 destination at columns 40 to 71 and rows 30 to
  // 61 of the buffer.
  window->SetMatrix(m);
  window->DrawBitmap(*source, MakeRect(0, 0, 256, 256), MakeRect(0, 0, 32, 32), 1, false);
  // The buffer is read row by row with 100 pixels to a row, so bits[45 * 100 + 55] is column 55 of
  // row 45. Column 39, row 29 and (72, 62) lie just outside the drawn square.
  const TlxColor* bits = window->BufferBits();
  EXPECT_TRUE(ColorNear(bits[45 * 100 + 55], 0xFF808080, 2));
  EXPECT_EQ(bits[45 * 100 + 39], 0u);
  EXPECT_EQ(bits[29 * 100 + 55], 0u);
  EXPECT_EQ(bits[62 * 100 + 72], 0u);
}

TEST_F(BitmapDrawTest, BitmapCanvasDrawsIntoTheBitmapsOwnPixels) {
  auto source = PatternBitmap(8, [](int, int) { return true; });
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 8, 8), MakeRect(0, 0, 8, 8), 1, false);
  EXPECT_EQ(Target->Scanline(4)[4], White);
  // NeedUpdate goes false after the source is drawn and true again once its pixels change, and the
  // second draw must show the new red.
  EXPECT_FALSE(source->NeedUpdate);
  // Pixels the source changes itself are seen by the next draw.
  source->Clear(0xFFFF0000);
  EXPECT_TRUE(source->NeedUpdate);
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 8, 8), MakeRect(0, 0, 8, 8), 1, false);
  EXPECT_EQ(Target->Scanline(4)[4], 0xFFFF0000u);
}

TEST_F(BitmapDrawTest, ASourceThatChangedSizeIsDrawnAtItsNewSize) {
  auto source = PatternBitmap(8, [](int, int) { return true; });
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 8, 8), MakeRect(0, 0, 8, 8), 1, true);
  source->SetSize(16, 16);
  source->Clear(0xFF0000FF);
  Canvas->DrawBitmap(*source, MakeRect(0, 0, 16, 16), MakeRect(0, 0, 16, 16), 1, true);
  // Pixel (12, 12) lies outside the old 8 x 8 size, so only a draw at the new size can reach it.
  EXPECT_EQ(Pixel(12, 12), 0xFF0000FFu);
}

TEST_F(BitmapDrawTest, ThumbnailScalesByTheWidthAndKeepsTheScale) {
  auto source = PatternBitmap(128, [](int, int) { return true; });
  // The 128 pixel width maps onto 16, a scale of one eighth. The height of 999 does not stretch it
  // further, so (17, 17) stays empty.
  Canvas->DrawThumbnail(*source, 16, 999);
  EXPECT_EQ(Pixel(15, 15), White);
  EXPECT_EQ(Pixel(17, 17), 0u);
  // The device transform keeps the scale for what follows; Matrix is unchanged.
  EXPECT_EQ(Canvas->Matrix(), IdentityMatrix);
  // A 128 x 128 fill still covers only 16 x 16, because the thumbnail's scale stays in force while
  // Matrix() reports the identity.
  FillPlain(MakeRect(0, 0, 128, 128));
  EXPECT_EQ(Pixel(15, 15), White);
  EXPECT_EQ(Pixel(17, 17), 0u);
}

TEST(CanvasBitmapWindow, ThumbnailsAreForBitmapCanvasesOnly) {
  InstallCairoCanvas();
  auto window = DefaultCanvasClass().Create(20, 20);
  auto source = PatternBitmap(8, [](int, int) { return true; });
  // On a window canvas DrawThumbnail leaves the buffer untouched, so the pixel stays 0.
  window->DrawThumbnail(*source, 8, 8);
  EXPECT_EQ(window->BufferBits()[4 * 20 + 4], 0u);
}
