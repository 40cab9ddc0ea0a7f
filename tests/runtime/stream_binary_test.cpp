/*
 * Tests the binary object stream writer and reader: value codes and their sizes, round trips of
 * every value kind, skipping, string conversion, object headers, the signature, and how bad input
 * is reported. Most tests build bytes with WrittenBy, then read them back through a
 * TBinaryObjectReader over a TMemoryStream, either with ReadFrom or directly. The error tests
 * compare the EReadError message text that ReadErrorOf captures, so the exact wording is part of
 * what is checked.
 */
#include "runtime/stream_binary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "tests/runtime/object_stream_samples.h"

namespace {

// Each int is cast to char, so values above 127 keep only their low eight bits.
std::string Bytes(std::initializer_list<int> Values) {
  std::string bytes;
  for (const int v : Values)
    bytes += static_cast<char>(v);
  return bytes;
}

// Wraps the bytes in a memory stream and a reader, then returns whatever Read returns; both live
// only for the call.
template <class Fn>
auto ReadFrom(const std::string& Bytes, Fn Read) {
  TMemoryStream stream(Bytes);
  TBinaryObjectReader reader(stream);
  return Read(reader);
}

// Returns the message of the EReadError that Read raises, or "no error" when Read completes; any
// other exception passes through.
std::string ReadErrorOf(const std::string& Bytes,
                        const std::function<void(TBinaryObjectReader&)>& Read) {
  try {
    ReadFrom(Bytes, [&](TBinaryObjectReader& r) {
      Read(r);
      return 0;
    });
  } catch (const EReadError& e) {
    return e.what();
  }
  return "no error";
}

// Compares only the first ten bytes, the x87 extended value, so padding bytes in a long double are
// ignored while the sign of zero still counts.
bool SameExtended(long double A, long double B) {
  return std::memcmp(&A, &B, 10) == 0;
}

}  // namespace

TEST(BinaryObjectWriter, WritesIntegersWithTheSmallestCode) {
  struct Case {
    int64_t Value;
    TValueType Code;
    size_t PayloadSize;
  };
  // Each signed 8, 16 and 32-bit limit appears next to the value one past it, so the code must
  // switch exactly at the limit; for example, 127 takes vaInt8 with one payload byte, but 128
  // takes vaInt16 with two.
  const Case cases[] = {
      {0, vaInt8, 1},
      {127, vaInt8, 1},
      {-128, vaInt8, 1},
      {128, vaInt16, 2},
      {-129, vaInt16, 2},
      {32767, vaInt16, 2},
      {-32768, vaInt16, 2},
      {32768, vaInt32, 4},
      {-32769, vaInt32, 4},
      {INT32_MAX, vaInt32, 4},
      {INT32_MIN, vaInt32, 4},
      {int64_t{1} << 31, vaInt64, 8},
      {int64_t{INT32_MIN} - 1, vaInt64, 8},
      {INT64_MIN, vaInt64, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    const std::string bytes = WrittenBy([&](TBinaryObjectWriter& w) { w.WriteInteger(c.Value); });
    // One code byte plus the payload; ASSERT stops the case before bytes[0] is indexed on a wrong
    // size.
    ASSERT_EQ(bytes.size(), 1 + c.PayloadSize);
    EXPECT_EQ(bytes[0], c.Code);
    EXPECT_EQ(ReadFrom(bytes, [](TBinaryObjectReader& r) { return r.ReadInteger(); }), c.Value);
  }
}

TEST(BinaryObjectWriter, WritesStringsBelow256BytesAsShortStrings) {
  struct Case {
    size_t Length;
    TValueType Code;
    size_t HeaderSize;
  };
  // 255 is the longest length a one-byte count holds, so its header is a code plus a length byte;
  // 256 switches to vaLString, whose header is a code plus a four-byte length.
  for (const Case& c : {Case{0, vaString, 2}, Case{255, vaString, 2}, Case{256, vaLString, 5},
                        Case{70000, vaLString, 5}}) {
    SCOPED_TRACE(c.Length);
    const std::string text(c.Length, 'q');
    const std::string bytes = WrittenBy([&](TBinaryObjectWriter& w) { w.WriteString(text); });
    EXPECT_EQ(bytes[0], c.Code);
    EXPECT_EQ(bytes.size(), c.HeaderSize + c.Length);
    EXPECT_EQ(ReadFrom(bytes, [](TBinaryObjectReader& r) { return r.ReadString(); }), text);
  }
}

TEST(BinaryObjectWriter, LaysOutExtendedFloatsAsX87Extended) {
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) { w.WriteFloat(1.0L); }),
            Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) { w.WriteFloat(-2.0L); }),
            Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}));
}

