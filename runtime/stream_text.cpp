/*
 * Converts object streams between the binary form and the indented text form. TBinaryToText pulls
 * values through a TBinaryObjectReader and appends them to one string, recursing object by object
 * and value by value. TTextToBinary pulls tokens from a TObjectTextLexer and pushes them to a
 * TBinaryObjectWriter in the same nesting. Both sides refuse what could not make the way back:
 * names that are not dotted identifiers, keyword property names, byte strings that are not UTF-8
 * and non-canonical extended floats. Each public function finishes the whole conversion in a
 * buffer before writing Out, so an exception leaves Out untouched.
 */
#include "runtime/stream_text.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"
#include "runtime/printable.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text_lexer.h"
#include "runtime/text_compare.h"
#include "runtime/unicode.h"

using lx::SameText;
using lx::detail::IsDottedIdent;
using lx::detail::tkEof;
using lx::detail::tkSymbol;
using lx::detail::TObjectTextLexer;
using lx::detail::TToken;

namespace {

// Every line of output ends with CR LF, the last "end" included.
constexpr std::string_view NewLine = "\r\n";
// Binary values are written as hex, 32 bytes (64 digits) per line.
constexpr size_t BinaryBytesPerLine = 32;

// Matched without case, like the lexer's IsSymbol; these words steer the text reader's object and
// property loops, so a property named like one of them cannot be read back.
bool IsKeyword(std::string_view Name) {
  return SameText(Name, "object") || SameText(Name, "inherited") || SameText(Name, "inline") ||
         SameText(Name, "end");
}

// Appends the to_chars form: plain decimal for integers, the shortest round-tripping digits for
// floats.
template <class T>
void AppendNumber(std::string& Out, T Value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
  Out.append(buffer, end);
}

// The text form cannot hold infinities, NaNs or the encodings the x87 itself rejects
// (unnormals and pseudo-denormals), so they count as damage.
bool IsCanonicalExtended(long double Value) {
  // Reads the 64-bit significand and the 16-bit sign-and-exponent word of the 80-bit layout. The
  // value is canonical when the exponent is not all ones (infinity, NaN) and the explicit integer
  // bit is set exactly when the exponent is nonzero: exponent 0x3FFF with the bit clear (an
  // unnormal) gives false, exponent 0 with the bit clear (zero or a denormal) gives true.
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, &Value, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&Value) + 8, 2);
  const int exponent = signAndExponent & 0x7FFF;
  const bool integerBit = significand >> 63;
  return exponent != 0x7FFF && integerBit == (exponent != 0);
}

// The shortest digits that read back to the same value, always with a point, so that the
// text reader takes it as a float again.
void AppendExtended(std::string& Out, long double Value) {
  if (!IsCanonicalExtended(Value)) throw EReadError("Invalid floating point value");
  std::string text;
  AppendNumber(text, Value);
  // With no point in the digits, ".0" goes before the exponent if there is one, else at the end:
  // "548" becomes "548.0" and "1e+100" becomes "1.0e+100".
  if (text.find('.') == std::string::npos) text.insert(std::min(text.find('e'), text.size()), ".0");
  Out += text;
}

// Quotes open and close as the run switches between printable units (32 to 126) and "#" codes, so
// It's, CR, LF, ok gives 'It''s'#13#10'ok'. A quote inside a run is doubled, and an empty string
// still gives ''.
void AppendQuoted(std::string& Out, std::u16string_view Units) {
  bool quoted = false;
  for (const char16_t unit : Units) {
    const bool printable = unit >= 32 && unit <= 126;
    if (printable != quoted) {
      Out += '\'';
      quoted = printable;
    }
    if (!printable) {
      Out += '#';
      AppendNumber(Out, static_cast<unsigned>(unit));
    } else {
      Out.append(unit == '\'' ? 2 : 1, static_cast<char>(unit));
    }
  }
  // Closes a quoted run that reaches the end of the string.
  if (quoted) Out += '\'';
  if (Units.empty()) Out += "''";
}

// Two uppercase digits per byte, high nibble first, the order in which the lexer's ReadHexBinary
// pairs them back.
void AppendHex(std::string& Out, std::string_view Bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (const char c : Bytes) {
    const auto byte = static_cast<unsigned char>(c);
    Out += digits[byte >> 4];
    Out += digits[byte & 15];
  }
}

// The text form writes characters, and reading "#200" back gives the UTF-8 of U+00C8, not the
// byte 200: bytes that are not UTF-8 cannot make the round trip, so they are refused rather
// than replaced.
std::u16string Utf16FromUtf8Only(const std::string& Bytes) {
  if (!IsValidUtf8(Bytes))
    throw EReadError("String value is not UTF-8 text: '" + lx::Printable(Bytes) + "'");
  return Utf8ToUtf16(Bytes);
}

