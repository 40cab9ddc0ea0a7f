/*
 * Tests conversion between the binary object stream and its text form through ObjectBinaryToText
 * and ObjectTextToBinary, both over memory streams. Most cases hold one value as property X of a
 * root object, built as text by TextWithValue or as binary by StreamWithValue. ValueText,
 * ValueBytes and ReadValue pick that value back out, so each test can check the chosen value code
 * and the decoded value. The tests cover exact round trips, the text layout, string quoting and
 * code choice, number notation, errors with their line numbers, depth limits, and how much input
 * each conversion consumes.
 */
#include "runtime/stream_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/stream_binary.h"
#include "tests/runtime/object_stream_samples.h"

namespace {

// Converts a whole binary stream and returns all the text written; ToBinary does the reverse.
std::string ToText(const std::string& Binary) {
  TMemoryStream in(Binary);
  TMemoryStream out;
  ObjectBinaryToText(in, out);
  return out.Bytes();
}

std::string ToBinary(const std::string& Text) {
  TMemoryStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return out.Bytes();
}

// A text stream whose root holds the single property line "X = Value".
std::string TextWithValue(const std::string& Value) {
  return "object TRoot\r\n  X = " + Value + "\r\nend\r\n";
}

// The text of the value of X in a text stream made by TextWithValue.
std::string ValueText(const std::string& Text) {
  // Starts after the first " = " and stops before the last "\r\nend", so a value spanning several
  // lines is kept whole.
  const size_t start = Text.find(" = ") + 3;
  return Text.substr(start, Text.rfind("\r\nend") - start);
}

// The bytes of the value of X in a binary stream made by StreamWithValue.
std::string ValueBytes(const std::string& Binary) {
  // With no flags the TRoot header is a length byte, five letters and an empty object name, 7
  // bytes, and the name X adds 2, so 4 + 7 + 2 = 13; the two bytes after the value are dropped.
  const size_t start = 13;  // "TPF0", the header of TRoot, the name "X"
  return Binary.substr(start, Binary.size() - start - 2);
}

template <class Fn>
auto ReadValue(const std::string& Binary, Fn Read) {
  TMemoryStream stream(ValueBytes(Binary));
  TBinaryObjectReader reader(stream);
  return Read(reader);
}

// Returns the message of an exception of type E, or "no error"; any other exception type
// propagates.
template <class E>
std::string ErrorOf(const std::function<void()>& Convert) {
  try {
    Convert();
  } catch (const E& e) {
    return e.what();
  }
  return "no error";
}

// Compares only the first ten bytes, the x87 extended value, so padding in a long double is
// ignored.
bool SameExtended(long double A, long double B) {
  return std::memcmp(&A, &B, 10) == 0;
}

}  // namespace

TEST(ObjectStreamText, RoundTripsEveryValueCodeExactly) {
  const std::string binary = CanonicalSampleStream();
  const std::string text = ToText(binary);
  // The text must convert back to the same bytes, and those bytes must give the same text again,
  // so neither direction changes anything.
  EXPECT_EQ(ToBinary(text), binary);
  EXPECT_EQ(ToText(ToBinary(text)), text);
}

