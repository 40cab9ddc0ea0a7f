#include "app/commands/json_text.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

struct TByteRange {
  uint8_t Low, High;
};

// How many bytes at the start of Text form the longest beginning of a well-formed sequence
// (Complete when the whole sequence is there). The table of the standard: a lead byte fixes
// the length and the range of the second byte; later bytes are 80..BF.
size_t WellFormedPrefix(std::string_view Text, bool& Complete) {
  const auto lead = static_cast<uint8_t>(Text[0]);
  size_t length = 0;
  TByteRange second{0x80, 0xBF};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second = {0xA0, 0xBF};  // shorter forms are overlong
    if (lead == 0xED) second = {0x80, 0x9F};  // D800..DFFF are surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second = {0x90, 0xBF};  // overlong
    if (lead == 0xF4) second = {0x80, 0x8F};  // beyond U+10FFFF
  }
  Complete = false;
  if (length == 0) return 1;
  size_t valid = 1;
  for (; valid < length && valid < Text.size(); ++valid) {
    const auto byte = static_cast<uint8_t>(Text[valid]);
    const TByteRange range = valid == 1 ? second : TByteRange{0x80, 0xBF};
    if (byte < range.Low || byte > range.High) break;
  }
  Complete = valid == length;
  return valid;
}

}  // namespace

std::string JsonString(std::string_view Text) {
  std::string out = "\"";
  for (size_t i = 0; i < Text.size();) {
    const auto byte = static_cast<uint8_t>(Text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
      ++i;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else {
      bool complete = false;
      const size_t length = WellFormedPrefix(Text.substr(i), complete);
      out += complete ? Text.substr(i, length) : Replacement;
      i += length;
    }
  }
  return out + "\"";
}

std::string JsonList(const std::vector<std::string>& Items) {
  std::string out = "[";
  for (size_t i = 0; i < Items.size(); ++i)
    out += (i ? ", " : "") + JsonString(Items[i]);
  return out + "]";
}
