#pragma once
// Area-averaging reduction of a picture that arrives row by row, so that decoding a large
// picture at a small size never holds the large one: each arriving pixel is added into the
// target pixels beneath it at once (a box filter of the footprint's size, as in
// area_resample.h), and only the target's sums are kept. Rows may arrive in any order and
// in parts (interlaced formats); pixels that never arrive count as transparent.

#include <cstdint>
#include <vector>

#include "scene/core/bitmap.h"

namespace lx::detail {

class TRowShrinker {
 public:
  // Shrinks a SourceWidth x SourceHeight picture to TargetWidth x TargetHeight; each target
  // side lies within 1 .. the source side.
  TRowShrinker(int SourceWidth, int SourceHeight, int TargetWidth, int TargetHeight);

  // Adds Count premultiplied pixels of source row Y, pixel k at column FirstX + k * StepX.
  // Each source pixel is added at most once.
  void AddRow(int Y, const TlxColor* Pixels, int Count, int FirstX = 0, int StepX = 1);
  // The target's pixels, rows top-down; the shrinker is spent.
  TlxPixelBlock Finish();

 private:
  // Where one source pixel (or row) lands: the target pixel First, its share of it, and its
  // share of the next one; a whole target pixel is 65536.
  struct TSpread {
    int First = 0;
    uint32_t Share = 0;
    uint32_t NextShare = 0;
  };
  static std::vector<TSpread> Spreads(int Source, int Target);

  int TargetWidth, TargetHeight;
  std::vector<TSpread> Columns, Rows;
  // One source row spread over the target's columns: blue and red, green and alpha, each
  // pair as two 32-bit lanes of 8.16 fixed point.
  std::vector<uint64_t> LineBlueRed, LineGreenAlpha;
  // The target's sums in the same lanes, 8.24 fixed point.
  std::vector<uint64_t> SumBlueRed, SumGreenAlpha;
};

}  // namespace lx::detail
