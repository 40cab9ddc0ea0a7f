#include "scene/objects/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scene/core/bitmap.h"

namespace {

std::vector<TlxColor> Pixels(const TlxBitmap& B) {
  return {B.Bits(), B.Bits() + B.Width() * B.Height()};
}

uint8_t Channel(TlxColor C, int Index) {
  return C >> (8 * Index) & 0xFF;
}

// The stack blur written the long way, with its ring of samples and running sums, one channel
// of one line at a time: the oracle for the fast version. Get(i) reads sample i of the line,
// Put(i, v) writes its result.
template <class Get, class Put>
void RingBlurLine(int Length, int Radius, Get&& Sample, Put&& Store) {
  const int div = 2 * Radius + 1, weight = (Radius + 1) * (Radius + 1);
  std::vector<int> ring(div);
  int sum = 0, out = 0, in = 0;
  for (int i = -Radius; i <= Radius; ++i) {
    const int v = Sample(std::clamp(i, 0, Length - 1));
    ring[i + Radius] = v;
    sum += v * (Radius + 1 - std::abs(i));
    (i <= 0 ? out : in) += v;
  }
  int pointer = Radius;
  for (int x = 0; x < Length; ++x) {
    Store(x, sum / weight);
    sum -= out;
    int& oldest = ring[(pointer - Radius + div) % div];
    out -= oldest;
    oldest = Sample(std::min(x + Radius + 1, Length - 1));
    in += oldest;
    sum += in;
    pointer = (pointer + 1) % div;
    out += ring[pointer];
    in -= ring[pointer];
  }
}

void RingBlur(TlxBitmap& B, int Radius) {
  const int w = B.Width(), h = B.Height();
  std::vector<int> plane(size_t(w) * h);
  for (int c = 0; c < 4; ++c) {
    for (int y = 0; y < h; ++y)
      RingBlurLine(
          w, Radius, [&](int x) { return int(Channel(B.Scanline(y)[x], c)); },
          [&](int x, int v) { plane[y * w + x] = v; });
    for (int x = 0; x < w; ++x)
      RingBlurLine(
          h, Radius, [&](int y) { return plane[y * w + x]; },
          [&](int y, int v) {
            TlxColor& p = B.Scanline(y)[x];
            p = (p & ~(TlxColor{0xFF} << 8 * c)) | TlxColor(v) << 8 * c;
          });
  }
}

// Valid premultiplied pixels (no channel above alpha), a quarter of them transparent.
void FillRandomly(TlxBitmap& B, unsigned Seed) {
  std::mt19937 random(Seed);
  for (int i = 0; i < B.Width() * B.Height(); ++i) {
    const int alpha = random() % 4 == 0 ? 0 : int(random() % 256);
    const auto channel = [&] { return int(random() % (alpha + 1)); };
    B.Bits()[i] = MakeColor(channel(), channel(), channel(), alpha);
  }
}

struct RingCase {
  int width, height, radius;
};

class BlurMatchesTheRingFormulation : public ::testing::TestWithParam<RingCase> {};

TEST_P(BlurMatchesTheRingFormulation, OnRandomPremultipliedPixels) {
  const RingCase c = GetParam();
  TlxBitmap fast(c.width, c.height);
  FillRandomly(fast, unsigned(c.width * 1000 + c.height * 10 + c.radius));
  TlxBitmap slow(c.width, c.height);
  slow.Assign(fast);
  BlurBitmap(fast, c.radius);
  RingBlur(slow, c.radius);
  EXPECT_EQ(Pixels(fast), Pixels(slow));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlurMatchesTheRingFormulation,
                         ::testing::Values(RingCase{1, 1, 3}, RingCase{1, 9, 2}, RingCase{9, 1, 2},
                                           RingCase{5, 3, 10},  // a window wider than the bitmap
                                           RingCase{37, 23, 1}, RingCase{37, 23, 2},
                                           RingCase{40, 31, 7}, RingCase{64, 48, 30},
                                           // Weights that are powers of two: 16², 64², 128².
                                           RingCase{33, 17, 15}, RingCase{90, 20, 63},
                                           RingCase{20, 130, 127},
                                           RingCase{70, 9, MaxBlurBitmapRadius}),
                         [](const ::testing::TestParamInfo<RingCase>& Info) {
                           return std::to_string(Info.param.width) + "x" +
                                  std::to_string(Info.param.height) + "_r" +
                                  std::to_string(Info.param.radius);
                         });

TEST(BlurBitmap, LeavesTheBitmapAloneForRadiiOfZeroAndBelow) {
  TlxBitmap b(13, 7);
  FillRandomly(b, 7);
  const std::vector<TlxColor> before = Pixels(b);
  for (int radius : {0, -1, INT_MIN}) {
    BlurBitmap(b, radius);
    EXPECT_EQ(Pixels(b), before) << radius;
  }
  // A bitmap without pixels has nothing to blur.
  BlurBitmap(*TlxBitmap::CreateEmpty(), 5);
}

TEST(BlurBitmap, ClampsHugeRadiiToTheLargestItUses) {
  TlxBitmap clamped(40, 20), largest(40, 20);
  FillRandomly(clamped, 11);
  largest.Assign(clamped);
  BlurBitmap(clamped, INT_MAX);
  BlurBitmap(largest, MaxBlurBitmapRadius);
  EXPECT_EQ(Pixels(clamped), Pixels(largest));
}

TEST(BlurBitmap, LeavesAUniformBitmapUnchangedAtAnyRadius) {
  for (TlxColor color : {0xFFFFFFFFu, 0x80402010u, 0x01010000u, 0xFF000000u}) {
    for (int radius : {1, 2, 30, MaxBlurBitmapRadius}) {
      TlxBitmap b(17, 11);
      b.Clear(color);
      const std::vector<TlxColor> before = Pixels(b);
      BlurBitmap(b, radius);
      EXPECT_EQ(Pixels(b), before) << std::hex << color << std::dec << " radius " << radius;
    }
  }
}

// A single opaque white pixel far from the edges spreads into the separable tent of weights
// t(i) = r + 1 - |i|, each pass dividing by (r + 1)² with truncation.
TEST(BlurBitmap, SpreadsASinglePixelIntoTheTruncatedSeparableTent) {
  for (int radius : {1, 2, 5, 12}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    const int size = 4 * radius + 3, centre = size / 2, weight = (radius + 1) * (radius + 1);
    TlxBitmap b(size, size);
    b.Scanline(centre)[centre] = 0xFFFFFFFF;
    BlurBitmap(b, radius);
    const auto tent = [&](int i) { return std::max(radius + 1 - std::abs(i), 0); };
    int total = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const TlxColor p = b.Scanline(y)[x];
        const int expected = 255 * tent(x - centre) / weight * tent(y - centre) / weight;
        ASSERT_EQ(p, TlxColor(expected) * 0x01010101u) << x << "," << y;
        EXPECT_EQ(p, b.Scanline(size - 1 - y)[size - 1 - x]);  // symmetric about the centre
        total += ColorAlpha(p);
      }
    }
    // The whole of 255 is spread out; only the truncation of each quotient (less than one unit
    // per pixel in each pass) is lost.
    const int taps = 2 * radius + 1;
    EXPECT_LE(total, 255);
    EXPECT_GT(total, 255 - taps - taps * taps);
  }
}

