#pragma once
// Conversions of one colour channel between straight and premultiplied alpha.

#include <algorithm>
#include <cstdint>

namespace lx::detail {

// Both directions round to the nearest value: a premultiplied picture saved with straight
// colours (PNG, TIFF) then reads back unchanged, which truncation would not give.
inline uint8_t Premultiply(uint8_t Channel, uint8_t Alpha) {
  return static_cast<uint8_t>((Channel * Alpha + 127) / 255);
}

// Channels that exceed their alpha (no valid premultiplied pixel has one) are clamped.
inline uint8_t Unpremultiply(uint8_t Channel, uint8_t Alpha) {
  if (Alpha == 255) return Channel;
  if (Alpha == 0) return 0;
  return static_cast<uint8_t>(std::min(255, (Channel * 255 + Alpha / 2) / Alpha));
}

}  // namespace lx::detail
