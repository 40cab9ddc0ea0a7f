#pragma once
// The value layer of binary object streams: a writer and a bounds-checked reader of the
// signature, object headers, property names and every value code. The object layer (creating
// instances, assigning published properties) sits on top of these two classes.
//
// Layout: "TPF0", then one object: [flags byte 0xF0|flags] [child position when ffChildPos]
// class name, object name (short strings), (property name, value)* 0, child objects* 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/stream.h"

// The value codes; each is one byte followed by its payload.
enum TValueType {
  vaNull,        // end marker of properties, children, lists, items and collections
  vaList,        // values until an end marker
  vaInt8,        // 1 byte
  vaInt16,       // 2 bytes
  vaInt32,       // 4 bytes
  vaExtended,    // 10 bytes: x86 80-bit extended
  vaString,      // 1 length byte, then the bytes
  vaIdent,       // as vaString; enumeration names, references, handler names
  vaFalse,       // no payload
  vaTrue,        // no payload
  vaBinary,      // 4-byte length, then the bytes
  vaSet,         // short strings ended by an empty one
  vaLString,     // 4-byte length, then the bytes
  vaNil,         // no payload
  vaCollection,  // items until an end marker: [order value] vaList (name, value)* 0
  vaSingle,      // 4-byte float
  vaCurrency,    // 8-byte integer, the value times 10000
  vaDate,        // 8-byte double, days since 1899-12-30
  vaWString,     // 4-byte count of UTF-16 units, then the units
  vaInt64,       // 8 bytes
  vaUTF8String,  // 4-byte length, then the bytes
  vaUString,     // as vaWString
};

// Bits of an object header's flags byte.
enum TFilerFlag { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

struct TObjectHeader {
  int Flags = 0;         // TFilerFlag bits
  int32_t Position = 0;  // the child position; meaningful only with ffChildPos
  std::string ClassName;
  std::string ObjectName;  // empty for an unnamed object
};

inline constexpr std::string_view ObjectStreamSignature = "TPF0";

// Objects, lists and collections nested deeper than this are taken as damage, so that the
// recursive readers of both forms stay well within the stack.
inline constexpr int MaxObjectStreamDepth = 256;

// Writes the binary form. Strings longer than their length field allows raise EWriteError.
class TBinaryObjectWriter {
 public:
  explicit TBinaryObjectWriter(TStream& Stream) : Out(Stream) {}
  TStream& Stream() { return Out; }

  void WriteSignature();
  // Writes a flags byte only when needed: for flags, or when the class name is so long
  // that its length byte would read as flags.
  void WriteObjectHeader(const TObjectHeader& Header);
  void WritePropName(std::string_view Name) { WriteShortString(Name); }
  // The end marker: closes properties, children, lists, collection items and collections.
  void WriteListEnd() { WriteValueType(vaNull); }
  void WriteListBegin() { WriteValueType(vaList); }
  void WriteCollectionBegin() { WriteValueType(vaCollection); }
  // Starts a collection item, with its order value when given.
  void WriteCollectionItemBegin(std::optional<int32_t> Order = std::nullopt);

  // The smallest of vaInt8, vaInt16, vaInt32, vaInt64 that holds Value.
  void WriteInteger(int64_t Value);
  void WriteFloat(long double Value);  // vaExtended
  void WriteSingle(float Value);
  void WriteCurrency(int64_t ScaledValue);  // the value times 10000
  void WriteDate(double Days);
  void WriteBoolean(bool Value) { WriteValueType(Value ? vaTrue : vaFalse); }
  void WriteNil() { WriteValueType(vaNil); }
  // vaString below 256 bytes, vaLString from 256 bytes.
  void WriteString(std::string_view Value);
  void WriteUtf8String(std::string_view Value);  // vaUTF8String
  // Code is vaWString or vaUString.
  void WriteWideString(std::u16string_view Value, TValueType Code = vaWString);
  // vaIdent; "True", "False" and "nil" (any case) become vaTrue, vaFalse and vaNil.
  void WriteIdent(std::string_view Ident);
  void WriteSet(const std::vector<std::string>& Names);
  void WriteBinary(std::string_view Bytes);

  void WriteValueType(TValueType Code);
  // 1 length byte, then the bytes.
  void WriteShortString(std::string_view Text);

 private:
  void WriteByte(uint8_t Byte) { Out.WriteBuffer(&Byte, 1); }
  template <class T>
  void WriteLittleEndian(T Value);
  void WriteLength32(size_t Length);

  TStream& Out;
};

// Reads the binary form. Every read is bounds-checked: truncated or damaged input raises
// EReadError ("Stream read error" past the end, "Invalid property value" for a value of the
// wrong kind, "Invalid property type from streamed property: N" for an unknown code), and
// no length field makes it allocate more than the stream still holds. Reads consume the
// value code and its payload; NextValue and EndOfList only look.
class TBinaryObjectReader {
 public:
  explicit TBinaryObjectReader(TStream& Stream) : In(Stream) {}
  TStream& Stream() { return In; }

  // Raises EReadError "Invalid stream format" unless the next 4 bytes are the signature.
  void ReadSignature();
  TObjectHeader ReadObjectHeader();
  std::string ReadPropName() { return ReadShortString(); }

  // The code of the next value, not consumed.
  TValueType NextValue();
  TValueType ReadValueType();
  // Whether the next byte is the end marker (not consumed).
  bool EndOfList();
  void ReadListEnd();
  void ReadListBegin();
  void ReadCollectionBegin();
  // Starts a collection item: its order value when present, then the list code.
  std::optional<int32_t> ReadCollectionItemBegin();

  int64_t ReadInteger();    // vaInt8, vaInt16, vaInt32, vaInt64
  long double ReadFloat();  // vaExtended and the integer codes
  float ReadSingle();       // vaSingle
  int64_t ReadCurrency();   // vaCurrency, the value times 10000
  double ReadDate();        // vaDate
  bool ReadBoolean();       // vaFalse, vaTrue
  // Any string code, as UTF-8: wide strings are converted, malformed UTF-8 in byte strings
  // becomes U+FFFD (as the text form reads it).
  std::string ReadString();
  // Any string code, as UTF-16.
  std::u16string ReadWideString();
  // vaString, vaLString or vaUTF8String: the bytes exactly as stored, UTF-8 or not.
  std::string ReadByteString();
  // vaIdent, or "False", "True", "nil" for vaFalse, vaTrue, vaNil.
  std::string ReadIdent();
  std::vector<std::string> ReadSet();
  std::string ReadBinary();
  // Skips one value of any code, nested lists and collections included.
  void SkipValue();

  std::string ReadShortString();

 private:
  uint8_t ReadByte();
  uint8_t PeekByte();
  template <class T>
  T ReadLittleEndian();
  // Reads a 4-byte length and checks that the stream still holds Length * UnitSize bytes.
  uint32_t ReadLength32(size_t UnitSize);
  std::string ReadBytes(size_t Count);
  std::u16string ReadUnits(size_t Count);
  void Skip(int64_t Count);
  void RequireRemaining(uint64_t Count);
  void CheckValue(TValueType Expected);
  void SkipValue(int Depth);
  void SkipCollection(int Depth);

  TStream& In;
};
