/*
 * Splits object text into tokens for TTextToBinary: symbols with dotted parts, strings made of
 * quoted pieces and "#" codes, decimal and "$" hex integers, floats and single characters. Next
 * skips white space, classifies the token by its first character and leaves it in Current with its
 * line and the offset just past it; parsers inspect Current and call Next to move on. Binary
 * values are not tokenized: ReadHexBinary scans the raw text after a '{' and then calls Next.
 * Every error raises EParserError with a line number.
 */
#include "runtime/stream_text_lexer.h"

#include <locale.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/text_compare.h"
#include "runtime/unicode.h"

namespace lx::detail {

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// Every byte up to the space, control characters included, is white space; bytes above 127 are
// not.
bool IsWhiteSpace(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

// from_chars refuses results below the normal range of long double, which the text writer
// produces for subnormal values; strtold in the C locale rounds those correctly.
bool ParseExtended(std::string_view Text, long double& Value) {
  const char* last = Text.data() + Text.size();
  const auto [end, ec] = std::from_chars(Text.data(), last, Value);
  if (ec == std::errc()) return end == last;
  if (ec != std::errc::result_out_of_range) return false;
  // Created once and kept, so the decimal point is '.' whatever the process locale.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string copy(Text);
  Value = strtold_l(copy.c_str(), nullptr, c_locale);
  return std::isfinite(Value);
}

}  // namespace

// A dot must be followed by a new identifier start, so "Items.strings" passes while "", "a." and
// "a..b" fail.
bool IsDottedIdent(std::string_view Text) {
  bool start = true;
  for (const char c : Text) {
    if (start ? !IsIdentStart(c) : !(IsIdentChar(c) || c == '.')) return false;
    start = c == '.';
  }
  return !start;
}

TObjectTextLexer::TObjectTextLexer(std::string_view Text) : Source(Text) {
  // With that three-byte prefix, scanning starts after it, while token End offsets still count
  // from the start of Source.
  if (Source.starts_with("\xEF\xBB\xBF")) Pos = 3;
  Next();
}

// Returns '\0' past the end, so lookahead needs no bounds checks of its own.
char TObjectTextLexer::Peek(size_t Ahead) const {
  return Pos + Ahead < Source.size() ? Source[Pos + Ahead] : '\0';
}

bool TObjectTextLexer::IsSymbol(std::string_view Word) const {
  return Current.Kind == tkSymbol && SameText(Current.Text, Word);
}

void TObjectTextLexer::Error(std::string_view What) const {
  ErrorOnLine(What, Current.Line);
}

void TObjectTextLexer::ErrorOnLine(std::string_view What, int AtLine) const {
  throw EParserError(std::string(What) + " on line " + std::to_string(AtLine));
}

void TObjectTextLexer::SkipWhiteSpace() {
  while (Pos < Source.size() && IsWhiteSpace(Source[Pos])) {
    // Lines are counted by LF only, so CR LF counts once.
    if (Source[Pos] == '\n') ++Line;
    ++Pos;
  }
}

void TObjectTextLexer::Next() {
  SkipWhiteSpace();
  Current = TToken();
  Current.Line = Line;
  const char c = Peek();
  // The position is tested rather than c, because Peek also gives '\0' at the end.
  if (Pos >= Source.size()) {
    Current.Kind = tkEof;
  } else if (IsIdentStart(c)) {
    ScanSymbol();
  } else if (c == '\'' || c == '#') {
    ScanString();
  } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
    ScanNumber();
  } else if (c == '$' && HexValue(Peek(1)) >= 0) {
    ScanHexInteger();
  } else {
    Current.Kind = tkChar;
    Current.Char = c;
    ++Pos;
  }
  Current.End = Pos;
}

void TObjectTextLexer::ScanSymbol() {
  const size_t start = Pos;
  // A dot joins the symbol only before an identifier start, so "Items.strings" is one symbol while
  // the dot in "a.)" becomes a char token.
  while (IsIdentChar(Peek()) || (Peek() == '.' && IsIdentStart(Peek(1))))
    ++Pos;
  Current.Kind = tkSymbol;
  Current.Text = Source.substr(start, Pos - start);
}

