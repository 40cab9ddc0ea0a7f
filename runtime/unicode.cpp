/*
 * Converts between UTF-8 and UTF-16 through a strict per-code-point decoder and encoder: malformed
 * UTF-8 and unpaired surrogates become U+FFFD, and IsValidUtf8 reuses the same decoder, so it
 * rejects exactly what the conversion would replace.
 */
#include "runtime/unicode.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;
// What DecodeUtf8 returns for a malformed sequence; no code point has this value.
constexpr char32_t Malformed = 0xFFFFFFFF;

// Decodes one code point at Text[i], advancing i past what it consumed.
char32_t DecodeUtf8(std::string_view Text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(Text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  // The lead byte's high bits give the number of continuation bytes and its low bits the first
  // payload bits; e.g. 0xE2 matches 1110xxxx, so two bytes follow and the payload starts as 0x2.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return Malformed;
  }
  for (int k = 0; k < extra; ++k) {
    // A truncated or interrupted sequence stops without consuming the offending byte, so the next
    // decode starts on it.
    if (i >= Text.size() || (byte(i) & 0xC0) != 0x80) return Malformed;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values past
  // U+10FFFF and surrogate halves.
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Malformed;
  return cp;
}

void EncodeUtf8(char32_t cp, std::string& Out) {
  if (cp < 0x80) {
    Out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    Out += static_cast<char>(0xC0 | (cp >> 6));
    Out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    Out += static_cast<char>(0xE0 | (cp >> 12));
    Out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (cp >> 18));
    Out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    char32_t cp = DecodeUtf8(Text, i);
    if (cp == Malformed) cp = Replacement;
    // Code points from U+10000 split into a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
    // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char32_t cp = Text[i];
    // A high surrogate followed by a low one combines back into one code point, and the index
    // moves past the low half.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
        Text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (Text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = Replacement;  // an unpaired surrogate
    }
    EncodeUtf8(cp, out);
  }
  return out;
}

bool IsValidUtf8(std::string_view Text) {
  for (size_t i = 0; i < Text.size();)
    if (DecodeUtf8(Text, i) == Malformed) return false;
  return true;
}