TEST(BinaryObjectReader, ReadsExtendedFloatsBitExactly) {
  using limits = std::numeric_limits<long double>;
  // Includes values with no exact decimal form, negative zero, the extremes and the smallest
  // denormal; each must come back with identical bytes.
  for (const long double value : {0.1L, 1.0L / 3, -0.0L, limits::max(), limits::min(),
                                  limits::denorm_min(), 547.999996897656800000L}) {
    // The trace prints a double, which only labels the case.
    SCOPED_TRACE(static_cast<double>(value));
    const std::string bytes = WrittenBy([&](TBinaryObjectWriter& w) { w.WriteFloat(value); });
    EXPECT_TRUE(
        SameExtended(ReadFrom(bytes, [](TBinaryObjectReader& r) { return r.ReadFloat(); }), value));
  }
}

// ReadFloat also accepts integer codes; 1 << 40 needs vaInt64 and reads back as 1099511627776.
TEST(BinaryObjectReader, ReadsIntegerCodesAsFloats) {
  const std::string bytes = WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteInteger(-7);
    w.WriteInteger(int64_t{1} << 40);
  });
  TMemoryStream stream(bytes);
  TBinaryObjectReader reader(stream);
  EXPECT_EQ(reader.ReadFloat(), -7.0L);
  EXPECT_EQ(reader.ReadFloat(), 1099511627776.0L);
}

// One value of every code, then the reads that give each back.
class EveryValue : public ::testing::Test {
 protected:
  // Writes 21 top-level values: the outer list with its nested empty list counts as one, and so
  // does the collection with both its items.
  static void WriteAll(TBinaryObjectWriter& w) {
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteInteger(-2);
    w.WriteInteger(-300);
    w.WriteInteger(100000);
    w.WriteFloat(2.5L);
    w.WriteString("short");
    w.WriteIdent("vaClient");
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    w.WriteBinary(SeventyBytes());
    w.WriteSet({"fsBold", "fsItalic"});
    w.WriteString(std::string(300, 'L'));
    w.WriteNil();
    w.WriteCollectionBegin();
    w.WriteCollectionItemBegin(3);
    w.WritePropName("Offset");
    w.WriteFloat(0.25L);
    w.WriteListEnd();
    w.WriteCollectionItemBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteSingle(1.5f);
    w.WriteCurrency(12345);
    w.WriteDate(45000.5);
    w.WriteWideString(u"wide \u20AC");
    w.WriteInteger(int64_t{-1} << 40);
    w.WriteUtf8String("utf8 \xC3\xA9");
    w.WriteWideString(u"unicode", vaUString);
  }
  // Must equal the number of top-level values WriteAll writes, so that skipping that many consumes
  // the whole stream.
  static constexpr int ValueCount = 21;

  // Each test gets a fresh fixture, so this is rebuilt from WriteAll for every test.
  const std::string Stream = WrittenBy(WriteAll);
};

