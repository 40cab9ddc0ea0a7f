#pragma once
// How a stored picture turns upright: the orientation tag of EXIF and TIFF as a left-right
// mirror followed by clockwise quarter turns, and where each stored pixel lands.

#include <cstdint>

namespace lx::detail {

struct TOrientation {
  bool Mirror = false;
  int Turns = 0;  // clockwise quarter turns, 0..3
  bool IsIdentity() const { return !Mirror && Turns == 0; }
  bool SwapsSides() const { return Turns % 2 == 1; }
};

// The orientation codes 1..8; any other code is upright.
TOrientation OrientationFromCode(int Code);

// Where the pixels of a W x H stored picture land in the turned one: the index of pixel
// (0, 0) and the index steps for one stored column and one stored row.
struct TPixelWalk {
  int64_t Origin = 0;
  int64_t StepX = 0;
  int64_t StepY = 0;
};
TPixelWalk WalkFor(TOrientation Orientation, int64_t W, int64_t H);

}  // namespace lx::detail
