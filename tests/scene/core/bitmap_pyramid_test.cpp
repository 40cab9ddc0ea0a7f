#include "scene/core/bitmap_pyramid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"

namespace {

// Premultiplied noise: every channel random, colour never above alpha.
void FillWithNoise(TlxBitmap& B, unsigned Seed) {
  std::mt19937 random(Seed);
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      const uint32_t a = random() % 256;
      const uint32_t r = random() % (a + 1), g = random() % (a + 1), b = random() % (a + 1);
      B.Scanline(y)[x] = a << 24 | r << 16 | g << 8 | b;
    }
}

int Channel(TlxColor C, int Shift) {
  return int(C >> Shift & 0xFF);
}

// The largest difference of any channel.
int Difference(TlxColor A, TlxColor B) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(Channel(A, shift) - Channel(B, shift)));
  return most;
}

class BitmapPyramid : public ::testing::Test {
 protected:
  void SetUp() override { InstallCairoCanvas(); }
};

}  // namespace

TEST(HalveBitmap, EachPixelIsTheRoundedMeanOfTheTwoByTwoBeneathIt) {
  struct Case {
    int Width, Height, HalfWidth, HalfHeight;
  };
  // Odd sides take their last column or row twice.
  for (const Case& c : {Case{6, 4, 3, 2}, Case{5, 3, 3, 2}, Case{1, 1, 1, 1}, Case{7, 1, 4, 1}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    TlxBitmap source(c.Width, c.Height), half;
    FillWithNoise(source, unsigned(c.Width * 31 + c.Height));
    HalveBitmap(source, half);
    ASSERT_EQ(half.Width(), c.HalfWidth);
    ASSERT_EQ(half.Height(), c.HalfHeight);
    for (int y = 0; y < c.HalfHeight; ++y)
      for (int x = 0; x < c.HalfWidth; ++x) {
        const int x0 = 2 * x, x1 = std::min(2 * x + 1, c.Width - 1);
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, c.Height - 1);
        const TlxColor got = half.Scanline(y)[x];
        for (int shift = 0; shift < 32; shift += 8) {
          const int sum =
              Channel(source.Scanline(y0)[x0], shift) + Channel(source.Scanline(y0)[x1], shift) +
              Channel(source.Scanline(y1)[x0], shift) + Channel(source.Scanline(y1)[x1], shift);
          ASSERT_EQ(Channel(got, shift), (sum + 2) / 4) << x << "," << y << " channel " << shift;
        }
        ASSERT_LE(Channel(got, 16), Channel(got, 24)) << "colour above alpha";
      }
  }
}

TEST_F(BitmapPyramid, ChoosesTheSmallestLevelThatStillCoversEveryDevicePixel) {
  TlxBitmap picture(100, 40);
  TlxBitmapPyramid pyramid(picture);
  struct Case {
    double Scale;
    int Level;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 100 pixels wide halves seven times down to one pixel: no level lies beyond.
  for (const Case& c :
       {Case{2, 0}, Case{1, 0}, Case{0.51, 0}, Case{0.5, 1}, Case{0.3, 1}, Case{0.25, 2},
        Case{0.2, 2}, Case{0.001, 7}, Case{0, 0}, Case{-1, 0}, Case{nan, 0}})
    EXPECT_EQ(pyramid.LevelFor(c.Scale), c.Level) << c.Scale;
}

// Draws Picture (all of it) W x H through a pyramid and straight with the canvas' area filter;
// returns the largest and the mean channel difference of the two.
struct TComparison {
  int Worst = 0;
  double Mean = 0;
  int Levels = 0;
};
TComparison CompareWithAreaFilter(TlxBitmap& Picture, int W, int H) {
  TlxBitmapPyramid pyramid(Picture);
  TlxBitmap drawn(W, H), direct(W, H);
  const TlxRect whole{0, 0, float(Picture.Width()), float(Picture.Height())};
  const TlxRect target{0, 0, float(W), float(H)};
  pyramid.Draw(*drawn.Canvas(), whole, target, 1);
  direct.Canvas()->DrawBitmap(Picture, whole, target, 1, false);
  TComparison result;
  result.Levels = pyramid.LevelsMade();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int d = Difference(drawn.Scanline(y)[x], direct.Scanline(y)[x]);
      result.Worst = std::max(result.Worst, d);
      result.Mean += d;
    }
  result.Mean /= W * H;
  return result;
}