TEST_F(EveryValue, ReadsBackWhatWasWritten) {
  TMemoryStream stream(Stream);
  TBinaryObjectReader r(stream);
  r.ReadListBegin();
  EXPECT_EQ(r.ReadInteger(), 1);
  r.ReadListBegin();
  r.ReadListEnd();
  EXPECT_TRUE(r.EndOfList());
  r.ReadListEnd();
  EXPECT_EQ(r.ReadInteger(), -2);
  EXPECT_EQ(r.ReadInteger(), -300);
  EXPECT_EQ(r.ReadInteger(), 100000);
  EXPECT_EQ(r.ReadFloat(), 2.5L);
  EXPECT_EQ(r.ReadString(), "short");
  EXPECT_EQ(r.ReadIdent(), "vaClient");
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadBinary(), SeventyBytes());
  EXPECT_EQ(r.ReadSet(), (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(r.ReadString(), std::string(300, 'L'));
  // WriteNil comes back from ReadIdent as "nil".
  EXPECT_EQ(r.ReadIdent(), "nil");
  r.ReadCollectionBegin();
  // The item written with index 3 returns 3; the one written without an index returns nullopt.
  EXPECT_EQ(r.ReadCollectionItemBegin(), 3);
  EXPECT_EQ(r.ReadPropName(), "Offset");
  EXPECT_EQ(r.ReadFloat(), 0.25L);
  r.ReadListEnd();
  EXPECT_EQ(r.ReadCollectionItemBegin(), std::nullopt);
  r.ReadListEnd();
  r.ReadListEnd();
  EXPECT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_EQ(r.ReadCurrency(), 12345);
  EXPECT_EQ(r.ReadDate(), 45000.5);
  EXPECT_EQ(r.ReadWideString(), u"wide \u20AC");
  EXPECT_EQ(r.ReadInteger(), int64_t{-1} << 40);
  EXPECT_EQ(r.ReadString(), "utf8 \xC3\xA9");
  // NextValue leaves the code in place, since the following ReadWideString still reads the
  // vaUString value.
  EXPECT_EQ(r.NextValue(), vaUString);
  EXPECT_EQ(r.ReadWideString(), u"unicode");
  // Nothing may be left once every value has been read.
  EXPECT_EQ(stream.Remaining(), 0);
}

TEST_F(EveryValue, SkipsEachValueWhole) {
  TMemoryStream stream(Stream);
  TBinaryObjectReader reader(stream);
  for (int i = 0; i < ValueCount; ++i)
    reader.SkipValue();
  EXPECT_EQ(stream.Remaining(), 0);
}

TEST_F(EveryValue, RaisesReadErrorsOnEveryTruncation) {
  // Every prefix shorter than the full stream, including the empty one, must stop with an
  // EReadError rather than reach the end of the loop.
  for (size_t length = 0; length < Stream.size(); ++length) {
    TMemoryStream stream(Stream.substr(0, length));
    TBinaryObjectReader reader(stream);
    EXPECT_THROW(
        {
          for (int i = 0; i < ValueCount; ++i)
            reader.SkipValue();
        },
        EReadError)
        << "prefix of " << length << " bytes";
  }
}

// A wide string read as a byte string comes out as UTF-8, with the surrogate pair joined into one
// four-byte character, and UTF-8 read as wide becomes UTF-16. An invalid byte and a lone surrogate
// each turn into the UTF-8 replacement character instead of raising.
TEST(BinaryObjectReader, ConvertsBetweenStringKinds) {
  const std::string bytes = WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteWideString(u"\u20AC\U0001F600");
    w.WriteString("caf\xC3\xA9");
    w.WriteString("bad \xFF byte");
    w.WriteWideString(u"lone \xD800");
  });
  TMemoryStream stream(bytes);
  TBinaryObjectReader r(stream);
  EXPECT_EQ(r.ReadString(), "\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(r.ReadWideString(), u"caf\u00E9");
  EXPECT_EQ(r.ReadString(), "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(r.ReadString(), "lone \xEF\xBF\xBD");
}

// True, False and Nil match in any case and are written as their own codes with no name; any other
// identifier, even one starting with True, is written as vaIdent with a length byte.
TEST(BinaryObjectWriter, MapsBooleanAndNilIdentifiersToTheirCodes) {
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) {
              w.WriteIdent("TRUE");
              w.WriteIdent("false");
              w.WriteIdent("Nil");
              w.WriteIdent("Truth");
            }),
            Bytes({vaTrue, vaFalse, vaNil, vaIdent, 5, 'T', 'r', 'u', 't', 'h'}));
}

