#include "scene/canvas_cairo/row_shrinker.h"

#include <algorithm>
#include <cmath>

namespace lx::detail {
namespace {

constexpr int64_t WholePixel = 65536;
// Lanes of 8.16 fixed point keep 16 bits of their fraction when they become 8.8.
constexpr uint64_t HalfOfDroppedBits = 0x0000008000000080;
constexpr uint64_t LaneMask8_8 = 0x0000FFFF0000FFFF;

// Blue and red (or green and alpha, after a shift by 8) of a pixel in two 32-bit lanes.
uint64_t Lanes(TlxColor Pair) {
  return (Pair & 0xFF) | uint64_t(Pair & 0xFF0000) << 16;
}

uint32_t LaneByte(uint64_t Sum, int Lane) {
  const uint64_t value = (Sum >> (32 * Lane)) & 0xFFFFFFFF;
  return std::min<uint32_t>(255, uint32_t((value + (1u << 23)) >> 24));
}

}  // namespace

// Source edge x lies at x * Target / Source target pixels; in units of 1/65536 of a target
// pixel, rounded once per edge. Shares are differences of neighbouring edges, so the shares
// that fill one target pixel add up to exactly 65536 and a plain colour stays exact.
std::vector<TRowShrinker::TSpread> TRowShrinker::Spreads(int Source, int Target) {
  std::vector<TSpread> spreads(static_cast<size_t>(Source));
  const auto edge = [&](int64_t X) {
    return std::llround(double(X) * Target / Source * double(WholePixel));
  };
  int64_t start = 0;
  for (int x = 0; x < Source; ++x) {
    const int64_t end = edge(x + 1);
    // A source pixel is at most one target pixel wide: it touches at most two. The last
    // pixels of a row thousands of times wider than its target round to its very end.
    const int64_t first = std::min<int64_t>(start / WholePixel, Target - 1);
    const int64_t boundary = (first + 1) * WholePixel;
    TSpread& spread = spreads[x];
    spread.First = static_cast<int>(first);
    spread.Share = static_cast<uint32_t>(std::min(end, boundary) - start);
    spread.NextShare = static_cast<uint32_t>(std::max<int64_t>(0, end - boundary));
    start = end;
  }
  return spreads;
}

TRowShrinker::TRowShrinker(int SourceWidth, int SourceHeight, int TargetWidth, int TargetHeight)
    : TargetWidth(TargetWidth),
      TargetHeight(TargetHeight),
      Columns(Spreads(SourceWidth, TargetWidth)),
      Rows(Spreads(SourceHeight, TargetHeight)),
      LineBlueRed(static_cast<size_t>(TargetWidth) + 1),
      LineGreenAlpha(static_cast<size_t>(TargetWidth) + 1),
      SumBlueRed(size_t(TargetWidth) * TargetHeight),
      SumGreenAlpha(size_t(TargetWidth) * TargetHeight) {}

void TRowShrinker::AddRow(int Y, const TlxColor* Pixels, int Count, int FirstX, int StepX) {
  if (Y < 0 || Y >= static_cast<int>(Rows.size())) return;
  // The line has one spare lane pair at its end, so that a pixel's share of the next target
  // pixel needs no test: it is zero for the last.
  std::fill(LineBlueRed.begin(), LineBlueRed.end(), 0);
  std::fill(LineGreenAlpha.begin(), LineGreenAlpha.end(), 0);
  for (int k = 0, x = FirstX; k < Count; ++k, x += StepX) {
    const TSpread& column = Columns[static_cast<size_t>(x)];
    const TlxColor pixel = Pixels[k];
    const uint64_t blueRed = Lanes(pixel), greenAlpha = Lanes(pixel >> 8);
    LineBlueRed[column.First] += blueRed * column.Share;
    LineGreenAlpha[column.First] += greenAlpha * column.Share;
    LineBlueRed[column.First + 1] += blueRed * column.NextShare;
    LineGreenAlpha[column.First + 1] += greenAlpha * column.NextShare;
  }
  const TSpread& row = Rows[static_cast<size_t>(Y)];
  for (const auto& [targetRow, share] :
       {std::pair{row.First, row.Share}, std::pair{row.First + 1, row.NextShare}}) {
    if (share == 0) continue;
    uint64_t* blueRed = SumBlueRed.data() + size_t(targetRow) * TargetWidth;
    uint64_t* greenAlpha = SumGreenAlpha.data() + size_t(targetRow) * TargetWidth;
    // 8.8 lanes weighed by at most 65536 stay below 2^32 summed over a whole target pixel.
    for (int x = 0; x < TargetWidth; ++x) {
      blueRed[x] += ((LineBlueRed[x] + HalfOfDroppedBits) >> 8 & LaneMask8_8) * share;
      greenAlpha[x] += ((LineGreenAlpha[x] + HalfOfDroppedBits) >> 8 & LaneMask8_8) * share;
    }
  }
}

TlxPixelBlock TRowShrinker::Finish() {
  TlxPixelBlock target = AllocatePixels(TargetWidth, TargetHeight, false);
  for (size_t i = 0; i < SumBlueRed.size(); ++i) {
    target[i] = LaneByte(SumBlueRed[i], 0) | LaneByte(SumGreenAlpha[i], 0) << 8 |
                LaneByte(SumBlueRed[i], 1) << 16 | LaneByte(SumGreenAlpha[i], 1) << 24;
  }
  SumBlueRed = {};
  SumGreenAlpha = {};
  return target;
}

}  // namespace lx::detail
