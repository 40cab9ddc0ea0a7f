#include "scene/canvas_cairo/area_resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lx::detail {
namespace {

double Overlap(double A0, double A1, double B0, double B1) {
  return std::max(0.0, std::min(A1, B1) - std::max(A0, B0));
}

// For every target pixel of Axis: the source pixels under its footprint, each weighted by the
// part of the target pixel it covers, so a fully covered target pixel's weights sum to 1.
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
    const int first = static_cast<int>(std::floor(s0));
    const int end = static_cast<int>(std::ceil(s1));
    Taps.First[i] = first;
    for (int j = first; j < end; ++j)
      Taps.Weights.push_back(static_cast<float>(Overlap(j, j + 1, s0, s1) * dstPerSrc));
    Taps.MaxCount = std::max(Taps.MaxCount, end - first);
  }
  Taps.Offset[count] = static_cast<int>(Taps.Weights.size());
}

// One source row resampled horizontally into four floats a target pixel.
void ResampleRow(const TlxColor* Row, const TResampleScratch::TTaps& Taps, float* Out) {
  const int count = static_cast<int>(Taps.First.size());
  for (int i = 0; i < count; ++i) {
    float c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    const TlxColor* pixel = Row + Taps.First[i];
    for (int k = Taps.Offset[i]; k < Taps.Offset[i + 1]; ++k, ++pixel) {
      const float w = Taps.Weights[k];
      const TlxColor p = *pixel;
      c0 += w * float(p & 0xFF);
      c1 += w * float((p >> 8) & 0xFF);
      c2 += w * float((p >> 16) & 0xFF);
      c3 += w * float(p >> 24);
    }
    Out[4 * i] = c0;
    Out[4 * i + 1] = c1;
    Out[4 * i + 2] = c2;
    Out[4 * i + 3] = c3;
  }
}

TlxColor PackPixel(const float* Channels) {
  TlxColor result = 0;
  for (int c = 0; c < 4; ++c) {
    const int value = std::min(255, static_cast<int>(Channels[c] + 0.5f));
    result |= TlxColor(std::max(value, 0)) << (8 * c);
  }
  return result;
}

}  // namespace

void AreaResample(const TlxColor* Source, int Width, int Height, const TResampleAxis& X,
                  const TResampleAxis& Y, TlxColor* Target, int TargetStride,
                  TResampleScratch& Scratch) {
  if (X.TargetCount <= 0 || Y.TargetCount <= 0) return;
  BuildTaps(X, Width, Scratch.Columns);
  BuildTaps(Y, Height, Scratch.Rows);
  const size_t lineFloats = size_t(X.TargetCount) * 4;
  // Neighbouring target rows share source rows; keep enough resampled rows that each source
  // row is resampled once.
  const int lines = Scratch.Rows.MaxCount + 1;
  Scratch.RowCache.resize(lineFloats * lines);
  Scratch.CachedRow.assign(lines, -1);
  Scratch.Sum.resize(lineFloats);
  auto resampledRow = [&](int Row) {
    const int line = Row % lines;
    float* data = Scratch.RowCache.data() + lineFloats * line;
    if (Scratch.CachedRow[line] != Row) {
      ResampleRow(Source + size_t(Row) * Width, Scratch.Columns, data);
      Scratch.CachedRow[line] = Row;
    }
    return data;
  };
  const TResampleScratch::TTaps& rows = Scratch.Rows;
  for (int y = 0; y < Y.TargetCount; ++y) {
    std::fill(Scratch.Sum.begin(), Scratch.Sum.end(), 0.0f);
    int row = rows.First[y];
    for (int k = rows.Offset[y]; k < rows.Offset[y + 1]; ++k, ++row) {
      const float w = rows.Weights[k];
      const float* line = resampledRow(row);
      for (size_t i = 0; i < lineFloats; ++i)
        Scratch.Sum[i] += w * line[i];
    }
    TlxColor* out = Target + size_t(y) * TargetStride;
    for (int x = 0; x < X.TargetCount; ++x)
      out[x] = PackPixel(Scratch.Sum.data() + 4 * x);
  }
}

}  // namespace lx::detail