// Property names, identifiers and set elements carry a one-byte length, so a 256-byte name raises
// EWriteError.
TEST(BinaryObjectWriter, RefusesStringsTooLongForTheirLengthByte) {
  const std::string name(256, 'n');
  EXPECT_THROW(WrittenBy([&](TBinaryObjectWriter& w) { w.WritePropName(name); }), EWriteError);
  EXPECT_THROW(WrittenBy([&](TBinaryObjectWriter& w) { w.WriteIdent(name); }), EWriteError);
  EXPECT_THROW(WrittenBy([&](TBinaryObjectWriter& w) { w.WriteSet({name}); }), EWriteError);
}

TEST(BinaryObjectHeader, RoundTripsFlagsPositionsAndNames) {
  // The positions span the one, two and four-byte integer ranges, and the 240-byte class name
  // needs a flags byte even with no flags set.
  const TObjectHeader headers[] = {
      {0, 0, "TlxLayout", ""},
      {0, 0, "TlxBackground", "Root1"},
      {ffInherited, 0, "TlxText", "Label1"},
      {ffInline, 0, "TFrame", "Frame1"},
      {ffChildPos, 5, "TlxLayout", ""},
      {ffChildPos | ffInherited, -300, "TA", "B"},
      {ffChildPos | ffInline, 70000, "TA", "B"},
      {0, 0, std::string(240, 'C'), ""},
  };
  for (const TObjectHeader& header : headers) {
    SCOPED_TRACE(header.ClassName + " " + std::to_string(header.Flags));
    const std::string bytes =
        WrittenBy([&](TBinaryObjectWriter& w) { w.WriteObjectHeader(header); });
    TMemoryStream stream(bytes);
    const TObjectHeader read = TBinaryObjectReader(stream).ReadObjectHeader();
    EXPECT_EQ(read.Flags, header.Flags);
    EXPECT_EQ(read.Position, header.Position);
    EXPECT_EQ(read.ClassName, header.ClassName);
    EXPECT_EQ(read.ObjectName, header.ObjectName);
    EXPECT_EQ(stream.Remaining(), 0);
  }
}

// With no flags the header is only the length-prefixed class name followed by the length-prefixed
// object name.
TEST(BinaryObjectHeader, WritesAFlagsByteOnlyWhenNeeded) {
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) {
              w.WriteObjectHeader({0, 0, "TA", ""});
            }),
            Bytes({2, 'T', 'A', 0}));
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) {
              // With flags, a flags byte comes first and the child position follows as an integer
              // value, then the two names.
              w.WriteObjectHeader({ffInherited | ffChildPos, 3, "TB", "b"});
            }),
            Bytes({0xF3, vaInt8, 3, 2, 'T', 'B', 1, 'b'}));
  // A class name of 240 bytes or more would read as a flags byte without one.
  EXPECT_EQ(WrittenBy([](TBinaryObjectWriter& w) {
              w.WriteObjectHeader({0, 0, std::string(240, 'C'), ""});
            })[0],
            '\xF0');
}

TEST(BinaryObjectReader, ReadsTheSignature) {
  EXPECT_NO_THROW(ReadFrom("TPF0", [](TBinaryObjectReader& r) {
    r.ReadSignature();
    return 0;
  }));
  // Empty, short, wrong-digit and lower-case signatures all give the same message.
  for (const std::string bad : {"", "TP", "TPF1", "tpf0"})
    EXPECT_EQ(ReadErrorOf(bad, [](TBinaryObjectReader& r) { r.ReadSignature(); }),
              "Invalid stream format");
}

