// The area-averaging resampler on its own: coverage of partly covered pixels, mirroring and
// the transparent world outside the source.

#include <gtest/gtest.h>

#include <vector>

#include "scene/canvas_cairo/area_resample.h"

using lx::detail::AreaResample;
using lx::detail::TResampleAxis;
using lx::detail::TResampleScratch;

namespace {

// Resamples a Width x Height source into Count pixels wide and high (one target row when
// the source has one row).
std::vector<TlxColor> Resample(const std::vector<TlxColor>& Source, int Width, int Height,
                               const TResampleAxis& X, const TResampleAxis& Y) {
  std::vector<TlxColor> target(size_t(X.TargetCount) * Y.TargetCount, 0xDEADBEEF);
  TResampleScratch scratch;
  AreaResample(Source.data(), Width, Height, X, Y, target.data(), X.TargetCount, scratch);
  return target;
}

TResampleAxis Axis(double SrcStart, double SrcEnd, double DstStart, double DstEnd, int First,
                   int Count) {
  return {SrcStart, SrcEnd, DstStart, DstEnd, First, Count};
}

}  // namespace

TEST(AreaResample, AveragesThePixelsUnderEachFootprint) {
  // Four pixels: alpha 0, 100, 200, 40 (grey, premultiplied) into two.
  const std::vector<TlxColor> source = {0x00000000, 0x64646464, 0xC8C8C8C8, 0x28282828};
  const auto target = Resample(source, 4, 1, Axis(0, 4, 0, 2, 0, 2), Axis(0, 1, 0, 1, 0, 1));
  EXPECT_EQ(target[0], 0x32323232u);
  EXPECT_EQ(target[1], 0x78787878u);
}

TEST(AreaResample, PartlyCoveredTargetPixelsGetTheirShareOfCoverage) {
  const std::vector<TlxColor> source(4, 0xFFFFFFFF);
  // Two source pixels onto [0.5, 2.5]: target pixels 0, 1, 2 are covered by a half, all, half.
  const auto target = Resample(source, 2, 2, Axis(0, 2, 0.5, 2.5, 0, 4), Axis(0, 2, 0, 2, 0, 2));
  EXPECT_EQ(target[0], 0x80808080u);
  EXPECT_EQ(target[1], 0xFFFFFFFFu);
  EXPECT_EQ(target[2], 0x80808080u);
  EXPECT_EQ(target[3], 0u);
}

TEST(AreaResample, ComputesOnlyTheRequestedTargetPixels) {
  const std::vector<TlxColor> source = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  // The span lands on [10, 14]; only target pixels 12 and 13 are asked for.
  const auto target = Resample(source, 4, 1, Axis(0, 4, 10, 14, 12, 2), Axis(0, 1, 0, 1, 0, 1));
  EXPECT_EQ(target[0], 0xFF000003u);
  EXPECT_EQ(target[1], 0xFF000004u);
}

TEST(AreaResample, AReversedDestinationMirrors) {
  const std::vector<TlxColor> source = {0xFF000001, 0xFF000002, 0xFF000003};
  const auto target = Resample(source, 3, 1, Axis(0, 3, 3, 0, 0, 3), Axis(0, 1, 0, 1, 0, 1));
  EXPECT_EQ(target, (std::vector<TlxColor>{0xFF000003, 0xFF000002, 0xFF000001}));
}

TEST(AreaResample, SourceOutsideTheImageIsTransparent) {
  const std::vector<TlxColor> source = {0xFFFFFFFF, 0xFFFFFFFF};
  // Source span [-2, 2] over four target pixels: the left two see nothing.
  const auto target = Resample(source, 2, 1, Axis(-2, 2, 0, 4, 0, 4), Axis(0, 1, 0, 1, 0, 1));
  EXPECT_EQ(target, (std::vector<TlxColor>{0, 0, 0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST(AreaResample, DegenerateSpansGiveTransparentPixels) {
  const std::vector<TlxColor> source = {0xFFFFFFFF};
  EXPECT_EQ(Resample(source, 1, 1, Axis(0, 0, 0, 2, 0, 2), Axis(0, 1, 0, 1, 0, 1)),
            (std::vector<TlxColor>{0, 0}));
  EXPECT_EQ(Resample(source, 1, 1, Axis(0, 1, 1, 1, 0, 2), Axis(0, 1, 0, 1, 0, 1)),
            (std::vector<TlxColor>{0, 0}));
}

TEST(AreaResample, ScratchCanBeReusedForOtherSizes) {
  TResampleScratch scratch;
  const std::vector<TlxColor> big(64 * 64, 0xFF102030), small(3 * 3, 0xFF405060);
  std::vector<TlxColor> out(8 * 8);
  AreaResample(big.data(), 64, 64, Axis(0, 64, 0, 8, 0, 8), Axis(0, 64, 0, 8, 0, 8), out.data(), 8,
               scratch);
  EXPECT_EQ(out[63], 0xFF102030u);
  AreaResample(small.data(), 3, 3, Axis(0, 3, 0, 2, 0, 2), Axis(0, 3, 0, 2, 0, 2), out.data(), 2,
               scratch);
  EXPECT_EQ(out[0], 0xFF405060u);
  EXPECT_EQ(out[3], 0xFF405060u);
}
