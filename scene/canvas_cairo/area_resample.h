#pragma once
// Area-averaging resampling of premultiplied pixels: every target pixel becomes the exact
// average of the source area beneath its footprint (a box filter of the footprint's size), so
// shrinking by any factor shows no aliasing or moiré. Separable: rows first, then columns.

#include <cstdint>
#include <vector>

#include "scene/core/color.h"

namespace lx::detail {

// How one axis maps: the source span [SrcStart, SrcEnd] (in source pixels) lands on
// [DstStart, DstEnd] (in target pixels; DstEnd < DstStart mirrors). Target pixels
// TargetFirst .. TargetFirst + TargetCount - 1 are computed; a pixel the span covers only in
// part gets that part of the coverage, one it misses stays transparent. Source pixels outside
// the source image count as transparent.
struct TResampleAxis {
  double SrcStart = 0, SrcEnd = 0;
  double DstStart = 0, DstEnd = 0;
  int TargetFirst = 0, TargetCount = 0;
};

// Work memory kept between calls so that repeated resampling allocates nothing.
class TResampleScratch {
 public:
  struct TTaps {
    std::vector<int> First;         // first source pixel of each target pixel
    std::vector<int> Offset;        // start of its weights; one extra entry ends the last
    std::vector<uint32_t> Weights;  // parts of a target pixel, 65536 for the whole
    int MaxCount = 0;               // the most source pixels of one target pixel
  };
  TTaps Columns, Rows;
  std::vector<uint32_t> RowCache;  // horizontally resampled rows, a channel in 8.8 bits each
  std::vector<int> CachedRow;      // which source row each cache line holds
  std::vector<uint32_t> Sum;       // one target row being accumulated
};

// Resamples Source (Width x Height, stride Width) into Target, whose rows are TargetStride
// pixels apart; writes X.TargetCount x Y.TargetCount pixels.
void AreaResample(const TlxColor* Source, int Width, int Height, const TResampleAxis& X,
                  const TResampleAxis& Y, TlxColor* Target, int TargetStride,
                  TResampleScratch& Scratch);

}  // namespace lx::detail
