#include "platform/gtk/scroll_accumulator.h"

#include <cmath>

namespace {
constexpr int Notch = 120;
}

int TScrollAccumulator::Step(bool Up) {
  Remainder = 0;
  return Up ? Notch : -Notch;
}

int TScrollAccumulator::Smooth(double DeltaY) {
  const double delta = -DeltaY * Notch;
  // A change of direction starts afresh instead of first paying back the old remainder.
  if (delta * Remainder < 0) Remainder = 0;
  Remainder += delta;
  const double whole = std::trunc(Remainder);
  Remainder -= whole;
  return static_cast<int>(whole);
}
