#pragma once
// Writes a component tree as a binary object stream through the reflection: published
// properties (with dotted paths into owned sub-objects), collections, defined properties and
// the children the component hands out.

#include <string>

#include "runtime/persistent.h"
#include "runtime/stream_binary.h"

class TComponent;
class TCollection;

class TObjectWriter : public TWriter, private TFiler {
 public:
  explicit TObjectWriter(TStream& Stream) : Out(Stream) {}

  // The signature, then Root with its properties and children.
  void WriteRootComponent(TComponent& Root);

  // Values for defined properties.
  void WriteString(const std::string& Value) override { Out.WriteString(Value); }
  void WriteWideString(const std::u16string& Value) override { Out.WriteWideString(Value); }
  void WriteListBegin() override { Out.WriteListBegin(); }
  void WriteListEnd() override { Out.WriteListEnd(); }

 private:
  void WriteComponent(TComponent& Component);
  void WriteProperties(TPersistent& Instance, const std::string& Prefix);
  void WriteProperty(TPersistent& Instance, const TPropInfo& Info, const std::string& Prefix);
  void WriteCollection(TCollection& Collection);
  // The name a reference is written under: "Name" inside the root, "Owner.Name" outside it.
  std::string ReferenceName(const TComponent* Component) const;

  void DefineProperty(std::string_view Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(std::string_view Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

  TBinaryObjectWriter Out;
  TComponent* Root = nullptr;
  std::string PropPath;  // prefix of the defined properties being written
};
