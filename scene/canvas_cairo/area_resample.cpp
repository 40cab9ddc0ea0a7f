#include "scene/canvas_cairo/area_resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lx::detail {
namespace {

// Weights are fixed point: a whole target pixel is 65536.
constexpr double WeightOne = 65536;

double Overlap(double A0, double A1, double B0, double B1) {
  return std::max(0.0, std::min(A1, B1) - std::max(A0, B0));
}

// Appends the weights of one target pixel, rounded so that they add up to its rounded
// coverage: a fully covered pixel keeps its colour exactly.
void AddWeights(double S0, double S1, double DstPerSrc, std::vector<uint32_t>& Weights) {
  const int first = static_cast<int>(std::floor(S0));
  const int end = static_cast<int>(std::ceil(S1));
  const size_t start = Weights.size();
  int64_t total = 0;
  for (int j = first; j < end; ++j) {
    const auto w =
        static_cast<uint32_t>(std::lround(Overlap(j, j + 1, S0, S1) * DstPerSrc * WeightOne));
    Weights.push_back(w);
    total += w;
  }
  const int64_t wanted = std::llround((S1 - S0) * DstPerSrc * WeightOne);
  auto largest = std::max_element(Weights.begin() + start, Weights.end());
  *largest = static_cast<uint32_t>(std::max<int64_t>(0, *largest + wanted - total));
}

// For every target pixel of Axis: the source pixels under its footprint, each weighted by the
// part of the target pixel it covers.
void BuildTaps(const TResampleAxis& Axis, int SourceSize, TResampleScratch::TTaps& Taps) {
  const int count = std::max(Axis.TargetCount, 0);
  Taps.First.assign(count, 0);
  Taps.Offset.assign(count + 1, 0);
  Taps.Weights.clear();
  Taps.MaxCount = 0;
  const double dstSpan = Axis.DstEnd - Axis.DstStart;
  const double srcSpan = Axis.SrcEnd - Axis.SrcStart;
  if (dstSpan == 0 || srcSpan == 0 || !std::isfinite(dstSpan / srcSpan)) return;
  const double srcPerDst = srcSpan / dstSpan;
  const double dstPerSrc = std::abs(dstSpan / srcSpan);
  const double dstLow = std::min(Axis.DstStart, Axis.DstEnd);
  const double dstHigh = std::max(Axis.DstStart, Axis.DstEnd);
  const double srcLow = std::max(0.0, std::min(Axis.SrcStart, Axis.SrcEnd));
  const double srcHigh = std::min<double>(SourceSize, std::max(Axis.SrcStart, Axis.SrcEnd));
  for (int i = 0; i < count; ++i) {
    Taps.Offset[i] = static_cast<int>(Taps.Weights.size());
    const double t = double(Axis.TargetFirst) + i;
    const double a = std::max(t, dstLow), b = std::min(t + 1, dstHigh);
    if (b <= a) continue;
    double s0 = Axis.SrcStart + (a - Axis.DstStart) * srcPerDst;
    double s1 = Axis.SrcStart + (b - Axis.DstStart) * srcPerDst;
    if (s0 > s1) std::swap(s0, s1);
    s0 = std::max(s0, srcLow);
    s1 = std::min(s1, srcHigh);
    if (s1 <= s0) continue;
    Taps.First[i] = static_cast<int>(std::floor(s0));
    AddWeights(s0, s1, dstPerSrc, Taps.Weights);
    Taps.MaxCount = std::max(Taps.MaxCount, int(Taps.Weights.size()) - Taps.Offset[i]);
  }
  Taps.Offset[count] = static_cast<int>(Taps.Weights.size());
}

// Two channels of a pixel, each in its own 32-bit half, so that one multiplication weighs both.
uint64_t SpreadChannels(uint32_t Pair) {
  return (Pair & 0xFF) | uint64_t(Pair & 0xFF0000) << 16;
}

// One source row resampled horizontally: four channels a target pixel, each 8.8 fixed point.
void ResampleRow(const TlxColor* Row, const TResampleScratch::TTaps& Taps, uint32_t* Out) {
  const int count = static_cast<int>(Taps.First.size());
  for (int i = 0; i < count; ++i) {
    // Blue and red, green and alpha: each sum stays below 255 * 65536.
    uint64_t blueRed = 0, greenAlpha = 0;
    const TlxColor* pixel = Row + Taps.First[i];
    for (int k = Taps.Offset[i]; k < Taps.Offset[i + 1]; ++k, ++pixel) {
      const uint64_t w = Taps.Weights[k];
      blueRed += SpreadChannels(*pixel) * w;
      greenAlpha += SpreadChannels(*pixel >> 8) * w;
    }
    uint32_t* out = Out + 4 * i;
    out[0] = uint32_t(blueRed + 0x80) >> 8;
    out[1] = uint32_t(greenAlpha + 0x80) >> 8;
    out[2] = uint32_t((blueRed >> 32) + 0x80) >> 8;
    out[3] = uint32_t((greenAlpha >> 32) + 0x80) >> 8;
  }
}

// Channels of 8.8 weighed by 16-bit fractions: 8.24 sums, rounded to bytes.
TlxColor PackPixel(const uint32_t* Channels) {
  TlxColor result = 0;
  for (int c = 0; c < 4; ++c)
    result |= std::min<uint32_t>(255, (Channels[c] + (1u << 23)) >> 24) << (8 * c);
  return result;
}

}  // namespace

void AreaResample(const TlxColor* Source, int Width, int Height, const TResampleAxis& X,
                  const TResampleAxis& Y, TlxColor* Target, int TargetStride,
                  TResampleScratch& Scratch) {
  if (X.TargetCount <= 0 || Y.TargetCount <= 0) return;
  BuildTaps(X, Width, Scratch.Columns);
  BuildTaps(Y, Height, Scratch.Rows);
  const size_t lineSize = size_t(X.TargetCount) * 4;
  // Neighbouring target rows share source rows; keep enough resampled rows that each source
  // row is resampled once.
  const int lines = Scratch.Rows.MaxCount + 1;
  Scratch.RowCache.resize(lineSize * lines);
  Scratch.CachedRow.assign(lines, -1);
  Scratch.Sum.resize(lineSize);
  auto resampledRow = [&](int Row) {
    const int line = Row % lines;
    uint32_t* data = Scratch.RowCache.data() + lineSize * line;
    if (Scratch.CachedRow[line] != Row) {
      ResampleRow(Source + size_t(Row) * Width, Scratch.Columns, data);
      Scratch.CachedRow[line] = Row;
    }
    return data;
  };
  const TResampleScratch::TTaps& rows = Scratch.Rows;
  uint32_t* sum = Scratch.Sum.data();
  for (int y = 0; y < Y.TargetCount; ++y) {
    std::fill_n(sum, lineSize, 0u);
    int row = rows.First[y];
    for (int k = rows.Offset[y]; k < rows.Offset[y + 1]; ++k, ++row) {
      const uint32_t w = rows.Weights[k];
      const uint32_t* line = resampledRow(row);
      for (size_t i = 0; i < lineSize; ++i)
        sum[i] += w * line[i];
    }
    TlxColor* out = Target + size_t(y) * TargetStride;
    for (int x = 0; x < X.TargetCount; ++x)
      out[x] = PackPixel(sum + 4 * x);
  }
}

}  // namespace lx::detail
