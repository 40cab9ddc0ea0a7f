#pragma once
// Reads a binary object stream into a component tree through the reflection: creates
// children by registered class name, assigns published properties (dotted paths into owned
// sub-objects, enumerations by name, collections, sets), hands defined properties to the
// classes, binds events to the root's published methods and resolves component references
// once the whole tree is read.

#include <functional>
#include <string>
#include <vector>

#include "runtime/persistent.h"
#include "runtime/stream_binary.h"

class TComponent;
class TCollection;

class TObjectReader : public TReader, private TFiler {
 public:
  explicit TObjectReader(TStream& Stream) : In(Stream) {}

  // Called with every name the reader is about to give a component; may change it.
  std::function<void(std::string& Name)> OnSetName;
  // Called with the message of every error that can be skipped (unknown property or class,
  // a value of the wrong kind, a missing handler). Return true to skip it and read on;
  // without a handler, or when it returns false, the error is raised.
  std::function<bool(const std::string& Message)> OnError;
  // When set, an event naming a method the root does not publish raises EReadError at once,
  // whatever OnError says: a window layout must not lose a handler silently.
  bool MissingMethodsAreErrors = false;

  // Reads the signature and the root object into Root: its properties, then its children,
  // created with Root as owner. Then calls Loaded on every component read, in read order.
  void ReadRootComponent(TComponent& Root);

  // Values for defined properties.
  std::string ReadString() override { return In.ReadString(); }
  std::u16string ReadWideString() override { return In.ReadWideString(); }
  void ReadListBegin() override { In.ReadListBegin(); }
  bool EndOfList() override { return In.EndOfList(); }
  void ReadListEnd() override { In.ReadListEnd(); }

 private:
  struct Fixup {
    TPersistent* Target;
    const TPropInfo* Info;
    std::string Reference;
  };

  void ReadComponentBody(TComponent& Component, int Depth);
  void ReadChild(TComponent& Parent, int Depth);
  void SkipComponent(int Depth);
  void ReadProperty(TPersistent& Instance);
  void ReadPropertyValue(TPersistent& Instance, const TPropInfo& Info);
  void ReadCollection(TCollection& Collection);
  // Reads into a defined property of Instance; false when Instance defines no such property.
  bool ReadDefinedProperty(TPersistent& Instance, std::string_view Name);
  void SetComponentName(TComponent& Component, std::string Name);
  // Raises unless OnError handles it.
  void Error(const std::string& Message);
  void ResolveFixups();

  void DefineProperty(std::string_view Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(std::string_view Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

  TBinaryObjectReader In;
  TComponent* Root = nullptr;
  std::vector<TComponent*> LoadedComponents;
  std::vector<Fixup> Fixups;
  // Defined-property matching.
  std::string_view WantedName;
  bool DefinedFound = false;
};
