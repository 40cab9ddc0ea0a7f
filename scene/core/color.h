#pragma once
// TlxColor: 0xAARRGGBB, bytes B G R A in memory. Straight in properties, brushes and
// gradients; premultiplied in bitmap pixels.

#include <cstdint>
#include <string>
#include <string_view>

using TlxColor = uint32_t;

TlxColor MakeColor(int R, int G, int B, int A);
// Alpha scaled by Opacity in [0, 1] (truncated); colour channels unchanged.
TlxColor ColorWithOpacity(TlxColor Color, float Opacity);
// Straight to premultiplied: each channel becomes Trunc(c·alpha/255).
TlxColor ColorPremultiply(TlxColor Color);
// Premultiplied to straight; a channel above alpha saturates at 255.
TlxColor ColorUnpremultiply(TlxColor Color);
// Per channel Start + Trunc(T·(Stop − Start)), saturated when T leaves [0, 1].
TlxColor ColorInterpolate(TlxColor Start, TlxColor Stop, float T);
// H, S and L in [0, 1]; alpha is ignored.
void ColorToHSL(TlxColor Color, float& H, float& S, float& L);
// Opaque; the hue wraps into one turn.
TlxColor ColorFromHSL(float H, float S, float L);
// Adds the deltas, clamps each of H, S, L into [0, 1] and keeps Color's alpha.
TlxColor ColorChangeHSL(TlxColor Color, float dH, float dS, float dL);
// "#" and eight upper-case hexadecimal digits.
std::string ColorToText(TlxColor Color);
// Never raises: bad text gives 0.
TlxColor ColorFromText(std::string_view S);

inline constexpr uint8_t ColorAlpha(TlxColor C) {
  return C >> 24;
}
inline constexpr uint8_t ColorRed(TlxColor C) {
  return (C >> 16) & 0xFF;
}
inline constexpr uint8_t ColorGreen(TlxColor C) {
  return (C >> 8) & 0xFF;
}
inline constexpr uint8_t ColorBlue(TlxColor C) {
  return C & 0xFF;
}
