/*
 * Writes and reads the binary object stream. Every value is a one-byte type code followed by its
 * payload. Integers use the narrowest width that fits, strings carry a one-byte or 32-bit length,
 * and lists and collections end with a vaNull code. The reader peeks at codes by reading a byte
 * and seeking back. It checks declared lengths against the bytes left before allocating, and it
 * skips values it does not need by recursion bounded by MaxObjectStreamDepth.
 */
#include "runtime/stream_binary.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/printable.h"
#include "runtime/text_compare.h"
#include "runtime/unicode.h"

// Values are copied in native byte order, so the layout holds only on little-endian hosts with the
// 64-bit-mantissa long double.
static_assert(std::endian::native == std::endian::little, "the stream layout is little-endian");
static_assert(std::numeric_limits<long double>::digits == 64, "vaExtended is the x87 format");

namespace {

// The x87 extended value occupies the first 10 bytes of a long double.
constexpr int ExtendedSize = 10;
// A header byte whose high nibble is all ones is a flags byte, and its low nibble holds the flags.
constexpr uint8_t FlagsMarker = 0xF0;
// NextValue rejects any code above this one.
constexpr int LastValueType = vaUString;

[[noreturn]] void ThrowPropertyValue() {
  throw EReadError("Invalid property value");
}

[[noreturn]] void ThrowUnknownType(int Code) {
  throw EReadError("Invalid property type from streamed property: " + std::to_string(Code));
}

// Byte strings are UTF-8 by convention; malformed sequences read as U+FFFD.
std::string ValidUtf8(std::string Bytes) {
  for (const char c : Bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return Utf16ToUtf8(Utf8ToUtf16(Bytes));
  return Bytes;
}

}  // namespace

// ---- writer ----

template <class T>
void TBinaryObjectWriter::WriteLittleEndian(T Value) {
  Out.WriteBuffer(&Value, sizeof Value);
}

void TBinaryObjectWriter::WriteSignature() {
  Out.WriteBuffer(ObjectStreamSignature.data(), ObjectStreamSignature.size());
}

void TBinaryObjectWriter::WriteValueType(TValueType Code) {
  WriteByte(static_cast<uint8_t>(Code));
}

void TBinaryObjectWriter::WriteShortString(std::string_view Text) {
  if (Text.size() > 255) throw EWriteError("Short string too long: " + lx::Printable(Text));
  WriteByte(static_cast<uint8_t>(Text.size()));
  Out.WriteBuffer(Text.data(), Text.size());
}

void TBinaryObjectWriter::WriteLength32(size_t Length) {
  if (Length > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream value too long");
  WriteLittleEndian(static_cast<uint32_t>(Length));
}

void TBinaryObjectWriter::WriteObjectHeader(const TObjectHeader& Header) {
  const int flags = Header.Flags & 0x0F;
  // A marker is also written when there are no flags but the class name is 240 bytes or longer.
  // Without it the name's length byte, for example 245 (0xF5), would look like a flags byte to the
  // reader.
  if (flags != 0 || Header.ClassName.size() >= FlagsMarker)
    WriteByte(static_cast<uint8_t>(FlagsMarker | flags));
  if (flags & ffChildPos) WriteInteger(Header.Position);
  WriteShortString(Header.ClassName);
  WriteShortString(Header.ObjectName);
}

void TBinaryObjectWriter::WriteCollectionItemBegin(std::optional<int32_t> Order) {
  // The order integer comes before vaList; the reader spots it by its integer code.
  if (Order) WriteInteger(*Order);
  WriteListBegin();
}

void TBinaryObjectWriter::WriteInteger(int64_t Value) {
  // Example: 300 does not fit int8 but fits int16, so it is written as vaInt16 and two bytes; -128
  // is written as vaInt8.
  if (Value >= INT8_MIN && Value <= INT8_MAX) {
    WriteValueType(vaInt8);
    WriteLittleEndian(static_cast<int8_t>(Value));
  } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
    WriteValueType(vaInt16);
    WriteLittleEndian(static_cast<int16_t>(Value));
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValueType(vaInt32);
    WriteLittleEndian(static_cast<int32_t>(Value));
  } else {
    WriteValueType(vaInt64);
    WriteLittleEndian(Value);
  }
}

void TBinaryObjectWriter::WriteFloat(long double Value) {
  WriteValueType(vaExtended);
  Out.WriteBuffer(&Value, ExtendedSize);
}

void TBinaryObjectWriter::WriteSingle(float Value) {
  WriteValueType(vaSingle);
  WriteLittleEndian(Value);
}

void TBinaryObjectWriter::WriteCurrency(int64_t ScaledValue) {
  WriteValueType(vaCurrency);
  WriteLittleEndian(ScaledValue);
}

void TBinaryObjectWriter::WriteDate(double Days) {
  WriteValueType(vaDate);
  WriteLittleEndian(Days);
}

void TBinaryObjectWriter::WriteString(std::string_view Value) {
  // Up to 255 bytes fit the one-byte length; longer text becomes vaLString with a 32-bit length.
  if (Value.size() < 256) {
    WriteValueType(vaString);
    WriteShortString(Value);
  } else {
    WriteValueType(vaLString);
    WriteLength32(Value.size());
    Out.WriteBuffer(Value.data(), Value.size());
  }
}

void TBinaryObjectWriter::WriteUtf8String(std::string_view Value) {
  WriteValueType(vaUTF8String);
  WriteLength32(Value.size());
  Out.WriteBuffer(Value.data(), Value.size());
}

void TBinaryObjectWriter::WriteWideString(std::u16string_view Value, TValueType Code) {
  // The length counts UTF-16 units, not bytes.
  if (Code != vaWString && Code != vaUString) throw EWriteError("Not a wide string code");
  WriteValueType(Code);
  WriteLength32(Value.size());
  for (const char16_t unit : Value)
    WriteLittleEndian(static_cast<uint16_t>(unit));
}

void TBinaryObjectWriter::WriteIdent(std::string_view Ident) {
  // These three identifiers, matched by lx::SameText, get their own codes with no payload, and
  // ReadIdent returns them in this spelling.
  if (lx::SameText(Ident, "False")) {
    WriteValueType(vaFalse);
  } else if (lx::SameText(Ident, "True")) {
    WriteValueType(vaTrue);
  } else if (lx::SameText(Ident, "nil")) {
    WriteValueType(vaNil);
  } else {
    WriteValueType(vaIdent);
    WriteShortString(Ident);
  }
}

void TBinaryObjectWriter::WriteSet(const std::vector<std::string>& Names) {
  WriteValueType(vaSet);
  for (const std::string& name : Names) {
    if (name.empty()) throw EWriteError("Empty set element name");
    WriteShortString(name);
  }
  // A zero length byte ends the set, which is why an empty name, which would end it early, is
  // refused.
  WriteByte(0);
}

void TBinaryObjectWriter::WriteBinary(std::string_view Bytes) {
  WriteValueType(vaBinary);
  WriteLength32(Bytes.size());
  Out.WriteBuffer(Bytes.data(), Bytes.size());
}

// ---- reader ----

uint8_t TBinaryObjectReader::ReadByte() {
  uint8_t byte;
  In.ReadBuffer(&byte, 1);
  return byte;
}

// At the end of the stream ReadByte raises EReadError, so a peek never returns a made-up byte.
uint8_t TBinaryObjectReader::PeekByte() {
  const uint8_t byte = ReadByte();
  In.Seek(-1, soCurrent);
  return byte;
}

template <class T>
T TBinaryObjectReader::ReadLittleEndian() {
  T value;
  In.ReadBuffer(&value, sizeof value);
  return value;
}

// A declared length larger than the rest of the stream fails here before any buffer is sized.
void TBinaryObjectReader::RequireRemaining(uint64_t Count) {
  const int64_t left = In.Remaining();
  if (left < 0 || Count > static_cast<uint64_t>(left)) throw EReadError("Stream read error");
}

uint32_t TBinaryObjectReader::ReadLength32(size_t UnitSize) {
  const uint32_t length = ReadLittleEndian<uint32_t>();
  // The product is computed in 64 bits, so 0xFFFFFFFF units of 2 bytes cannot overflow.
  RequireRemaining(uint64_t{length} * UnitSize);
  return length;
}

std::string TBinaryObjectReader::ReadBytes(size_t Count) {
  RequireRemaining(Count);
  std::string bytes(Count, '\0');
  In.ReadBuffer(bytes.data(), static_cast<int64_t>(Count));
  return bytes;
}

std::u16string TBinaryObjectReader::ReadUnits(size_t Count) {
  RequireRemaining(uint64_t{Count} * 2);
  std::u16string units(Count, u'\0');
  for (char16_t& unit : units)
    unit = static_cast<char16_t>(ReadLittleEndian<uint16_t>());
  return units;
}

void TBinaryObjectReader::Skip(int64_t Count) {
  RequireRemaining(static_cast<uint64_t>(Count));
  In.Seek(Count, soCurrent);
}

void TBinaryObjectReader::ReadSignature() {
  char signature[4] = {};
  // Uses Read, not ReadBuffer, so a stream shorter than the signature raises "Invalid stream
  // format" instead of a read error.
  if (In.Read(signature, sizeof signature) != sizeof signature ||
      std::string_view(signature, sizeof signature) != ObjectStreamSignature)
    throw EReadError("Invalid stream format");
}

std::string TBinaryObjectReader::ReadShortString() {
  return ReadBytes(ReadByte());
}

TObjectHeader TBinaryObjectReader::ReadObjectHeader() {
  TObjectHeader header;
  // The flags byte is optional and is recognised only by its high nibble.
  if ((PeekByte() & FlagsMarker) == FlagsMarker) {
    header.Flags = ReadByte() & 0x0F;
    if (header.Flags & ffChildPos) {
      const TValueType code = NextValue();
      // A child position wider than 32 bits is rejected.
      if (code != vaInt8 && code != vaInt16 && code != vaInt32) ThrowPropertyValue();
      header.Position = static_cast<int32_t>(ReadInteger());
    }
  }
  header.ClassName = ReadShortString();
  header.ObjectName = ReadShortString();
  return header;
}

TValueType TBinaryObjectReader::NextValue() {
  const uint8_t code = PeekByte();
  // The code is validated but not consumed.
  if (code > LastValueType) ThrowUnknownType(code);
  return static_cast<TValueType>(code);
}

TValueType TBinaryObjectReader::ReadValueType() {
  const TValueType code = NextValue();
  In.Seek(1, soCurrent);
  return code;
}

void TBinaryObjectReader::CheckValue(TValueType Expected) {
  if (ReadValueType() != Expected) ThrowPropertyValue();
}

bool TBinaryObjectReader::EndOfList() {
  return PeekByte() == vaNull;
}

void TBinaryObjectReader::ReadListEnd() {
  CheckValue(vaNull);
}

void TBinaryObjectReader::ReadListBegin() {
  CheckValue(vaList);
}

void TBinaryObjectReader::ReadCollectionBegin() {
  CheckValue(vaCollection);
}

std::optional<int32_t> TBinaryObjectReader::ReadCollectionItemBegin() {
  std::optional<int32_t> order;
  const TValueType code = NextValue();
  // The order is optional and recognised only by an integer code of 32 bits or less; anything else
  // must be vaList.
  if (code == vaInt8 || code == vaInt16 || code == vaInt32)
    order = static_cast<int32_t>(ReadInteger());
  ReadListBegin();
  return order;
}

int64_t TBinaryObjectReader::ReadInteger() {
  switch (ReadValueType()) {
    case vaInt8:
      return ReadLittleEndian<int8_t>();
    case vaInt16:
      return ReadLittleEndian<int16_t>();
    case vaInt32:
      return ReadLittleEndian<int32_t>();
    case vaInt64:
      return ReadLittleEndian<int64_t>();
    default:
      ThrowPropertyValue();
  }
}

long double TBinaryObjectReader::ReadFloat() {
  const TValueType code = NextValue();
  // Any non-extended code is read as an integer, so integers are accepted as floats; other codes
  // raise in ReadInteger.
  if (code != vaExtended) return static_cast<long double>(ReadInteger());
  In.Seek(1, soCurrent);
  long double value = 0;
  In.ReadBuffer(&value, ExtendedSize);
  return value;
}

float TBinaryObjectReader::ReadSingle() {
  CheckValue(vaSingle);
  return ReadLittleEndian<float>();
}

int64_t TBinaryObjectReader::ReadCurrency() {
  CheckValue(vaCurrency);
  return ReadLittleEndian<int64_t>();
}

double TBinaryObjectReader::ReadDate() {
  CheckValue(vaDate);
  return ReadLittleEndian<double>();
}

bool TBinaryObjectReader::ReadBoolean() {
  switch (ReadValueType()) {
    case vaFalse:
      return false;
    case vaTrue:
      return true;
    default:
      ThrowPropertyValue();
  }
}

std::string TBinaryObjectReader::ReadString() {
  const TValueType code = NextValue();
  // Wide strings are converted to UTF-8, and identifiers are accepted as plain strings.
  if (code == vaWString || code == vaUString) return Utf16ToUtf8(ReadWideString());
  switch (ReadValueType()) {
    case vaString:
    case vaIdent:
      return ValidUtf8(ReadShortString());
    case vaLString:
    case vaUTF8String:
      return ValidUtf8(ReadBytes(ReadLength32(1)));
    default:
      ThrowPropertyValue();
  }
}

// Unlike ReadString, the bytes are returned as they stand: no UTF-8 check, no wide codes and no
// identifiers.
std::string TBinaryObjectReader::ReadByteString() {
  switch (ReadValueType()) {
    case vaString:
      return ReadShortString();
    case vaLString:
    case vaUTF8String:
      return ReadBytes(ReadLength32(1));
    default:
      ThrowPropertyValue();
  }
}

std::u16string TBinaryObjectReader::ReadWideString() {
  switch (NextValue()) {
    case vaWString:
    case vaUString:
      In.Seek(1, soCurrent);
      return ReadUnits(ReadLength32(2));
    default:
      // Any other code goes through ReadString, so byte strings and identifiers are widened from
      // UTF-8.
      return Utf8ToUtf16(ReadString());
  }
}

std::string TBinaryObjectReader::ReadIdent() {
  switch (ReadValueType()) {
    case vaIdent:
      return ReadShortString();
    case vaFalse:
      return "False";
    case vaTrue:
      return "True";
    case vaNil:
      return "nil";
    default:
      ThrowPropertyValue();
  }
}

std::vector<std::string> TBinaryObjectReader::ReadSet() {
  CheckValue(vaSet);
  std::vector<std::string> names;
  // A zero length byte reads as an empty name and ends the set.
  for (std::string name = ReadShortString(); !name.empty(); name = ReadShortString())
    names.push_back(std::move(name));
  return names;
}

std::string TBinaryObjectReader::ReadBinary() {
  CheckValue(vaBinary);
  return ReadBytes(ReadLength32(1));
}

void TBinaryObjectReader::SkipValue() {
  SkipValue(0);
}

void TBinaryObjectReader::SkipValue(int Depth) {
  // The depth limit stops deeply nested lists and collections from exhausting the call stack.
  if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
  switch (ReadValueType()) {
    case vaList:
      while (!EndOfList())
        SkipValue(Depth + 1);
      ReadListEnd();
      break;
    case vaCollection:
      SkipCollection(Depth + 1);
      break;
    case vaInt8:
      Skip(1);
      break;
    case vaInt16:
      Skip(2);
      break;
    case vaInt32:
    case vaSingle:
      Skip(4);
      break;
    case vaInt64:
    case vaCurrency:
    case vaDate:
      Skip(8);
      break;
    case vaExtended:
      Skip(ExtendedSize);
      break;
    case vaString:
    case vaIdent:
      Skip(ReadByte());
      break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
      Skip(ReadLength32(1));
      break;
    case vaWString:
    case vaUString:
      // The length counts 2-byte units, so it is doubled to give bytes.
      Skip(int64_t{ReadLength32(2)} * 2);
      break;
    case vaSet:
      for (uint8_t length = ReadByte(); length != 0; length = ReadByte())
        Skip(length);
      break;
    case vaFalse:
    case vaTrue:
    case vaNil:
      break;
    // vaNull only ends a list; found where a value should start, it is an error.
    case vaNull:
      ThrowPropertyValue();
  }
}

// Each item is an optional order integer and vaList, then name/value pairs until vaNull. A final
// vaNull closes the collection.
void TBinaryObjectReader::SkipCollection(int Depth) {
  while (!EndOfList()) {
    ReadCollectionItemBegin();
    while (!EndOfList()) {
      ReadShortString();
      SkipValue(Depth + 1);
    }
    ReadListEnd();
  }
  ReadListEnd();
}