// Names must read back as the same tokens.
const std::string& CheckedName(const std::string& Name) {
  if (!IsDottedIdent(Name))
    throw EReadError("Invalid name in object stream: '" + lx::Printable(Name) + "'");
  return Name;
}

class TBinaryToText {
 public:
  explicit TBinaryToText(TStream& In) : Reader(In) {}

  // Reads the signature and then exactly one root object, so In stays just after the root's final
  // end marker.
  std::string Convert() {
    Reader.ReadSignature();
    ConvertObject(0, 0);
    return std::move(Text);
  }

 private:
  void Indent(int Spaces) { Text.append(Spaces, ' '); }

  // Depth counts object nesting. Properties get the same Depth because ConvertValue checks it
  // again and adds list and collection nesting on top. Inherited wins over inline when both flags
  // are set, and an object name comes before the class as "Name: Class".
  void ConvertObject(int Spaces, int Depth) {
    if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
    const TObjectHeader header = Reader.ReadObjectHeader();
    Indent(Spaces);
    Text += header.Flags & ffInherited ? "inherited "
            : header.Flags & ffInline  ? "inline "
                                       : "object ";
    if (!header.ObjectName.empty()) Text += CheckedName(header.ObjectName) + ": ";
    Text += CheckedName(header.ClassName);
    if (header.Flags & ffChildPos) {
      Text += " [";
      AppendNumber(Text, header.Position);
      Text += ']';
    }
    Text += NewLine;
    // The first end marker closes the properties, the second the children; damaged input raises
    // from the reader rather than running these loops past the end.
    while (!Reader.EndOfList())
      ConvertProperty(Spaces + 2, Depth);
    Reader.ReadListEnd();
    while (!Reader.EndOfList())
      ConvertObject(Spaces + 2, Depth + 1);
    Reader.ReadListEnd();
    Indent(Spaces);
    Text += "end";
    Text += NewLine;
  }

  void ConvertProperty(int Spaces, int Depth) {
    const std::string name = Reader.ReadPropName();
    // Refused besides CheckedName, since the text reader would take such a name as the end of the
    // property list.
    if (IsKeyword(name))
      throw EReadError("Invalid name in object stream: '" + lx::Printable(name) + "'");
    Indent(Spaces);
    Text += CheckedName(name);
    Text += " = ";
    ConvertValue(Spaces, Depth);
    Text += NewLine;
  }

  void ConvertValue(int Spaces, int Depth) {
    if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
    // NextValue only looks at the code, so each case calls the reader that consumes it. vaSingle,
    // vaCurrency, vaDate and a vaNull in value position fall to the default and raise.
    switch (const TValueType code = Reader.NextValue()) {
      case vaList:
        return ConvertList(Spaces, Depth);
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64:
        return AppendNumber(Text, Reader.ReadInteger());
      case vaExtended:
        return AppendExtended(Text, Reader.ReadFloat());
      case vaString:
      case vaLString:
      case vaUTF8String:
        // Byte strings must be UTF-8 to be written; wide strings go out unit by unit, each unit
        // outside 32 to 126 as a "#" code.
        return AppendQuoted(Text, Utf16FromUtf8Only(Reader.ReadByteString()));
      case vaWString:
      case vaUString:
        return AppendQuoted(Text, Reader.ReadWideString());
      case vaIdent:
        Text += CheckedName(Reader.ReadIdent());
        return;
      case vaFalse:
      case vaTrue:
      case vaNil:
        // ReadIdent spells these "False", "True" and "nil", which WriteIdent turns back into the
        // same codes.
        Text += Reader.ReadIdent();
        return;
      case vaBinary:
        return ConvertBinary(Spaces);
      case vaSet:
        return ConvertSet();
      case vaCollection:
        return ConvertCollection(Spaces, Depth);
      default:
        throw EReadError("Invalid property type from streamed property: " +
                         std::to_string(static_cast<int>(code)));
    }
  }

  // Each element goes on its own line two spaces deeper, and ')' follows the last element
  // directly; an empty list gives "()".
  void ConvertList(int Spaces, int Depth) {
    Reader.ReadListBegin();
    Text += '(';
    while (!Reader.EndOfList()) {
      Text += NewLine;
      Indent(Spaces + 2);
      ConvertValue(Spaces + 2, Depth + 1);
    }
    Reader.ReadListEnd();
    Text += ')';
  }

