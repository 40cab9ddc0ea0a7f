#include "scene/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "runtime/exceptions.h"

namespace {

std::string_view TrimSpaces(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ')
    S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ')
    S.remove_suffix(1);
  return S;
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// A decimal number: optional sign, digits with an optional "." and an optional exponent,
// spaces around it allowed. No "inf", "nan" or hexadecimal forms.
bool TryTextToFloat(std::string_view S, float& Value) {
  S = TrimSpaces(S);
  const char* first = S.data();
  const char* last = S.data() + S.size();
  const bool plus = first != last && *first == '+';
  if (plus) ++first;  // from_chars takes only "-"
  const char* body = !plus && first != last && *first == '-' ? first + 1 : first;
  if (body == last || !(IsDigit(*body) || *body == '.')) return false;
  double number;
  const auto [end, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || end != last) return false;
  Value = static_cast<float>(number);
  return !std::isinf(Value);
}

std::string WholeNumberText(float X) {
  if (X == 0) return "0";  // also for -0.0
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, X, std::chars_format::fixed, 0);
  return std::string(buffer, end);
}

std::string IntegerText(uint64_t V) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, V);
  return std::string(buffer, end);
}

// Exactly three decimals, halves rounded away from zero ("329.063" for 329.0625).
std::string ThousandthsText(float X) {
  // A float with a fraction is below 2^23 in magnitude and X·1000 is exact in double, so
  // the rounding sees the true value.
  const double thousandths = std::round(double{X} * 1000);
  const uint64_t magnitude = static_cast<uint64_t>(std::abs(thousandths));
  const std::string fraction = IntegerText(magnitude % 1000 + 1000).substr(1);
  return (magnitude != 0 && X < 0 ? "-" : "") + IntegerText(magnitude / 1000) + "." + fraction;
}

// Cuts the next token off the front of Rest: everything up to the first "," "(" or ")",
// which is consumed with it. Token and rest are trimmed.
std::string_view NextToken(std::string_view& Rest) {
  const size_t separator = Rest.find_first_of(",()");
  const std::string_view token = Rest.substr(0, separator);
  Rest = separator == std::string_view::npos ? std::string_view() : Rest.substr(separator + 1);
  Rest = TrimSpaces(Rest);
  return TrimSpaces(token);
}

// Skips the text before the opening separator, then reads one number per element of Values.
bool ReadNumbers(std::string_view S, std::initializer_list<float*> Values) {
  NextToken(S);
  for (float* value : Values)
    if (!TryTextToFloat(NextToken(S), *value)) return false;
  return true;
}

}  // namespace

std::string FloatToText(float X) {
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X < 0 ? "-INF" : "INF";
  return X == std::trunc(X) ? WholeNumberText(X) : ThousandthsText(X);
}

float TextToFloat(std::string_view S) {
  float value;
  if (!TryTextToFloat(S, value))
    throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
  return value;
}

std::string RectToText(const TlxRect& R) {
  return "(" + FloatToText(R.Left) + "," + FloatToText(R.Top) + "," + FloatToText(R.Right) + "," +
         FloatToText(R.Bottom) + ")";
}

TlxRect TextToRect(std::string_view S) {
  TlxRect rect;
  if (!ReadNumbers(S, {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom})) return {};
  return rect;
}

std::string PointToText(const TlxPoint& P) {
  return "(" + FloatToText(P.X) + "," + FloatToText(P.Y) + ")";
}

TlxPoint TextToPoint(std::string_view S) {
  TlxPoint point;
  if (!ReadNumbers(S, {&point.X, &point.Y})) return {};
  return point;
}