TEST(BinaryObjectReader, RejectsValuesOfTheWrongKind) {
  using Read = std::function<void(TBinaryObjectReader&)>;
  const std::string text = WrittenBy([](TBinaryObjectWriter& w) { w.WriteString("t"); });
  const std::string number = WrittenBy([](TBinaryObjectWriter& w) { w.WriteInteger(1); });
  // Each case hands one kind of value to a read of another kind, and every case must fail with the
  // same message; SkipValue does not accept vaNull as a value.
  const std::pair<std::string, Read> cases[] = {
      {text, [](TBinaryObjectReader& r) { r.ReadInteger(); }},
      {text, [](TBinaryObjectReader& r) { r.ReadFloat(); }},
      {text, [](TBinaryObjectReader& r) { r.ReadIdent(); }},
      {text, [](TBinaryObjectReader& r) { r.ReadBinary(); }},
      {text, [](TBinaryObjectReader& r) { r.ReadSet(); }},
      {text, [](TBinaryObjectReader& r) { r.ReadListBegin(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadString(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadWideString(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadBoolean(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadListEnd(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadSingle(); }},
      {number, [](TBinaryObjectReader& r) { r.ReadCollectionBegin(); }},
      {Bytes({vaNull}), [](TBinaryObjectReader& r) { r.SkipValue(); }},
      // A child position must be a 32-bit integer code.
      {Bytes({0xF2, vaInt64, 1, 0, 0, 0, 0, 0, 0, 0, 1, 'T', 0}),
       [](TBinaryObjectReader& r) { r.ReadObjectHeader(); }},
  };
  for (const auto& [bytes, read] : cases)
    EXPECT_EQ(ReadErrorOf(bytes, read), "Invalid property value");
}

TEST(BinaryObjectReader, RejectsUnknownValueCodes) {
  // The message ends with the decimal value of the unknown code.
  for (const int code : {22, 100, 255})
    EXPECT_EQ(ReadErrorOf(Bytes({code}), [](TBinaryObjectReader& r) { r.SkipValue(); }),
              "Invalid property type from streamed property: " + std::to_string(code));
}

TEST(BinaryObjectReader, ChecksLengthsAgainstTheStreamBeforeAllocating) {
  // Each case declares a length, or needs a payload, larger than the bytes that follow, some near
  // the 32-bit maximum. The reader must raise a read error on these instead of reading past the
  // end.
  const std::string cases[] = {
      Bytes({vaBinary, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}),
      Bytes({vaLString, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
      Bytes({vaUTF8String, 0x00, 0x00, 0x00, 0x80}),
      Bytes({vaWString, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}),
      Bytes({vaUString, 0x02, 0x00, 0x00, 0x00, 'a', 0, 'b'}),
      Bytes({vaString, 200, 'a', 'b', 'c'}),
      Bytes({vaSet, 3, 'a', 'b', 'c', 9, 'x'}),
      Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80}),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(static_cast<int>(bytes[0]));
    EXPECT_EQ(ReadErrorOf(bytes, [](TBinaryObjectReader& r) { r.SkipValue(); }),
              "Stream read error");
    // Each case is also read through the typed read for its code, and every string code goes
    // through ReadWideString.
    const TValueType code = static_cast<TValueType>(bytes[0]);
    EXPECT_THROW(ReadFrom(bytes,
                          [&](TBinaryObjectReader& r) {
                            if (code == vaBinary) return r.ReadBinary().size();
                            if (code == vaSet) return r.ReadSet().size();
                            if (code == vaExtended) return static_cast<size_t>(r.ReadFloat());
                            return r.ReadWideString().size();
                          }),
                 EReadError);
  }
}

TEST(BinaryObjectReader, RefusesNestingBeyondTheLimit) {
  // Each vaList byte opens another level, so 100000 of them pass the depth limit well before the
  // stream runs out.
  const std::string deep(100000, static_cast<char>(vaList));
  EXPECT_EQ(ReadErrorOf(deep, [](TBinaryObjectReader& r) { r.SkipValue(); }),
            "Object stream nested too deeply");
  // Within the limit, nesting is fine.
  std::string nested(MaxObjectStreamDepth, static_cast<char>(vaList));
  // Each vaNull ends one open list, so this stream nests exactly MaxObjectStreamDepth levels and
  // then closes them all.
  nested += std::string(MaxObjectStreamDepth, static_cast<char>(vaNull));
  EXPECT_EQ(ReadErrorOf(nested, [](TBinaryObjectReader& r) { r.SkipValue(); }), "no error");
}
