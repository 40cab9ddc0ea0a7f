/*
 * Writes the layout the reader expects: a signature, then for each component a header, its
 * property list, a list end, its children and another list end. Each published property that
 * IsPropertyWritten accepts is written, and owned sub-objects are entered under a dotted prefix.
 * The class then adds its defined properties under the same prefix. Component references are
 * written by name, relative to the root.
 */
#include "runtime/object_writer.h"

#include "runtime/collection.h"
#include "runtime/component.h"
#include "runtime/properties.h"

void TObjectWriter::WriteRootComponent(TComponent& RootComponent) {
  Root = &RootComponent;
  Out.WriteSignature();
  WriteComponent(RootComponent);
}

void TObjectWriter::WriteComponent(TComponent& Component) {
  Out.WriteObjectHeader({0, 0, std::string(Component.ClassName()), Component.Name()});
  WriteProperties(Component, {});
  Out.WriteListEnd();
  // GetChildren decides which components are written under this one.
  Component.GetChildren([this](TComponent* child) { WriteComponent(*child); }, Root);
  Out.WriteListEnd();
}

void TObjectWriter::WriteProperties(TPersistent& Instance, const std::string& Prefix) {
  for (const TPropInfo* info : Instance.ClassType().Properties())
    if (IsPropertyWritten(Instance, *info)) WriteProperty(Instance, *info, Prefix);
  // The prefix is swapped only for the DefineProperties call, so nested sub-objects restore the
  // outer prefix afterwards.
  const std::string saved = std::exchange(PropPath, Prefix);
  Instance.DefineProperties(*this);
  PropPath = saved;
}

void TObjectWriter::WriteProperty(TPersistent& Instance, const TPropInfo& Info,
                                  const std::string& Prefix) {
  const std::string name = Prefix + std::string(Info.Name);
  switch (Info.Kind) {
    case tkInteger:
      Out.WritePropName(name);
      return Out.WriteInteger(Info.GetOrd(Instance));
    case tkBoolean:
      Out.WritePropName(name);
      return Out.WriteBoolean(Info.GetOrd(Instance) != 0);
    case tkEnumeration:
      Out.WritePropName(name);
      return Out.WriteIdent(Info.Enum->NameOf(Info.GetOrd(Instance)));
    case tkSet: {
      std::vector<std::string> names;
      const uint64_t mask = static_cast<uint64_t>(Info.GetOrd(Instance));
      // Bits at or above the name count, or at 64 and beyond, are dropped; mask 5 with names A, B,
      // C writes the set [A, C].
      for (size_t i = 0; i < Info.Enum->Names.size() && i < 64; ++i)
        if (mask & (uint64_t{1} << i)) names.emplace_back(Info.Enum->Names[i]);
      Out.WritePropName(name);
      return Out.WriteSet(names);
    }
    case tkFloat:
      Out.WritePropName(name);
      return Out.WriteFloat(Info.GetFloat(Instance));
    case tkString: {
      Out.WritePropName(name);
      return Out.WriteString(Info.GetStr(Instance));
    }
    case tkWString:
      Out.WritePropName(name);
      return Out.WriteWideString(Info.GetWStr(Instance));
    case tkMethod:
      Out.WritePropName(name);
      return Out.WriteIdent(Info.GetMethodName(Instance));
    case tkComponent: {
      const std::string reference =
          ReferenceName(static_cast<const TComponent*>(Info.GetObj(Instance)));
      if (reference.empty()) return;  // an unnamed component cannot be referred to
      Out.WritePropName(name);
      return Out.WriteIdent(reference);
    }
    case tkCollection:
      Out.WritePropName(name);
      return WriteCollection(*static_cast<TCollection*>(Info.GetObj(Instance)));
    case tkClass:
      // A nil sub-object writes nothing; otherwise its properties appear as "Name.Prop", a path
      // the reader follows back.
      if (TPersistent* sub = Info.GetObj(Instance)) WriteProperties(*sub, name + ".");
      return;
  }
}

void TObjectWriter::WriteCollection(TCollection& Collection) {
  Out.WriteCollectionBegin();
  for (int i = 0; i < Collection.Count(); ++i) {
    Out.WriteCollectionItemBegin();
    WriteProperties(*Collection.Item(i), {});
    Out.WriteListEnd();
  }
  Out.WriteListEnd();
}

std::string TObjectWriter::ReferenceName(const TComponent* Component) const {
  if (!Component || Component->Name().empty()) return {};
  // A component that is the root, is owned by the root or has no owner is written by bare name;
  // otherwise Edit1 owned by Frame1 writes "Frame1.Edit1", and nothing is written when the owner
  // is unnamed.
  if (Component == Root || Component->Owner() == Root || !Component->Owner())
    return Component->Name();
  if (Component->Owner()->Name().empty()) return {};
  return Component->Owner()->Name() + "." + Component->Name();
}

void TObjectWriter::DefineProperty(std::string_view Name, const std::function<void(TReader&)>&,
                                   const std::function<void(TWriter&)>& WriteData, bool HasData) {
  // When the class reports no data, the property name is not written either.
  if (!HasData) return;
  Out.WritePropName(PropPath + std::string(Name));
  WriteData(*this);
}

void TObjectWriter::DefineBinaryProperty(std::string_view Name,
                                         const std::function<void(TStream&)>&,
                                         const std::function<void(TStream&)>& WriteData,
                                         bool HasData) {
  if (!HasData) return;
  // The bytes are collected first, so the name is written only after WriteData succeeds, followed
  // by a single binary value.
  TMemoryStream data;
  WriteData(data);
  Out.WritePropName(PropPath + std::string(Name));
  Out.WriteBinary(data.Bytes());
}