// A string is a run of quoted pieces and character codes with nothing between them.
void TObjectTextLexer::ScanString() {
  Current.Kind = tkString;
  for (;;) {
    if (Peek() == '\'') {
      ScanQuoted();
    } else if (Peek() == '#') {
      ScanCharCode();
    } else {
      return;
    }
  }
}

void TObjectTextLexer::ScanQuoted() {
  std::string piece;
  ++Pos;
  for (;;) {
    // A quoted piece cannot span lines; a doubled quote stands for one quote, and each piece is
    // converted from UTF-8 on its own.
    if (Pos >= Source.size() || Peek() == '\r' || Peek() == '\n') Error("Unterminated string");
    if (Peek() == '\'') {
      if (Peek(1) != '\'') break;
      ++Pos;
    }
    piece += Source[Pos++];
  }
  ++Pos;
  Current.Units += Utf8ToUtf16(piece);
}

void TObjectTextLexer::ScanCharCode() {
  ++Pos;
  const bool hex = Peek() == '$';
  if (hex) ++Pos;
  // Digits are decimal, or hex after "$", so "#13" and "#$0D" give the same unit; the limit is
  // checked after each digit, so code cannot overflow.
  const auto digit = [&] { return hex ? HexValue(Peek()) : IsDigit(Peek()) ? Peek() - '0' : -1; };
  if (digit() < 0) Error("Invalid character code");
  uint32_t code = 0;
  for (; digit() >= 0; ++Pos) {
    code = code * (hex ? 16 : 10) + digit();
    if (code > 0xFFFF) Error("Invalid character code");
  }
  Current.Units += static_cast<char16_t>(code);
}

void TObjectTextLexer::ScanNumber() {
  const size_t start = Pos;
  if (Peek() == '-') ++Pos;
  while (IsDigit(Peek()))
    ++Pos;
  bool isFloat = false;
  // A point makes a float only with a digit after it, and an exponent only with a digit after the
  // e or its sign; "1e" scans as integer 1 followed by the symbol e.
  if (Peek() == '.' && IsDigit(Peek(1))) {
    isFloat = true;
    for (++Pos; IsDigit(Peek()); ++Pos) {
    }
  }
  if ((Peek() == 'e' || Peek() == 'E') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    // Skips the e and the sign or first digit.
    Pos += 2;
    while (IsDigit(Peek()))
      ++Pos;
  }
  const std::string_view text = Source.substr(start, Pos - start);
  if (isFloat) {
    Current.Kind = tkFloat;
    if (!ParseExtended(text, Current.Float)) Error("Number out of range");
    return;
  }
  Current.Kind = tkInteger;
  // Integers outside int64 raise rather than wrap.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), Current.Integer);
  if (ec != std::errc()) Error("Number out of range");
}

// "$" and up to 16 hex digits; the full 64 bits are taken as two's complement.
void TObjectTextLexer::ScanHexInteger() {
  ++Pos;
  uint64_t value = 0;
  int digits = 0;
  for (; HexValue(Peek()) >= 0; ++Pos, ++digits) {
    // A 17th digit raises; the 64 bits are reinterpreted, so "$FFFFFFFFFFFFFFFF" gives -1.
    if (digits == 16) Error("Number out of range");
    value = value << 4 | HexValue(Peek());
  }
  Current.Kind = tkInteger;
  Current.Integer = std::bit_cast<int64_t>(value);
}

std::string TObjectTextLexer::ReadHexBinary() {
  std::string bytes;
  // White space may stand between any nibbles. Digits pair up high then low, so an odd count
  // raises, and errors report the line the scan has reached.
  int high = -1;
  for (;;) {
    SkipWhiteSpace();
    if (Pos >= Source.size()) ErrorOnLine("Unterminated binary value", Line);
    const char c = Source[Pos++];
    if (c == '}') break;
    const int nibble = HexValue(c);
    if (nibble < 0) ErrorOnLine("Invalid binary value", Line);
    if (high < 0) {
      high = nibble;
    } else {
      bytes += static_cast<char>(high << 4 | nibble);
      high = -1;
    }
  }
  if (high >= 0) ErrorOnLine("Invalid binary value", Line);
  // Loads the token after '}' for the parser.
  Next();
  return bytes;
}

}  // namespace lx::detail