  // Each item becomes "item [order]" ... "end", with its properties four spaces in; one item level
  // adds one to Depth.
  void ConvertCollection(int Spaces, int Depth) {
    Reader.ReadCollectionBegin();
    Text += '<';
    while (!Reader.EndOfList()) {
      const std::optional<int32_t> order = Reader.ReadCollectionItemBegin();
      Text += NewLine;
      Indent(Spaces + 2);
      Text += "item";
      if (order) {
        Text += " [";
        AppendNumber(Text, *order);
        Text += ']';
      }
      Text += NewLine;
      while (!Reader.EndOfList())
        ConvertProperty(Spaces + 4, Depth + 1);
      Reader.ReadListEnd();
      Indent(Spaces + 2);
      Text += "end";
    }
    Reader.ReadListEnd();
    Text += '>';
  }

  void ConvertBinary(int Spaces) {
    const std::string bytes = Reader.ReadBinary();
    const std::string_view all = bytes;
    Text += '{';
    // An empty value gives "{}"; otherwise each 32-byte slice starts a new indented line, and
    // substr clips the last one.
    for (size_t at = 0; at < all.size(); at += BinaryBytesPerLine) {
      Text += NewLine;
      Indent(Spaces + 2);
      AppendHex(Text, all.substr(at, BinaryBytesPerLine));
    }
    Text += '}';
  }

  // Members must be names; they are joined by ", ", and an empty set gives "[]".
  void ConvertSet() {
    Text += '[';
    const std::vector<std::string> names = Reader.ReadSet();
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) Text += ", ";
      Text += CheckedName(names[i]);
    }
    Text += ']';
  }

  TBinaryObjectReader Reader;
  std::string Text;
};

class TTextToBinary {
 public:
  // The lexer scans the first token while it is constructed.
  TTextToBinary(std::string_view Text, TStream& Out) : Lexer(Text), Writer(Out) {}

  // Returns the offset just past the root's "end".
  size_t Convert() {
    Writer.WriteSignature();
    ConvertObject(0);
    // ConvertObject leaves the root's "end" as the current token, so its End is the offset just
    // past that word.
    return Lexer.Token().End;
  }

 private:
  const TToken& Token() const { return Lexer.Token(); }

  // Any of the three header keywords starts a child object.
  bool AtObject() const {
    return Lexer.IsSymbol("object") || Lexer.IsSymbol("inherited") || Lexer.IsSymbol("inline");
  }

  void CheckDepth(int Depth) const {
    if (Depth > MaxObjectStreamDepth) Lexer.Error("Object stream nested too deeply");
  }

  void Expect(char C) {
    if (!Lexer.IsChar(C)) Lexer.Error(std::string("'") + C + "' expected");
    Lexer.Next();
  }

  // Names are written as short strings, whose length byte allows at most 255 bytes.
  std::string TakeName() {
    if (Token().Kind != tkSymbol) Lexer.Error("Identifier expected");
    if (Token().Text.size() > 255) Lexer.Error("Identifier too long");
    std::string name = Token().Text;
    Lexer.Next();
    return name;
  }

  // The lexer holds integers in 64 bits, while child positions and order values are 32-bit in the
  // binary form.
  int32_t TakeInt32() {
    if (Token().Kind != lx::detail::tkInteger) Lexer.Error("Integer expected");
    const int64_t value = Token().Integer;
    if (value < INT32_MIN || value > INT32_MAX) Lexer.Error("Number out of range");
    Lexer.Next();
    return static_cast<int32_t>(value);
  }

  // The root's closing "end" stays the current token, so that its end offset is known.
  void ConvertObject(int Depth) {
    CheckDepth(Depth);
    // Flags stays zero for "object". The first name is taken as the class; when a colon follows,
    // it moves to ObjectName and the class is read again, so "object Root1: TlxBackground" gives
    // ObjectName "Root1" and ClassName "TlxBackground".
    TObjectHeader header;
    if (Lexer.IsSymbol("inherited")) {
      header.Flags = ffInherited;
    } else if (Lexer.IsSymbol("inline")) {
      header.Flags = ffInline;
    } else if (!Lexer.IsSymbol("object")) {
      Lexer.Error("'object' expected");
    }
    Lexer.Next();
    header.ClassName = TakeName();
    if (Lexer.IsChar(':')) {
      Lexer.Next();
      header.ObjectName = std::move(header.ClassName);
      header.ClassName = TakeName();
    }
    if (Lexer.IsChar('[')) {
      Lexer.Next();
      header.Flags |= ffChildPos;
      header.Position = TakeInt32();
      Expect(']');
    }
    Writer.WriteObjectHeader(header);
    // Properties run up to a token that is not a symbol or is a keyword; a stray non-symbol token
    // then fails the 'end' check.
    while (Token().Kind == tkSymbol && !AtObject() && !Lexer.IsSymbol("end"))
      ConvertProperty(Depth);
    Writer.WriteListEnd();
    // Each child leaves its own "end" current, so Next steps past it before the test for another
    // child.
    while (AtObject()) {
      ConvertObject(Depth + 1);
      Lexer.Next();
    }
    Writer.WriteListEnd();
    // The "end" stays current here and is consumed by the caller.
    if (!Lexer.IsSymbol("end")) Lexer.Error("'end' expected");
  }

