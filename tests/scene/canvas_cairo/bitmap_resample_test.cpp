// ResampleInto, the canvas-free drawing of the batch commands, against the canvas' own
// high-quality DrawBitmap, which it stands in for.

#include "scene/canvas_cairo/bitmap_resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "canvas_test_support.h"

namespace {

// Soft gradients with a hard edge and translucent parts.
void FillSample(TlxBitmap& B) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      const int a = x < B.Width() / 3 ? 160 : 255;
      const int r = (x * 255 / std::max(1, B.Width() - 1)) * a / 255;
      const int g = (y > B.Height() / 2 ? 220 : 40) * a / 255;
      const int b = int(127 + 120 * std::sin(x / 5.0 + y / 7.0)) * a / 255;
      B.Scanline(y)[x] = TlxColor(a) << 24 | TlxColor(r) << 16 | TlxColor(g) << 8 | TlxColor(b);
    }
}

int Difference(TlxColor A, TlxColor B) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(int(A >> shift & 0xFF) - int(B >> shift & 0xFF)));
  return most;
}

struct TCase {
  const char* Name;
  int SourceWidth, SourceHeight;
  TlxRect Src;
  int Width, Height;
  int Tolerance;
};

class ResampleIntoTest : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override { InstallCairoCanvas(); }
};

}  // namespace

TEST_P(ResampleIntoTest, DrawsWhatTheCanvasDrawsWithHighQuality) {
  const TCase& c = GetParam();
  TlxBitmap source(c.SourceWidth, c.SourceHeight);
  FillSample(source);
  TlxBitmap resampled(c.Width, c.Height), drawn(c.Width, c.Height);
  resampled.Clear(0xFFFF00FF);  // replaced, not drawn over
  lx::detail::ResampleInto(resampled, source, c.Src);
  drawn.Canvas()->DrawBitmap(source, c.Src, {0, 0, float(c.Width), float(c.Height)}, 1, false);
  int worst = 0;
  for (int y = 0; y < c.Height; ++y)
    for (int x = 0; x < c.Width; ++x)
      worst = std::max(worst, Difference(resampled.Scanline(y)[x], drawn.Scanline(y)[x]));
  EXPECT_LE(worst, c.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ResampleIntoTest,
    ::testing::Values(
        // Shrinking is the same area average: the same pixels.
        TCase{"ShrinksAWholePicture", 300, 200, {0, 0, 300, 200}, 64, 48, 0},
        TCase{"ShrinksACentredSquare", 400, 300, {50, 0, 350, 300}, 256, 256, 0},
        TCase{"ShrinksAFractionalRectangle", 90, 90, {10.5f, 3.25f, 80.5f, 73.25f}, 16, 16, 0},
        // Growing interpolates between the four nearest pixels, the edge ones continuing
        // (Cairo weighs in 128ths, this in 256ths).
        TCase{"GrowsAWholePicture", 40, 30, {0, 0, 40, 30}, 256, 192, 1},
        TCase{"GrowsACentredSquare", 48, 32, {8, 0, 40, 32}, 256, 256, 1},
        // One axis shrinks while the other grows.
        TCase{"ShrinksOneAxisAndGrowsTheOther", 300, 20, {0, 0, 300, 20}, 100, 80, 6}),
    [](const ::testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

TEST(ResampleInto, AnEmptyRectangleLeavesATransparentTarget) {
  TlxBitmap source(10, 10), target(4, 4);
  source.Clear(0xFF00FF00);
  target.Clear(0xFFFFFFFF);
  lx::detail::ResampleInto(target, source, {3, 3, 3, 8});
  EXPECT_EQ(target.Scanline(2)[2], 0u);
}
