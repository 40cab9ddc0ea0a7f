/*
 * Maps an orientation code to a mirror plus clockwise quarter turns, then turns that into a linear
 * walk: the index where stored pixel (0, 0) lands and the index steps for one stored column and
 * one stored row.
 */
#include "scene/canvas_cairo/orientation.h"

#include <array>

namespace lx::detail {

TOrientation OrientationFromCode(int Code) {
  // Entry 0 only fills its slot so that a code indexes the table directly; codes outside 1..8 get
  // the upright default instead.
  static constexpr std::array<TOrientation, 9> ByCode{{{false, 0},
                                                       {false, 0},
                                                       {true, 0},
                                                       {false, 2},
                                                       {true, 2},
                                                       {true, 3},
                                                       {false, 1},
                                                       {true, 1},
                                                       {false, 3}}};
  return Code >= 1 && Code <= 8 ? ByCode[Code] : TOrientation{};
}

TPixelWalk WalkFor(TOrientation Orientation, int64_t W, int64_t H) {
  const auto place = [&](int64_t X, int64_t Y) {
    if (Orientation.Mirror) X = W - 1 - X;
    switch (Orientation.Turns) {
      case 1:  // (X, Y) goes to column H-1-Y of row X; rows are H wide
        return X * H + (H - 1 - Y);
      case 2:
        return (H - 1 - Y) * W + (W - 1 - X);
      case 3:  // to column Y of row W-1-X
        return (W - 1 - X) * H + Y;
      default:
        return Y * W + X;
    }
  };
  // Steps come from placing the two neighbours of the origin: with W 3, H 2 and one turn, (0, 0)
  // lands at 1, (1, 0) at 3 and (0, 1) at 0, so StepX is 2 and StepY is -1.
  const int64_t origin = place(0, 0);
  return {origin, place(1, 0) - origin, place(0, 1) - origin};
}

}  // namespace lx::detail
