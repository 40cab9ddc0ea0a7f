#pragma once
// The tokenizer of the object stream text form: identifiers (possibly dotted), strings,
// integers, floats and punctuation. Errors raise EParserError naming the line.

#include <cstdint>
#include <string>
#include <string_view>

namespace lx::detail {

enum TTokenKind { tkEof, tkSymbol, tkString, tkInteger, tkFloat, tkChar };

struct TToken {
  TTokenKind Kind = tkEof;
  std::string Text;       // tkSymbol: the identifier
  std::u16string Units;   // tkString: the text as UTF-16 code units
  int64_t Integer = 0;    // tkInteger
  long double Float = 0;  // tkFloat
  char Char = 0;          // tkChar: a punctuation character (or any other unexpected one)
  int Line = 1;
  size_t End = 0;  // offset just past the token
};

// Identifier characters: letters, digits, "_" and every byte of a UTF-8 sequence.
constexpr bool IsIdentStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' ||
         static_cast<unsigned char>(C) >= 0x80;
}
constexpr bool IsIdentChar(char C) {
  return IsIdentStart(C) || (C >= '0' && C <= '9');
}
// A dotted identifier as the tokenizer reads it ("Fill.Color").
bool IsDottedIdent(std::string_view Text);

class TObjectTextLexer {
 public:
  // Text must outlive the lexer. A leading UTF-8 byte order mark is skipped.
  explicit TObjectTextLexer(std::string_view Text);

  const TToken& Token() const { return Current; }
  void Next();
  bool IsChar(char C) const { return Current.Kind == tkChar && Current.Char == C; }
  // Whether the token is the identifier Word (ASCII case-insensitive).
  bool IsSymbol(std::string_view Word) const;
  // The current token must be "{": reads hex digit pairs, ignoring white space, up to "}"
  // and moves to the token after it.
  std::string ReadHexBinary();
  [[noreturn]] void Error(std::string_view What) const;

 private:
  [[noreturn]] void ErrorOnLine(std::string_view What, int AtLine) const;
  char Peek(size_t Ahead = 0) const;
  void SkipWhiteSpace();
  void ScanSymbol();
  void ScanString();
  void ScanQuoted();
  void ScanCharCode();
  void ScanNumber();
  void ScanHexInteger();

  std::string_view Source;
  size_t Pos = 0;
  int Line = 1;
  TToken Current;
};

}  // namespace lx::detail
