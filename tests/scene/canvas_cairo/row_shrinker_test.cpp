// The row shrinker on its own: the same averages as the area resampler, whatever order and
// in whatever parts the rows arrive.

#include "scene/canvas_cairo/row_shrinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "scene/canvas_cairo/area_resample.h"

using lx::detail::TRowShrinker;

namespace {

struct TSize {
  int Width, Height;
};

// Premultiplied pixels of every alpha, colours never above their alpha.
std::vector<TlxColor> Noise(TSize Size, unsigned Seed) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(Seed);
  std::vector<TlxColor> pixels(size_t(Size.Width) * Size.Height);
  for (TlxColor& pixel : pixels) {
    const uint32_t alpha = random() % 256;
    // Alpha sits in the top byte; each colour channel is drawn from 0 to alpha, so the
    // premultiplied rule holds and alpha 0 gives a fully zero pixel.
    pixel = alpha << 24;
    for (int c = 0; c < 3; ++c)
      pixel |= (alpha == 0 ? 0 : random() % (alpha + 1)) << (8 * c);
  }
  return pixels;
}

std::vector<TlxColor> Shrunk(TRowShrinker& Shrinker, TSize Target) {
  // Finish is called once per shrinker; Target.Width * Target.Height pixels are copied out of its
  // block.
  const TlxPixelBlock block = Shrinker.Finish();
  return {block.get(), block.get() + size_t(Target.Width) * Target.Height};
}

// Rows top to bottom, each whole.
std::vector<TlxColor> ShrinkInOrder(const std::vector<TlxColor>& Source, TSize From, TSize To) {
  TRowShrinker shrinker(From.Width, From.Height, To.Width, To.Height);
  for (int y = 0; y < From.Height; ++y)
    shrinker.AddRow(y, Source.data() + size_t(y) * From.Width, From.Width);
  return Shrunk(shrinker, To);
}

std::vector<TlxColor> AreaResampled(const std::vector<TlxColor>& Source, TSize From, TSize To) {
  std::vector<TlxColor> target(size_t(To.Width) * To.Height);
  lx::detail::TResampleScratch scratch;
  // The reference result: the area resampler over the whole source, written into a fresh target of
  // To's size.
  lx::detail::AreaResample(Source.data(), From.Width, From.Height,
                           {0, double(From.Width), 0, double(To.Width), 0, To.Width},
                           {0, double(From.Height), 0, double(To.Height), 0, To.Height},
                           target.data(), To.Width, scratch);
  return target;
}

int LargestDifference(const std::vector<TlxColor>& A, const std::vector<TlxColor>& B) {
  int worst = 0;
  // The largest difference of any one channel over all pixels; A and B must be the same length.
  for (size_t i = 0; i < A.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int(A[i] >> shift & 0xFF) - int(B[i] >> shift & 0xFF)));
  return worst;
}

struct TShrinkCase {
  const char* Name;
  TSize From, To;
};