TEST(ObjectStreamText, WritesTheDocumentedLayout) {
  const std::string binary = WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteSignature();
    w.WriteObjectHeader({0, 0, "TlxBackground", "Root1"});
    w.WritePropName("Items.strings");
    w.WriteListBegin();
    w.WriteWideString(u"Mac OS X Icon");
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WritePropName("Keys");
    w.WriteCollectionBegin();
    w.WriteCollectionItemBegin();
    w.WritePropName("Key");
    w.WriteFloat(0.5L);
    w.WriteListEnd();
    w.WriteCollectionItemBegin(2);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WritePropName("Style");
    w.WriteSet({"fsBold", "fsItalic"});
    w.WritePropName("Data");
    w.WriteBinary("\x01\xAB");
    w.WriteListEnd();
    w.WriteObjectHeader({ffChildPos, 3, "TlxLayout", ""});
    w.WritePropName("Width");
    w.WriteFloat(20);
    // Every object ends with two list ends, one closing its properties and one closing its
    // children; the layout's children close only after Text1's two.
    w.WriteListEnd();
    w.WriteObjectHeader({ffInline, 0, "TlxText", "Text1"});
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteObjectHeader({ffInherited, 0, "TlxCircle", "C"});
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
  });
  // The text uses CRLF line ends and two spaces per nesting level. An ASCII wide string is quoted
  // plainly, an empty list is (), an item index and a child position show in brackets, binary is
  // hex on its own lines, and the float 20 keeps a decimal point.
  EXPECT_EQ(ToText(binary),
            "object Root1: TlxBackground\r\n"
            "  Items.strings = (\r\n"
            "    'Mac OS X Icon'\r\n"
            "    ())\r\n"
            "  Keys = <\r\n"
            "    item\r\n"
            "      Key = 0.5\r\n"
            "    end\r\n"
            "    item [2]\r\n"
            "    end>\r\n"
            "  Style = [fsBold, fsItalic]\r\n"
            "  Data = {\r\n"
            "    01AB}\r\n"
            "  object TlxLayout [3]\r\n"
            "    Width = 20.0\r\n"
            "    inline Text1: TlxText\r\n"
            "    end\r\n"
            "  end\r\n"
            "  inherited C: TlxCircle\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST(ObjectStreamText, ReadsHeaderFlagsAndPositions) {
  struct Case {
    const char* Header;
    int Flags;
    int32_t Position;
    const char* ObjectName;
  };
  // Keywords are case-insensitive, and a bracketed position sets ffChildPos even when it is 0; $
  // marks hexadecimal, so $100 is 256.
  const Case cases[] = {
      {"object TA", 0, 0, ""},
      {"OBJECT Name1: TA", 0, 0, "Name1"},
      {"inherited Name1: TA", ffInherited, 0, "Name1"},
      {"inline TA [0]", ffInline | ffChildPos, 0, ""},
      {"object TA [-7]", ffChildPos, -7, ""},
      {"object n: TA [$100]", ffChildPos, 256, "n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Header);
    // Text with no line end after the final end still converts.
    const std::string binary = ToBinary(std::string(c.Header) + "\r\nend");
    TMemoryStream stream(binary);
    TBinaryObjectReader reader(stream);
    reader.ReadSignature();
    const TObjectHeader header = reader.ReadObjectHeader();
    EXPECT_EQ(header.Flags, c.Flags);
    EXPECT_EQ(header.Position, c.Position);
    EXPECT_EQ(header.ClassName, "TA");
    EXPECT_EQ(header.ObjectName, c.ObjectName);
  }
}

TEST(ObjectStreamText, SkipsAUtf8ByteOrderMark) {
  EXPECT_EQ(ToBinary("\xEF\xBB\xBFobject TA\r\nend"), ToBinary("object TA\r\nend"));
}

TEST(ObjectStreamText, QuotesPrintableCharactersAndCodesTheRest) {
  struct Case {
    std::u16string Units;
    const char* Text;
  };
  // Printable ASCII goes inside quotes with a quote doubled, and every other UTF-16 unit becomes a
  // decimal #code, with pieces joined without separators. The emoji is a surrogate pair, so it
  // becomes two codes.
  const Case cases[] = {
      {u"It's\r\nok", "'It''s'#13#10'ok'"},
      {u"", "''"},
      {u"'", "''''"},
      {u"\t~\x7F", "#9'~'#127"},
      {u"caf\u00E9", "'caf'#233"},
      {u"\u20AC 5", "#8364' 5'"},
      {u"\U0001F600", "#55357#56832"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string binary =
        StreamWithValue([&](TBinaryObjectWriter& w) { w.WriteWideString(c.Units); });
    EXPECT_EQ(ValueText(ToText(binary)), c.Text);
    // The same text read back must give the original UTF-16 units.
    EXPECT_EQ(ReadValue(ToBinary(TextWithValue(c.Text)),
                        [](TBinaryObjectReader& r) { return r.ReadWideString(); }),
              c.Units);
  }
}

// Byte strings are UTF-8: the text names their characters, not their bytes, so that a
// string reads the same from a byte string and from a wide string.
TEST(ObjectStreamText, WritesUtf8StringsByCharacter) {
  const std::string binary =
      StreamWithValue([](TBinaryObjectWriter& w) { w.WriteString("caf\xC3\xA9 \xE2\x82\xAC"); });
  // é and the euro sign each become one character code, not their two and three UTF-8 bytes.
  EXPECT_EQ(ValueText(ToText(binary)), "'caf'#233' '#8364");
}

// The text could only name a replacement character for them, and the round trip would
// change the data without a word.
TEST(ObjectStreamText, RefusesByteStringsThatAreNotUtf8) {
  // 300 letters followed by a lone lead byte exercise the check on a string long enough for
  // vaLString.
  const std::string longText = std::string(300, 'b') + "\xC3";
  const std::function<void(TBinaryObjectWriter&)> writers[] = {
      [](TBinaryObjectWriter& w) { w.WriteString("a\xFF\x1B[2J"); },
      [&](TBinaryObjectWriter& w) { w.WriteString(longText); },
      [](TBinaryObjectWriter& w) { w.WriteUtf8String("\xED\xA0\x80"); },  // a surrogate
  };
  // The message quotes the string with invalid and control bytes escaped as \xHH, so the escape
  // byte in the first case is not printed raw.
  const std::string messages[] = {
      "String value is not UTF-8 text: 'a\\xFF\\x1B[2J'",
      "String value is not UTF-8 text: '" + std::string(300, 'b') + "\\xC3'",
      "String value is not UTF-8 text: '\\xED\\xA0\\x80'",
  };
  for (size_t i = 0; i < std::size(writers); ++i) {
    const std::string binary = StreamWithValue(writers[i]);
    EXPECT_EQ(ErrorOf<EReadError>([&] { ToText(binary); }), messages[i]);
  }
}

TEST(ObjectStreamText, ChoosesTheStringCodeByContent) {
  struct Case {
    std::string Text;
    TValueType Code;
    std::string Utf8;
  };
  // A string stays vaString up to 255 UTF-8 bytes and becomes vaLString beyond that. #233 is two
  // UTF-8 bytes, so 254 letters plus it make 256 bytes and need vaLString. Any code above 255
  // forces vaWString. Raw UTF-8 inside quotes is kept as it is, + joins pieces across lines, and
  // #$ gives a code in hex.
  const Case cases[] = {
      {"'abc'", vaString, "abc"},
      {"'" + std::string(255, 'a') + "'", vaString, std::string(255, 'a')},
      {"'" + std::string(256, 'a') + "'", vaLString, std::string(256, 'a')},
      {"#233", vaString, "\xC3\xA9"},
      {"'" + std::string(254, 'a') + "'#233", vaLString, std::string(254, 'a') + "\xC3\xA9"},
      {"#256", vaWString, "\xC4\x80"},
      {"'\xC3\xA9'", vaString, "\xC3\xA9"},
      {"'a' + 'b'#10 +\r\n 'c'", vaString, "ab\nc"},
      {"#$41#$20ac", vaWString, "A\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string binary = ToBinary(TextWithValue(c.Text));
    EXPECT_EQ(ValueBytes(binary)[0], c.Code);
    EXPECT_EQ(ReadValue(binary, [](TBinaryObjectReader& r) { return r.ReadString(); }), c.Utf8);
  }
}

// The text form has one notation for all byte strings and one for all wide strings.
TEST(ObjectStreamText, ReadsOtherStringCodesBackAsTheCodesTheWriterChooses) {
  struct Case {
    std::function<void(TBinaryObjectWriter&)> Write;
    TValueType Code;
  };
  // vaUTF8String comes back as vaString or vaLString by length. vaUString comes back as vaString
  // when every character is below 256, and as vaWString otherwise. A wide string of such
  // characters also becomes vaString.
  const Case cases[] = {
      {[](TBinaryObjectWriter& w) { w.WriteUtf8String("caf\xC3\xA9"); }, vaString},
      {[](TBinaryObjectWriter& w) { w.WriteUtf8String(std::string(300, 'u')); }, vaLString},
      {[](TBinaryObjectWriter& w) { w.WriteWideString(u"ascii", vaUString); }, vaString},
      {[](TBinaryObjectWriter& w) { w.WriteWideString(u"\u20AC", vaUString); }, vaWString},
      {[](TBinaryObjectWriter& w) { w.WriteWideString(u"caf\u00E9"); }, vaString},
  };
  for (const Case& c : cases) {
    const std::string binary = StreamWithValue(c.Write);
    const std::string text = ToText(binary);
    SCOPED_TRACE(text);
    const std::string back = ToBinary(text);
    EXPECT_EQ(ValueBytes(back)[0], c.Code);
    const auto read = [](TBinaryObjectReader& r) { return r.ReadString(); };
    // The string read from the new bytes must match the original, and converting them to text
    // again must give the same text.
    EXPECT_EQ(ReadValue(back, read), ReadValue(binary, read));
    EXPECT_EQ(ToText(back), text);
  }
}

TEST(ObjectStreamText, ReadsIntegersWithTheSmallestCode) {
  struct Case {
    const char* Text;
    TValueType Code;
    int64_t Value;
  };
  // Decimal numbers take the smallest code that holds them. A $ hex number is read as an unsigned
  // 64-bit pattern, so $FF is 255 and needs vaInt16, while $FFFFFFFFFFFFFFFF wraps to -1 and fits
  // vaInt8. Leading zeros are allowed.
  const Case cases[] = {
      {"127", vaInt8, 127},
      {"128", vaInt16, 128},
      {"-129", vaInt16, -129},
      {"32768", vaInt32, 32768},
      {"2147483648", vaInt64, 2147483648},
      {"-9223372036854775808", vaInt64, INT64_MIN},
      {"$FF", vaInt16, 255},
      {"$7fffffff", vaInt32, INT32_MAX},
      {"$FFFFFFFFFFFFFFFF", vaInt8, -1},
      {"007", vaInt8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string binary = ToBinary(TextWithValue(c.Text));
    EXPECT_EQ(ValueBytes(binary)[0], c.Code);
    EXPECT_EQ(ReadValue(binary, [](TBinaryObjectReader& r) { return r.ReadInteger(); }), c.Value);
  }
}

TEST(ObjectStreamText, WritesFloatsThatReadBackBitExactly) {
  using limits = std::numeric_limits<long double>;
  // Includes values that need many digits, the extremes, denormals and epsilon; each text must
  // contain a decimal point and convert back to identical bytes.
  const long double values[] = {0.1L,
                                1.0L / 3,
                                -0.0L,
                                548.0L,
                                1e20L,
                                limits::max(),
                                limits::min(),
                                limits::denorm_min(),
                                1e-4940L,
                                -2.5e-3L,
                                123456789.125L,
                                547.999996897656800000L,
                                limits::epsilon()};
  for (const long double value : values) {
    const std::string binary =
        StreamWithValue([&](TBinaryObjectWriter& w) { w.WriteFloat(value); });
    const std::string text = ToText(binary);
    SCOPED_TRACE(ValueText(text));
    EXPECT_NE(ValueText(text).find('.'), std::string::npos);
    EXPECT_EQ(ToBinary(text), binary);
  }
}

TEST(ObjectStreamText, ReadsDecimalAndExponentNotation) {
  struct Case {
    const char* Text;
    long double Value;
  };
  // Any number with a point or an exponent reads as vaExtended, with the exponent letter in either
  // case and its sign optional.
  const Case cases[] = {
      {"547.999996897656800000", 547.999996897656800000L},
      {"0.000009999999843067", 0.000009999999843067L},
      {"1.5e3", 1500.0L},
      {"-2.5E-3", -2.5e-3L},
      {"1e10", 1e10L},
      {"2E+2", 200.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string binary = ToBinary(TextWithValue(c.Text));
    EXPECT_EQ(ValueBytes(binary)[0], vaExtended);
    EXPECT_TRUE(SameExtended(
        ReadValue(binary, [](TBinaryObjectReader& r) { return r.ReadFloat(); }), c.Value));
  }
}

TEST(ObjectStreamText, ReadsSymbolsCaseInsensitively) {
  struct Case {
    const char* Text;
    TValueType Code;
    const char* Ident;
  };
  // True, False and Nil match in any case and are stored as their own codes, which ReadIdent
  // returns in the spelling shown; a dotted name stays a plain identifier.
  const Case cases[] = {
      {"true", vaTrue, "True"},
      {"FALSE", vaFalse, "False"},
      {"Nil", vaNil, "nil"},
      {"vaClient", vaIdent, "vaClient"},
      {"Form1.Button1Click", vaIdent, "Form1.Button1Click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string binary = ToBinary(TextWithValue(c.Text));
    EXPECT_EQ(ValueBytes(binary)[0], c.Code);
    EXPECT_EQ(ReadValue(binary, [](TBinaryObjectReader& r) { return r.ReadIdent(); }), c.Ident);
  }
}

TEST(ObjectStreamText, WritesBinaryInLinesOf32Bytes) {
  const std::string binary =
      StreamWithValue([](TBinaryObjectWriter& w) { w.WriteBinary(SeventyBytes()); });
  const std::string text = ToText(binary);
  // Each line holds 32 bytes as 64 upper-case hex digits after CRLF and four spaces, the remaining
  // bytes go on the last line, and the closing brace follows them directly.
  std::string expected = "{";
  const std::string hex = [] {
    std::string all;
    for (const char c : SeventyBytes()) {
      static constexpr char digits[] = "0123456789ABCDEF";
      all += digits[static_cast<unsigned char>(c) >> 4];
      all += digits[c & 15];
    }
    return all;
  }();
  expected += "\r\n    " + hex.substr(0, 64) + "\r\n    " + hex.substr(64, 64) + "\r\n    " +
              hex.substr(128) + "}";
  EXPECT_EQ(ValueText(text), expected);
  EXPECT_EQ(ToBinary(text), binary);
}

TEST(ObjectStreamText, ReadsBinaryIgnoringWhiteSpace) {
  // Hex digits may be split by spaces, tabs and line ends, even inside one byte, and either case
  // is accepted; "{}" gives an empty binary value.
  const std::string binary = ToBinary(TextWithValue("{\r\n  0a B\r\n  c01\t23 }"));
  EXPECT_EQ(ReadValue(binary, [](TBinaryObjectReader& r) { return r.ReadBinary(); }),
            "\x0A\xBC\x01\x23");
  EXPECT_EQ(ReadValue(ToBinary(TextWithValue("{}")),
                      [](TBinaryObjectReader& r) { return r.ReadBinary(); }),
            "");
}

TEST(ObjectStreamText, ReportsBadValueTokensWithTheirLine) {
  for (const char* value : {")", "=", ",", "]", ">", "}", "@", "-", "$", ":"})
    EXPECT_EQ(ErrorOf<EParserError>([&] { ToBinary(TextWithValue(value)); }),
              "Invalid property value on line 2")
        << value;
  EXPECT_EQ(ErrorOf<EParserError>([] { ToBinary("object TRoot\r\n  X = "); }),
            "Invalid property value on line 2");
  // The unclosed list swallows "end" and runs into the end of the text, after line 4.
  EXPECT_EQ(ErrorOf<EParserError>([] { ToBinary(TextWithValue("(1\r\n2")); }),
            "Invalid property value on line 5");
}

TEST(ObjectStreamText, ReportsSyntaxErrorsWithTheirLine) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"", "'object' expected on line 1"},
      {"object\r\n= x", "Identifier expected on line 2"},
      {"object TA\r\n  X 5\r\nend", "'=' expected on line 2"},
      {"object TA\r\n  X = 5\r\n  object TB\r\n  end\r\n  Y = 1\r\nend",
       "'end' expected on line 5"},
      {"object TA\r\n  X = 'abc\r\nend", "Unterminated string on line 2"},
      {"object TA\r\n  X = #70000\r\nend", "Invalid character code on line 2"},
      {"object TA\r\n  X = 'a' + 5\r\nend", "String expected on line 2"},
      {"object TA\r\n  X = {\r\n 0A 0\r\n}\r\nend", "Invalid binary value on line 4"},
      {"object TA\r\n  X = {\r\n 0G }\r\nend", "Invalid binary value on line 3"},
      {"object TA\r\n  X = {0A", "Unterminated binary value on line 2"},
      {"object TA\r\n  X = [a, ]\r\nend", "Identifier expected on line 2"},
      {"object TA\r\n  X = [a b]\r\nend", "']' expected on line 2"},
      {"object TA\r\n  X = <\r\n  it\r\n  end>\r\nend", "'item' expected on line 3"},
      {"object TA\r\n  X = <\r\n  item\r\n  Inherited = 1\r\n  end>\r\nend",
       "Invalid property name 'Inherited' on line 4"},
      {"object TA\r\n  X = 99999999999999999999\r\nend", "Number out of range on line 2"},
      {"object TA\r\n  X = 1e99999\r\nend", "Number out of range on line 2"},
      {"object TA [3000000000]\r\nend", "Number out of range on line 1"},
      {"object TA [x]\r\nend", "Integer expected on line 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf<EParserError>([&] { ToBinary(c.Text); }), c.Message) << c.Text;
}

TEST(ObjectStreamText, ReportsCodesTheTextFormCannotHold) {
  struct Case {
    std::function<void(TBinaryObjectWriter&)> Write;
    const char* Message;
  };
  // Single, currency and date codes have no text notation and are refused with their code number,
  // as are an unknown code and a list end where a value should be. Infinite, NaN and unnormal
  // extended values, an identifier with spaces and a set element with a dash are refused as well.
  const Case cases[] = {
      {[](TBinaryObjectWriter& w) { w.WriteSingle(1.5f); },
       "Invalid property type from streamed property: 15"},
      {[](TBinaryObjectWriter& w) { w.WriteCurrency(10000); },
       "Invalid property type from streamed property: 16"},
      {[](TBinaryObjectWriter& w) { w.WriteDate(1.0); },
       "Invalid property type from streamed property: 17"},
      {[](TBinaryObjectWriter& w) { w.WriteValueType(static_cast<TValueType>(22)); },
       "Invalid property type from streamed property: 22"},
      {[](TBinaryObjectWriter& w) { w.WriteListEnd(); },
       "Invalid property type from streamed property: 0"},
      {[](TBinaryObjectWriter& w) { w.WriteFloat(std::numeric_limits<long double>::infinity()); },
       "Invalid floating point value"},
      {[](TBinaryObjectWriter& w) { w.WriteFloat(std::numeric_limits<long double>::quiet_NaN()); },
       "Invalid floating point value"},
      // An unnormal: exponent set, integer bit clear.
      {[](TBinaryObjectWriter& w) {
         w.WriteValueType(vaExtended);
         w.Stream().WriteString(std::string("\0\0\0\0\0\0\0\x40\xFF\x3F", 10));
       },
       "Invalid floating point value"},
      {[](TBinaryObjectWriter& w) { w.WriteIdent("not an identifier"); },
       "Invalid name in object stream: 'not an identifier'"},
      {[](TBinaryObjectWriter& w) { w.WriteSet({"a-b"}); }, "Invalid name in object stream: 'a-b'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf<EReadError>([&] { ToText(StreamWithValue(c.Write)); }), c.Message);
}

TEST(ObjectStreamText, RefusesNamesThatWouldNotReadBack) {
  // A keyword, a leading digit, a space, or a leading or trailing dot would not parse back as the
  // same property name, so ToText refuses each one.
  for (const char* name : {"end", "Object", "1X", "a b", "a.", ".a"}) {
    const std::string binary = WrittenBy([&](TBinaryObjectWriter& w) {
      w.WriteSignature();
      w.WriteObjectHeader({0, 0, "TRoot", ""});
      w.WritePropName(name);
      w.WriteInteger(1);
      w.WriteListEnd();
      w.WriteListEnd();
    });
    EXPECT_THROW(ToText(binary), EReadError) << name;
  }
  // An empty class name is refused as well.
  const std::string unnamedClass = WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteSignature();
    w.WriteObjectHeader({0, 0, "", ""});
    w.WriteListEnd();
    w.WriteListEnd();
  });
  EXPECT_THROW(ToText(unnamedClass), EReadError);
}

TEST(ObjectStreamText, RaisesOnEveryTruncationOfEitherForm) {
  const std::string binary = CanonicalSampleStream();
  // Every shorter prefix of the binary stream must fail with EReadError.
  for (size_t length = 0; length < binary.size(); ++length)
    EXPECT_THROW(ToText(binary.substr(0, length)), EReadError) << length;
  const std::string text = ToText(binary);
  // Every prefix that cuts off any part of the final end must fail; from complete + 3 onward only
  // the trailing line end is missing, which ToBinary accepts.
  const size_t complete = text.rfind("end");
  for (size_t length = 0; length < complete + 3; ++length)
    EXPECT_THROW(ToBinary(text.substr(0, length)), EParserError) << length;
}

TEST(ObjectStreamText, RefusesNestingBeyondTheLimit) {
  EXPECT_EQ(ErrorOf<EParserError>([] { ToBinary(TextWithValue(std::string(100000, '('))); }),
            "Object stream nested too deeply on line 2");
  std::string objects;
  for (int i = 0; i < 100000; ++i)
    objects += "object T ";
  EXPECT_EQ(ErrorOf<EParserError>([&] { ToBinary(objects); }),
            "Object stream nested too deeply on line 1");
  const std::string binary = WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteSignature();
    w.WriteObjectHeader({0, 0, "TRoot", ""});
    w.WritePropName("X");
    w.Stream().WriteString(std::string(100000, static_cast<char>(vaList)));
  });
  EXPECT_EQ(ErrorOf<EReadError>([&] { ToText(binary); }), "Object stream nested too deeply");
}

TEST(ObjectStreamText, ConvertsOneObjectAndLeavesTheRest) {
  const std::string first = StreamWithValue([](TBinaryObjectWriter& w) { w.WriteInteger(1); });
  const std::string second = StreamWithValue([](TBinaryObjectWriter& w) { w.WriteInteger(2); });
  TMemoryStream binary(first + second);
  TMemoryStream text;
  // Each call converts one object and leaves the input just after it, so the second call converts
  // the next object and appends its text.
  ObjectBinaryToText(binary, text);
  EXPECT_EQ(binary.Position(), static_cast<int64_t>(first.size()));
  ObjectBinaryToText(binary, text);
  EXPECT_EQ(text.Bytes(), ToText(first) + ToText(second));

  TMemoryStream textIn(TextWithValue("1") + "trailing");
  TMemoryStream binaryOut;
  // The text reader stops after the final end, leaving the line end and the trailing text unread.
  ObjectTextToBinary(textIn, binaryOut);
  EXPECT_EQ(textIn.ReadRest(), "\r\ntrailing");
}

TEST(ObjectStreamText, LeavesTheOutputAloneOnFailure) {
  TMemoryStream text("object TRoot\r\n  X = (1 2)");
  TMemoryStream binary;
  // A failed conversion writes nothing, whether it fails on bad text or on a truncated binary
  // stream.
  EXPECT_THROW(ObjectTextToBinary(text, binary), EParserError);
  EXPECT_EQ(binary.Size(), 0);

  const std::string good = CanonicalSampleStream();
  TMemoryStream damaged(good.substr(0, good.size() - 1));
  TMemoryStream out;
  EXPECT_THROW(ObjectBinaryToText(damaged, out), EReadError);
  EXPECT_EQ(out.Size(), 0);
}
