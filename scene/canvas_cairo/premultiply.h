#pragma once
// Conversions of one colour channel between straight and premultiplied alpha.

#include <algorithm>
#include <cstdint>

namespace lx::detail {

// Truncates like ColorPremultiply, so decoded pixels match the bitmap's own operations.
inline uint8_t Premultiply(uint8_t Channel, uint8_t Alpha) {
  return static_cast<uint8_t>(Channel * Alpha / 255);
}

// Rounds to the nearest value and clamps channels that exceed their alpha.
inline uint8_t Unpremultiply(uint8_t Channel, uint8_t Alpha) {
  if (Alpha == 255) return Channel;
  if (Alpha == 0) return 0;
  return static_cast<uint8_t>(std::min(255, (Channel * 255 + Alpha / 2) / Alpha));
}

}  // namespace lx::detail