// Lets gtest name the parameter by its case name in failure messages.
void PrintTo(const TShrinkCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class RowShrinker : public ::testing::TestWithParam<TShrinkCase> {};

TEST_P(RowShrinker, AveragesAsTheAreaResamplerDoes) {
  const TShrinkCase& c = GetParam();
  const std::vector<TlxColor> source = Noise(c.From, 1);
  const std::vector<TlxColor> shrunk = ShrinkInOrder(source, c.From, c.To);
  // The shrinker may round differently from the resampler by at most 1 per channel.
  EXPECT_LE(LargestDifference(shrunk, AreaResampled(source, c.From, c.To)), 1);

  // Rows bottom to top (as BMP stores them) add up to exactly the same sums.
  TRowShrinker reversed(c.From.Width, c.From.Height, c.To.Width, c.To.Height);
  for (int y = c.From.Height - 1; y >= 0; --y)
    reversed.AddRow(y, source.data() + size_t(y) * c.From.Width, c.From.Width);
  // Exact equality: the order of rows does not change the sums at all.
  EXPECT_EQ(Shrunk(reversed, c.To), shrunk);

  // Rows in the seven parts of Adam7 interlacing, each part's pixels packed together.
  TRowShrinker parts(c.From.Width, c.From.Height, c.To.Width, c.To.Height);
  // Each pass is {first column, first row, column step, row step}: the second pass takes columns
  // 4, 12, 20, ... of rows 0, 8, 16, ...
  const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::vector<TlxColor> part;
  for (const auto& [x0, y0, dx, dy] : passes)
    for (int y = y0; y < c.From.Height; y += dy) {
      part.clear();
      for (int x = x0; x < c.From.Width; x += dx)
        part.push_back(source[size_t(y) * c.From.Width + x]);
      // part holds columns x0, x0 + dx, x0 + 2 dx, ... packed together; x0 and dx tell the
      // shrinker where they belong in the row.
      parts.AddRow(y, part.data(), int(part.size()), x0, dx);
    }
  // Within 1 of the in-order result, not equal to it.
  EXPECT_LE(LargestDifference(Shrunk(parts, c.To), shrunk), 1);
}

TEST_P(RowShrinker, KeepsAPlainColourExactly) {
  const TShrinkCase& c = GetParam();
  // Alpha 0xC0 with channels 0x80, 0x40 and 0x10, each below it, so the colour is validly
  // premultiplied.
  const std::vector<TlxColor> plain(size_t(c.From.Width) * c.From.Height, 0xC0804010);
  const std::vector<TlxColor> shrunk = ShrinkInOrder(plain, c.From, c.To);
  EXPECT_TRUE(
      std::all_of(shrunk.begin(), shrunk.end(), [](TlxColor P) { return P == 0xC0804010; }));
}

// The cases run from a whole factor of 4 down to no shrinking at all, including a single target
// row.
INSTANTIATE_TEST_SUITE_P(Sizes, RowShrinker,
                         ::testing::Values(TShrinkCase{"ByAWholeFactor", {640, 480}, {160, 120}},
                                           TShrinkCase{"ByUnevenFactors", {97, 61}, {13, 7}},
                                           TShrinkCase{"ToOneRow", {1000, 3}, {7, 1}},
                                           TShrinkCase{"BarelySmaller", {50, 40}, {49, 39}},
                                           TShrinkCase{"NotAtAll", {17, 9}, {17, 9}}),
                         [](const ::testing::TestParamInfo<TShrinkCase>& Info) {
                           // The case name becomes the test's suffix, as in
                           // Sizes/RowShrinker.AveragesAsTheAreaResamplerDoes/ByAWholeFactor.
                           return Info.param.Name;
                         });

TEST(RowShrinkerInput, PixelsThatNeverArriveStayTransparent) {
  const std::vector<TlxColor> white(64, 0xFFFFFFFF);
  TRowShrinker shrinker(64, 64, 8, 8);
  // Only the top 32 of 64 rows arrive; each target row covers 8 source rows, so target rows 0 to 3
  // are white and 4 to 7 get nothing.
  for (int y = 0; y < 32; ++y)
    shrinker.AddRow(y, white.data(), 64);
  // A row out of the picture is ignored.
  shrinker.AddRow(64, white.data(), 64);
  const std::vector<TlxColor> shrunk = Shrunk(shrinker, {8, 8});
  // Row 3, column 3: filled only from arrived rows.
  EXPECT_EQ(shrunk[3 * 8 + 3], 0xFFFFFFFFu);
  // Row 4, column 3: the first target row with no source rows at all.
  EXPECT_EQ(shrunk[4 * 8 + 3], 0u);
  EXPECT_EQ(shrunk[7 * 8 + 7], 0u);
}

TEST(RowShrinkerInput, AnEnormousRowIntoOnePixelStaysInItsBounds) {
  // So wide that one source pixel is far less than a 65536th of the target pixel.
  const int width = 1 << 20;
  const std::vector<TlxColor> grey(width, 0xFF808080);
  // 1,048,576 pixels into one, each worth 1 / 1048576 of it; the average of a plain grey row must
  // still come back as that grey exactly.
  TRowShrinker shrinker(width, 1, 1, 1);
  shrinker.AddRow(0, grey.data(), width);
  EXPECT_EQ(Shrunk(shrinker, {1, 1}), std::vector<TlxColor>{0xFF808080});
}

}  // namespace