// Soft gradients and one hard edge, as in a photo.
void FillLikeAPhoto(TlxBitmap& B) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      const uint32_t r = uint32_t(128 + 100 * std::sin(x / 37.0) * std::cos(y / 23.0));
      const uint32_t g = uint32_t(255 * x / B.Width()), b = x > 3 * y / 2 ? 220 : 30;
      B.Scanline(y)[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

TEST_F(BitmapPyramid, AnEighthIsTheThirdHalvingItselfTheAreaFiltersResultUpToRounding) {
  TlxBitmap picture(512, 256);
  FillWithNoise(picture, 7);
  const TComparison c = CompareWithAreaFilter(picture, 64, 32);
  EXPECT_EQ(c.Levels, 3);
  EXPECT_LE(c.Worst, 2);
}

TEST_F(BitmapPyramid, OtherScalesShrinkTheRestWithTheAreaFilter) {
  TlxBitmap picture(512, 256);
  FillLikeAPhoto(picture);
  struct Case {
    int Width, Height, Levels;
  };
  for (const Case& s : {Case{100, 50, 2}, Case{200, 100, 1}, Case{37, 19, 3}, Case{300, 150, 0}}) {
    SCOPED_TRACE(s.Width);
    const TComparison c = CompareWithAreaFilter(picture, s.Width, s.Height);
    EXPECT_EQ(c.Levels, s.Levels);
    // Halving first moves the edges of a footprint to whole level pixels: a little more or
    // less of a neighbour's colour, which shows only where the colour changes hard.
    EXPECT_LE(c.Mean, 2.0);
    EXPECT_LE(c.Worst, 32);  // a sixth of the hard edge's step
  }
}

TEST_F(BitmapPyramid, StripesFinerThanAPixelAverageOut) {
  for (const int period : {2, 3, 5}) {
    SCOPED_TRACE(period);
    TlxBitmap stripes(600, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 600; ++x)
        stripes.Scanline(y)[x] = x % period ? 0xFF000000u : 0xFFFFFFFFu;
    TlxBitmapPyramid pyramid(stripes);
    TlxBitmap drawn(70, 7);
    pyramid.Draw(*drawn.Canvas(), {0, 0, 600, 60}, {0, 0, 70, 7}, 1);
    // Every pixel shows grey, none a stripe; the row keeps the stripes' mean brightness.
    const int mean = 255 / period;
    double sum = 0;
    for (int x = 0; x < 70; ++x) {
      const int green = Channel(drawn.Scanline(3)[x], 8);
      EXPECT_NEAR(green, mean, period == 2 ? 1 : 32) << x;
      sum += green;
    }
    EXPECT_NEAR(sum / 70, mean, 2);
  }
}

TEST_F(BitmapPyramid, TheHalvingsFollowThePicture) {
  TlxBitmap picture(64, 64);
  picture.Clear(0xFFFF0000);
  TlxBitmapPyramid pyramid(picture);
  EXPECT_EQ(pyramid.Level(2).Scanline(5)[5], 0xFFFF0000u);
  EXPECT_EQ(pyramid.LevelsMade(), 2);

  // Told of new pixels, the pyramid makes its levels again.
  picture.Clear(0xFF0000FF);
  pyramid.PictureChanged();
  EXPECT_EQ(pyramid.LevelsMade(), 0);
  EXPECT_EQ(pyramid.Level(2).Scanline(5)[5], 0xFF0000FFu);

  // A new block of another size is noticed without being told.
  picture.SetSize(32, 16);
  picture.Clear(0xFF00FF00);
  EXPECT_EQ(pyramid.Level(1).Width(), 16);
  EXPECT_EQ(pyramid.Level(1).Height(), 8);
  EXPECT_EQ(pyramid.Level(1).Scanline(3)[3], 0xFF00FF00u);
  EXPECT_EQ(&pyramid.Level(0), &picture);
}