  // Keywords would end the property list when the text is read again.
  void ConvertProperty(int Depth) {
    if (Token().Kind == tkSymbol && IsKeyword(Token().Text))
      Lexer.Error("Invalid property name '" + lx::Printable(Token().Text) + "'");
    Writer.WritePropName(TakeName());
    Expect('=');
    ConvertValue(Depth);
  }

  void ConvertValue(int Depth) {
    CheckDepth(Depth);
    switch (Token().Kind) {
      case tkSymbol:
        return Writer.WriteIdent(TakeName());
      case lx::detail::tkString:
        return ConvertString();
      case lx::detail::tkInteger:
        // WriteInteger picks the smallest integer code; floats always go out as vaExtended.
        Writer.WriteInteger(Token().Integer);
        return Lexer.Next();
      case lx::detail::tkFloat:
        Writer.WriteFloat(Token().Float);
        return Lexer.Next();
      case lx::detail::tkChar:
        if (Lexer.IsChar('(')) return ConvertList(Depth);
        if (Lexer.IsChar('<')) return ConvertCollection(Depth);
        if (Lexer.IsChar('[')) return ConvertSet();
        // ReadHexBinary scans the raw text after '{' up to '}' and loads the next token itself.
        if (Lexer.IsChar('{')) return Writer.WriteBinary(Lexer.ReadHexBinary());
        break;
      case tkEof:
        break;
    }
    // Reached for a char that opens no value and for the end of the text.
    Lexer.Error("Invalid property value");
  }

  void ConvertString() {
    std::u16string units = Token().Units;
    Lexer.Next();
    // Pieces joined by '+', as in 'a' + 'b', form one string.
    while (Lexer.IsChar('+')) {
      Lexer.Next();
      if (Token().Kind != lx::detail::tkString) Lexer.Error("String expected");
      units += Token().Units;
      Lexer.Next();
    }
    // One unit above 255 makes the whole string wide; otherwise it is stored as UTF-8, so #200
    // becomes the two UTF-8 bytes of U+00C8, not the byte 200.
    for (const char16_t unit : units)
      if (unit > 255) return Writer.WriteWideString(units);
    Writer.WriteString(Utf16ToUtf8(units));
  }

  void ConvertList(int Depth) {
    Lexer.Next();
    Writer.WriteListBegin();
    while (!Lexer.IsChar(')'))
      ConvertValue(Depth + 1);
    // Consumes ')' before the end marker is written.
    Lexer.Next();
    Writer.WriteListEnd();
  }

  void ConvertCollection(int Depth) {
    Lexer.Next();
    Writer.WriteCollectionBegin();
    while (!Lexer.IsChar('>')) {
      if (!Lexer.IsSymbol("item")) Lexer.Error("'item' expected");
      Lexer.Next();
      std::optional<int32_t> order;
      if (Lexer.IsChar('[')) {
        Lexer.Next();
        order = TakeInt32();
        Expect(']');
      }
      Writer.WriteCollectionItemBegin(order);
      // Properties run until "end", so the end of the text raises from TakeName.
      while (!Lexer.IsSymbol("end"))
        ConvertProperty(Depth + 1);
      Lexer.Next();
      Writer.WriteListEnd();
    }
    Lexer.Next();
    Writer.WriteListEnd();
  }

  void ConvertSet() {
    Lexer.Next();
    std::vector<std::string> names;
    // "[]" gives an empty set; a trailing comma makes TakeName raise.
    if (!Lexer.IsChar(']')) {
      names.push_back(TakeName());
      while (Lexer.IsChar(',')) {
        Lexer.Next();
        names.push_back(TakeName());
      }
    }
    Expect(']');
    Writer.WriteSet(names);
  }

  TObjectTextLexer Lexer;
  TBinaryObjectWriter Writer;
};

}  // namespace

void ObjectBinaryToText(TStream& In, TStream& Out) {
  // Out is written only after Convert returns.
  Out.WriteString(TBinaryToText(In).Convert());
}

void ObjectTextToBinary(TStream& In, TStream& Out) {
  // The lexer sees only the text from In's position on, so end counts from start; In is moved just
  // past the root's "end", and any text after it stays unread.
  const int64_t start = In.Position();
  const std::string text = In.ReadRest();
  TMemoryStream binary;
  const size_t end = TTextToBinary(text, binary).Convert();
  Out.WriteBuffer(binary.Memory(), binary.Size());
  In.SetPosition(start + static_cast<int64_t>(end));
}