TEST(BlurBitmap, KnowsTheRadiusOneKernelByHeart) {
  TlxBitmap b(5, 5);
  b.Scanline(2)[2] = 0xFF000000;
  BlurBitmap(b, 1);
  // Weights 1 2 1 over 4 in each direction: 255 -> 63, 127, 63 -> 15, 31, 15 / 31, 63, 31.
  const int expected[5][5] = {
      {0, 0, 0, 0, 0}, {0, 15, 31, 15, 0}, {0, 31, 63, 31, 0}, {0, 15, 31, 15, 0}, {0, 0, 0, 0, 0}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(b.Scanline(y)[x], TlxColor(expected[y][x]) << 24) << x << "," << y;
}

TEST(BlurBitmap, SoftensAnEdgeOverTheWindowAndKeepsTheBorderPixelsRepeated) {
  // Opaque on the left half, transparent on the right: every row the same.
  const int width = 40, radius = 4;
  TlxBitmap b(width, 3);
  for (int y = 0; y < 3; ++y)
    std::fill_n(b.Scanline(y), width / 2, 0xFF000000u);
  BlurBitmap(b, radius);
  for (int y = 0; y < 3; ++y) {
    const TlxColor* row = b.Scanline(y);
    // Far from the edge, and at the bitmap's own borders, nothing changes.
    EXPECT_EQ(ColorAlpha(row[0]), 255);
    EXPECT_EQ(ColorAlpha(row[width / 2 - radius - 1]), 255);
    EXPECT_EQ(ColorAlpha(row[width / 2 + radius]), 0);
    EXPECT_EQ(ColorAlpha(row[width - 1]), 0);
    // Across the edge the alpha falls strictly, through about half.
    for (int x = width / 2 - radius; x < width / 2 + radius; ++x)
      EXPECT_GT(ColorAlpha(row[x - 1]), ColorAlpha(row[x])) << x;
    EXPECT_NEAR(ColorAlpha(row[width / 2 - 1]) + ColorAlpha(row[width / 2]), 255, 2);
  }
}

}  // namespace
