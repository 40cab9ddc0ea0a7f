/*
 * Converts a variant's held value between bool, integer, float and string on request; strings are
 * parsed as numbers through ParseNumber, and text that does not parse raises EConvertError.
 */
#include "runtime/variant.h"

#include <charconv>
#include <cmath>

#include "runtime/exceptions.h"
#include "runtime/text_compare.h"

namespace {

[[noreturn]] void ConversionError(const std::string& Text, const char* Type) {
  throw EConvertError("Could not convert variant of value '" + Text + "' into type " + Type);
}

// Accepts a decimal number with spaces around it and an optional leading '+', which from_chars
// alone rejects; empty or trailing text raises, e.g. ' +2.5 ' gives 2.5 but '2.5x' throws.
double ParseNumber(const std::string& Text) {
  double value = 0;
  const char* first = Text.data();
  const char* last = first + Text.size();
  while (first < last && *first == ' ')
    ++first;
  while (last > first && last[-1] == ' ')
    --last;
  if (first < last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) ConversionError(Text, "Double");
  return value;
}

}  // namespace

bool TVariant::AsBool() const {
  if (IsBool()) return std::get<bool>(Value);
  if (IsString()) {
    const std::string& s = std::get<std::string>(Value);
    // 'true' and 'false' match in any ASCII case; any other text must be numeric, with nonzero
    // meaning true.
    if (lx::SameText(s, "true")) return true;
    if (lx::SameText(s, "false")) return false;
    return ParseNumber(s) != 0;
  }
  if (IsEmpty()) return false;
  return AsFloat() != 0;
}

int64_t TVariant::AsInteger() const {
  if (IsInteger()) return std::get<int64_t>(Value);
  if (IsBool()) return std::get<bool>(Value) ? 1 : 0;
  if (IsEmpty()) return 0;
  const double d = AsFloat();
  // NaN, infinities and magnitudes above 9.2e18, near the int64 limit, raise instead of
  // overflowing the cast; other values round to nearest, e.g. 2.5 becomes 2 under the default
  // rounding mode.
  if (!std::isfinite(d) || std::fabs(d) > 9.2e18) ConversionError(AsString(), "Int64");
  return static_cast<int64_t>(std::nearbyint(d));
}

double TVariant::AsFloat() const {
  if (IsFloat()) return std::get<double>(Value);
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(Value));
  if (IsBool()) return std::get<bool>(Value) ? 1 : 0;
  if (IsString()) return ParseNumber(std::get<std::string>(Value));
  return 0;
}

std::string TVariant::AsString() const {
  if (IsString()) return std::get<std::string>(Value);
  if (IsBool()) return std::get<bool>(Value) ? "True" : "False";
  if (IsEmpty()) return {};
  char buffer[64];
  auto [end, ec] = IsInteger()
                       ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int64_t>(Value))
                       : std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(Value));
  (void)ec;
  return std::string(buffer, end);
}
