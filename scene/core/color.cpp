#include "scene/core/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "scene/core/rounding.h"

namespace {

constexpr int kRedShift = 16, kGreenShift = 8, kBlueShift = 0, kAlphaShift = 24;

TlxColor WithAlpha(TlxColor Color, uint32_t Alpha) {
  return (Color & 0x00FFFFFF) | Alpha << 24;
}

// Saturates into a byte; NaN counts as 0.
uint32_t ClampToByte(double V) {
  return V > 0 ? static_cast<uint32_t>(std::min(V, 255.0)) : 0;
}

// Applies Op to each of red, green and blue, keeping alpha.
template <typename Op>
TlxColor MapColorChannels(TlxColor Color, Op op) {
  TlxColor result = Color & 0xFF000000;
  for (int shift : {kRedShift, kGreenShift, kBlueShift})
    result |= op((Color >> shift) & 0xFF) << shift;
  return result;
}

}  // namespace

TlxColor MakeColor(int R, int G, int B, int A) {
  const auto byte = [](int c) { return static_cast<uint32_t>(c) & 0xFF; };
  return byte(A) << kAlphaShift | byte(R) << kRedShift | byte(G) << kGreenShift |
         byte(B) << kBlueShift;
}

TlxColor ColorWithOpacity(TlxColor Color, float Opacity) {
  if (Opacity >= 1) return Color;
  return WithAlpha(Color, ClampToByte(std::trunc(double{Opacity} * ColorAlpha(Color))));
}

TlxColor ColorPremultiply(TlxColor Color) {
  const uint32_t alpha = ColorAlpha(Color);
  if (alpha == 0) return 0;
  if (alpha == 255) return Color;
  // Integer division is the truncated exact quotient c·alpha/255.
  return MapColorChannels(Color, [alpha](uint32_t c) { return c * alpha / 255; });
}

TlxColor ColorUnpremultiply(TlxColor Color) {
  const uint32_t alpha = ColorAlpha(Color);
  if (alpha == 0) return 0;
  if (alpha == 255) return Color;
  // Divides by the rounded extended-precision factor alpha/255, as stored pixels were
  // always converted, so that round trips give the same bytes as before.
  const long double factor = alpha / 255.0L;
  return MapColorChannels(Color, [factor](uint32_t c) {
    // A channel above alpha is no valid premultiplied pixel; saturate instead of wrapping.
    return ClampToByte(static_cast<double>(std::trunc(c / factor)));
  });
}

TlxColor ColorInterpolate(TlxColor Start, TlxColor Stop, float T) {
  TlxColor result = 0;
  for (int shift : {kAlphaShift, kRedShift, kGreenShift, kBlueShift}) {
    const double from = (Start >> shift) & 0xFF;
    const double to = (Stop >> shift) & 0xFF;
    // Easing curves overshoot T past [0, 1]; saturate there instead of wrapping around.
    result |= ClampToByte(from + std::trunc(T * (to - from))) << shift;
  }
  return result;
}

void ColorToHSL(TlxColor Color, float& H, float& S, float& L) {
  const double r = ColorRed(Color) / 255.0;
  const double g = ColorGreen(Color) / 255.0;
  const double b = ColorBlue(Color) / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double l = (max + min) / 2;
  L = static_cast<float>(l);
  if (max == min) {
    H = S = 0;
    return;
  }
  const double d = max - min;
  S = static_cast<float>(l >= 0.5 ? d / (2 - max - min) : d / (max + min));
  double h;
  if (r == max)
    h = (g - b) / d;
  else if (g == max)
    h = 2 + (b - r) / d;
  else
    h = 4 + (r - g) / d;
  h /= 6;
  if (h < 0) h += 1;
  H = static_cast<float>(h);
}

namespace {

// One channel of an HSL colour, Round(value·255) with ties to even.
uint32_t HueToChannel(double m1, double m2, double h) {
  // The fraction of h. The three channels' hues lie within a turn of [0, 1), where a
  // comparison finds floor(h) without a library call (floor is one on baseline x86-64).
  const double whole = h >= 0 && h < 1    ? 0
                       : h >= 1 && h < 2  ? 1
                       : h < 0 && h >= -1 ? -1
                                          : std::floor(h);
  const double f = h - whole;
  double value;
  if (6 * f < 1)
    value = m1 + (m2 - m1) * 6 * f;
  else if (2 * f < 1)
    value = m2;
  else if (3 * f < 2)
    value = m1 + (m2 - m1) * (2.0 / 3 - f) * 6;
  else
    value = m1;
  return ClampToByte(RoundHalfEven(value * 255));
}

}  // namespace

TlxColor ColorFromHSL(float H, float S, float L) {
  if (S == 0) {
    const uint32_t grey = ClampToByte(RoundHalfEven(double{L} * 255));
    return MakeColor(grey, grey, grey, 255);
  }
  const double m2 = L <= 0.5 ? double{L} * (1 + S) : double{L} + S - double{L} * S;
  const double m1 = 2.0 * L - m2;
  return MakeColor(HueToChannel(m1, m2, H + 1.0 / 3), HueToChannel(m1, m2, H),
                   HueToChannel(m1, m2, H - 1.0 / 3), 255);
}

TlxColor ColorChangeHSL(TlxColor Color, float dH, float dS, float dL) {
  float h, s, l;
  ColorToHSL(Color, h, s, l);
  const auto shifted = [](float v, float d) { return std::clamp(v + d, 0.0f, 1.0f); };
  return WithAlpha(ColorFromHSL(shifted(h, dH), shifted(s, dS), shifted(l, dL)), ColorAlpha(Color));
}

std::string ColorToText(TlxColor Color) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string text(9, '#');
  for (int i = 8; i >= 1; --i, Color >>= 4)
    text[i] = kHexDigits[Color & 0xF];
  return text;
}

namespace {

// Reads an unsigned number in Base (digits only, no sign) that fills all of Digits and is
// at most Max.
bool ParseMagnitude(std::string_view Digits, int Base, uint64_t Max, uint64_t& Value) {
  const auto [end, ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value, Base);
  return ec == std::errc() && end == Digits.data() + Digits.size() && Value <= Max;
}

}  // namespace

TlxColor ColorFromText(std::string_view S) {
  // "#AARRGGBB" reads as the hexadecimal literal "$AARRGGBB"; anything else is an integer
  // literal: optional sign, then decimal digits or "$" and hexadecimal digits.
  bool hex = false;
  bool negative = false;
  if (!S.empty() && S.front() == '#') {
    hex = true;
    S.remove_prefix(1);
  } else {
    if (!S.empty() && (S.front() == '-' || S.front() == '+')) {
      negative = S.front() == '-';
      S.remove_prefix(1);
    }
    if (!S.empty() && S.front() == '$') {
      hex = true;
      S.remove_prefix(1);
    }
  }
  // Hexadecimal keeps all 32 bits; decimal must fit a signed 32-bit integer.
  const uint64_t max = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  uint64_t value;
  if (!ParseMagnitude(S, hex ? 16 : 10, max, value)) return 0;
  return static_cast<TlxColor>(negative ? 0 - value : value);
}
