#pragma once
// Rounding to the nearest integer with ties to even, as std::nearbyint does in the default
// rounding mode, but without its floating-point environment round trip: glibc saves and
// restores that environment on every call, which dominates per-pixel colour conversions.

// Exact for |Value| below 2^51: adding 1.5 * 2^52 leaves no fraction bits, so the addition
// itself rounds (to even, in the default mode), and the subtraction is exact.
inline double RoundHalfEven(double Value) {
  constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
  return (Value + Shift) - Shift;
}
