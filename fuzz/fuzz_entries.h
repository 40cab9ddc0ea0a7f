#pragma once
// The fuzzed entry points, shared by the libFuzzer targets and the test that replays their
// corpus. Damaged input may raise Exception-derived errors and nothing else; whatever a
// converter accepts must also survive a round trip through the other form unchanged, and a
// broken round trip raises std::logic_error.

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"

namespace lx::detail {

inline std::string FuzzBinaryToText(const std::string& Binary) {
  TMemoryStream in(Binary);
  TMemoryStream out;
  ObjectBinaryToText(in, out);
  return out.Bytes();
}

inline std::string FuzzTextToBinary(const std::string& Text) {
  TMemoryStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return out.Bytes();
}

inline void FuzzRequire(bool Condition, const char* What) {
  if (!Condition) throw std::logic_error(What);
}

// Walks an object with the value reader's SkipValue alone.
inline void FuzzSkipObject(TBinaryObjectReader& Reader, int Depth) {
  if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
  Reader.ReadObjectHeader();
  while (!Reader.EndOfList()) {
    Reader.ReadPropName();
    Reader.SkipValue();
  }
  Reader.ReadListEnd();
  while (!Reader.EndOfList())
    FuzzSkipObject(Reader, Depth + 1);
  Reader.ReadListEnd();
}

// Where the skipping walk ends, or -1 when it fails.
inline int64_t FuzzSkipEnd(const std::string& Binary) {
  try {
    TMemoryStream in(Binary);
    TBinaryObjectReader reader(in);
    reader.ReadSignature();
    FuzzSkipObject(reader, 0);
    return in.Position();
  } catch (const Exception&) {
    return -1;
  }
}

inline void FuzzTextToBinaryEntry(std::string_view Data) {
  std::string binary;
  try {
    binary = FuzzTextToBinary(std::string(Data));
  } catch (const Exception&) {
    return;
  }
  FuzzRequire(FuzzSkipEnd(binary) == static_cast<int64_t>(binary.size()),
              "the value reader cannot walk what the text reader wrote");
  const std::string text = FuzzBinaryToText(binary);
  FuzzRequire(FuzzTextToBinary(text) == binary, "text -> binary -> text -> binary changed");
}

inline void FuzzBinaryToTextEntry(std::string_view Data) {
  const std::string input(Data);
  const int64_t skipEnd = FuzzSkipEnd(input);
  std::string text;
  try {
    TMemoryStream in(input);
    TMemoryStream out;
    ObjectBinaryToText(in, out);
    FuzzRequire(in.Position() == skipEnd, "converter and value reader end at different places");
    text = out.Bytes();
  } catch (const Exception&) {
    return;
  }
  const std::string binary = FuzzTextToBinary(text);
  FuzzRequire(FuzzBinaryToText(binary) == text, "binary -> text -> binary -> text changed");
}

}  // namespace lx::detail
