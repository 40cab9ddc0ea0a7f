#pragma once
// Test helpers that look at persistent objects the way object streams and owners do:
// which published properties would be written, what defined properties write, feeding a
// defined property a value, and counting change notifications.

#include <map>
#include <string>
#include <vector>

#include "runtime/persistent.h"
#include "runtime/properties.h"
#include "runtime/stream.h"

namespace probe {

// The published properties the object stream writer would write, in order.
inline std::vector<std::string> WrittenProperties(const TPersistent& Object) {
  std::vector<std::string> names;
  for (const TPropInfo* info : Object.ClassType().Properties())
    if (IsPropertyWritten(Object, *info)) names.emplace_back(info->Name);
  return names;
}

class TTextWriter : public TWriter {
 public:
  void WriteString(const std::string& Value) override { Text += Value; }
  void WriteWideString(const std::u16string&) override { Text += "<wide>"; }
  void WriteListBegin() override { Text += "["; }
  void WriteListEnd() override { Text += "]"; }
  std::string Text;
};

class TTextReader : public TReader {
 public:
  explicit TTextReader(std::string Value) : Value(std::move(Value)) {}
  std::string ReadString() override { return Value; }
  std::u16string ReadWideString() override { return {}; }
  void ReadListBegin() override {}
  bool EndOfList() override { return true; }
  void ReadListEnd() override {}

 private:
  std::string Value;
};

// Records the defined properties of an object and the data of those that have any, as the
// object stream writer would write them (text values, or the bytes of binary ones).
class TDefinedWriter : public TFiler {
 public:
  explicit TDefinedWriter(TPersistent& Object) { Object.DefineProperties(*this); }

  void DefineProperty(std::string_view Name, const std::function<void(TReader&)>&,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override {
    Defined.emplace_back(Name);
    if (!HasData) return;
    TTextWriter writer;
    WriteData(writer);
    Written[std::string(Name)] = writer.Text;
  }
  void DefineBinaryProperty(std::string_view Name, const std::function<void(TStream&)>&,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override {
    Defined.emplace_back(Name);
    if (!HasData) return;
    TMemoryStream bytes;
    WriteData(bytes);
    Written[std::string(Name)] = bytes.Bytes();
  }

  std::vector<std::string> Defined;
  std::map<std::string, std::string> Written;
};

// Hands Value to the defined property Name of an object, as the object stream reader would.
class TDefinedReader : public TFiler {
 public:
  TDefinedReader(TPersistent& Object, std::string Name, std::string Value)
      : Name(std::move(Name)), Value(std::move(Value)) {
    Object.DefineProperties(*this);
  }

  void DefineProperty(std::string_view PropName, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>&, bool) override {
    if (PropName != Name) return;
    TTextReader reader(Value);
    ReadData(reader);
    Found = true;
  }
  void DefineBinaryProperty(std::string_view PropName,
                            const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>&, bool) override {
    if (PropName != Name) return;
    TMemoryStream bytes(Value);
    ReadData(bytes);
    Found = true;
  }

  bool Found = false;

 private:
  std::string Name;
  std::string Value;
};

// Counts the notifications of an owner-set change event.
struct TChangeCounter {
  int Count = 0;
  TNotifyEvent Event() {
    return TNotifyEvent([this](TObject*) { ++Count; });
  }
};

}  // namespace probe
