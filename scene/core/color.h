#pragma once
// TlxColor: 0xAARRGGBB, bytes B G R A in memory. Straight in properties, brushes and
// gradients; premultiplied in bitmap pixels.

#include <cstdint>
#include <string>
#include <string_view>

using TlxColor = uint32_t;

TlxColor MakeColor(int R, int G, int B, int A);
TlxColor ColorWithOpacity(TlxColor Color, float Opacity);
TlxColor ColorPremultiply(TlxColor Color);
TlxColor ColorUnpremultiply(TlxColor Color);
TlxColor ColorInterpolate(TlxColor Start, TlxColor Stop, float T);
void ColorToHSL(TlxColor Color, float& H, float& S, float& L);
TlxColor ColorFromHSL(float H, float S, float L);
TlxColor ColorChangeHSL(TlxColor Color, float dH, float dS, float dL);
// "#" and eight upper-case hexadecimal digits.
std::string ColorToText(TlxColor Color);
// Never raises: bad text gives 0.
TlxColor ColorFromText(std::string_view S);

inline constexpr uint8_t ColorAlpha(TlxColor C) { return C >> 24; }
inline constexpr uint8_t ColorRed(TlxColor C) { return (C >> 16) & 0xFF; }
inline constexpr uint8_t ColorGreen(TlxColor C) { return (C >> 8) & 0xFF; }
inline constexpr uint8_t ColorBlue(TlxColor C) { return C & 0xFF; }
