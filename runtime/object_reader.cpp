/*
 * Reads the stream top down: each component's body is a property list, then a child list, with
 * children created through ReadChild under a depth limit. Each property goes through ReadProperty,
 * which follows a dotted path into sub-objects, then sets a published property or hands the value
 * to the class's DefineProperties. Component references are queued and resolved only after the
 * whole tree is read, so a reference may name a component that appears later. Errors that can be
 * skipped go through Error and OnError; a skipped error moves past the failed value, name, subtree
 * or reference.
 */
#include "runtime/object_reader.h"

#include "runtime/class_registry.h"
#include "runtime/collection.h"
#include "runtime/component.h"
#include "runtime/exceptions.h"
#include "runtime/printable.h"
#include "runtime/properties.h"

namespace {

[[noreturn]] void InvalidValue() {
  throw EReadError("Invalid property value");
}

// Each name's enumeration index becomes one bit, so names at indexes 0 and 2 give mask 5; an
// unknown name (index -1) or an index of 64 or more raises "Invalid property value".
uint64_t SetMask(const TEnumInfo& Enum, const std::vector<std::string>& Names) {
  uint64_t mask = 0;
  for (const std::string& name : Names) {
    const int index = Enum.IndexOf(name);
    if (index < 0 || index >= 64) InvalidValue();
    mask |= uint64_t{1} << index;
  }
  return mask;
}

}  // namespace

void TObjectReader::ReadRootComponent(TComponent& RootComponent) {
  Root = &RootComponent;
  In.ReadSignature();
  const TObjectHeader header = In.ReadObjectHeader();
  // Loading is marked before the name and properties are applied, and it is cleared only by the
  // Loaded calls at the end.
  RootComponent.BeginLoading();
  LoadedComponents.push_back(&RootComponent);
  SetComponentName(RootComponent, header.ObjectName);
  ReadComponentBody(RootComponent, 0);
  // Fixups run before any Loaded call, so every component already has its references assigned when
  // Loaded runs.
  ResolveFixups();
  for (TComponent* component : LoadedComponents)
    component->Loaded();
}

void TObjectReader::ReadComponentBody(TComponent& Component, int Depth) {
  // Depth grows by one for each nesting level, which bounds the recursion on deeply nested
  // streams.
  if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
  while (!In.EndOfList())
    ReadProperty(Component);
  In.ReadListEnd();
  while (!In.EndOfList())
    ReadChild(Component, Depth + 1);
  In.ReadListEnd();
}

void TObjectReader::ReadChild(TComponent& Parent, int Depth) {
  const TObjectHeader header = In.ReadObjectHeader();
  const TClassInfo* info = FindClass(header.ClassName);
  // Only a registered TComponent descendant with a factory is created, always with the root as
  // owner; the parent link is set separately below.
  TPersistent* created = info && info->Create && info->InheritsFrom(TComponent::StaticClass())
                             ? info->Create(Root)
                             : nullptr;
  auto* child = dynamic_cast<TComponent*>(created);
  // A created object that is not a TComponent is freed; if OnError accepts the error, the whole
  // subtree is skipped so that reading stays aligned with the stream.
  if (!child) {
    delete created;
    Error("Class " + lx::Printable(header.ClassName) + " not found");
    return SkipComponent(Depth);
  }
  child->BeginLoading();
  LoadedComponents.push_back(child);
  SetComponentName(*child, header.ObjectName);
  child->SetParentComponent(&Parent);
  ReadComponentBody(*child, Depth);
}

void TObjectReader::SkipComponent(int Depth) {
  if (Depth > MaxObjectStreamDepth) throw EReadError("Object stream nested too deeply");
  // Skips without interpreting anything, following the same two-list layout and depth limit as
  // ReadComponentBody.
  while (!In.EndOfList()) {
    In.ReadPropName();
    In.SkipValue();
  }
  In.ReadListEnd();
  while (!In.EndOfList()) {
    In.ReadObjectHeader();
    SkipComponent(Depth + 1);
  }
  In.ReadListEnd();
}

void TObjectReader::ReadProperty(TPersistent& Instance) {
  const std::string path = In.ReadPropName();
  // Saved so that a failed read can rewind and skip the whole value, however much of it was
  // consumed.
  const int64_t valueStart = In.Stream().Position();
  std::string failure;
  try {
    TPersistent* target = &Instance;
    std::string_view rest = path;
    // Each dotted step must be an object property that is not a component reference and has a
    // non-null value; for "Font.Size", Size is set on the Font object.
    for (size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
      const TPropInfo* step = target->ClassType().FindProperty(rest.substr(0, dot));
      if (!step || !step->GetObj || step->Kind == tkComponent || !step->GetObj(*target))
        throw EReadError("Property " + lx::Printable(path) + " does not exist");
      target = step->GetObj(*target);
      rest.remove_prefix(dot + 1);
    }
    if (const TPropInfo* info = target->ClassType().FindProperty(rest))
      ReadPropertyValue(*target, *info);
    else if (!ReadDefinedProperty(*target, rest))
      throw EReadError("Property " + lx::Printable(path) + " does not exist");
    return;
  } catch (const EMethodNotFound&) {
    throw;
  } catch (const Exception& e) {
    failure = e.Message();
  }
  Error(failure);
  // Skip the value whatever part of it was read; damage in it surfaces here.
  In.Stream().SetPosition(valueStart);
  In.SkipValue();
}

void TObjectReader::ReadPropertyValue(TPersistent& Instance, const TPropInfo& Info) {
  if (Info.IsReadOnly()) throw EReadError("Property " + std::string(Info.Name) + " is read-only");
  switch (Info.Kind) {
    case tkInteger:
      if (In.NextValue() == vaIdent) InvalidValue();
      return Info.SetOrd(Instance, In.ReadInteger());
    case tkBoolean:
      return Info.SetOrd(Instance, In.ReadBoolean() ? 1 : 0);
    case tkEnumeration: {
      // An enumeration may be stored by name or by ordinal; a name that is not found gives -1 and
      // fails the range check.
      const int64_t value =
          In.NextValue() == vaIdent ? Info.Enum->IndexOf(In.ReadIdent()) : In.ReadInteger();
      if (value < 0 || value >= static_cast<int64_t>(Info.Enum->Names.size())) InvalidValue();
      return Info.SetOrd(Instance, value);
    }
    case tkSet:
      return Info.SetOrd(Instance, static_cast<int64_t>(SetMask(*Info.Enum, In.ReadSet())));
    case tkFloat:
      return Info.SetFloat(Instance, In.ReadFloat());
    case tkString:
      return Info.SetStr(Instance, In.ReadString());
    case tkWString:
      return Info.SetWStr(Instance, In.ReadWideString());
    case tkCollection:
      return ReadCollection(*static_cast<TCollection*>(Info.GetObj(Instance)));
    case tkComponent:
      // A nil value clears the reference at once, while a named one is assigned only in
      // ResolveFixups.
      if (In.NextValue() == vaNil) {
        In.ReadValueType();
        return Info.SetObj(Instance, nullptr);
      }
      if (In.NextValue() != vaIdent) InvalidValue();
      Fixups.push_back({&Instance, &Info, In.ReadIdent()});
      return;
    case tkMethod: {
      if (In.NextValue() == vaNil) {
        In.ReadValueType();
        Info.ClearMethod(Instance);
        return;
      }
      if (In.NextValue() != vaIdent) InvalidValue();
      const std::string method = In.ReadIdent();
      // Handlers are looked up only among the root's methods, and the root is passed as the bound
      // target.
      const TMethodInfo* found = Root->ClassType().FindMethod(method);
      if (!found || !Info.SetMethod(Instance, Root, *found)) {
        const std::string message =
            "Method " + lx::Printable(method) + " not found in " + std::string(Root->ClassName());
        if (MissingMethodsAreErrors) throw EMethodNotFound(message);
        throw EReadError(message);
      }
      return;
    }
    case tkClass:
      InvalidValue();
  }
}

void TObjectReader::ReadCollection(TCollection& Collection) {
  In.ReadCollectionBegin();
  Collection.BeginUpdate();
  // The guard calls EndUpdate even when reading an item throws, so the BeginUpdate and EndUpdate
  // calls stay paired.
  struct EndUpdate {
    TCollection& C;
    ~EndUpdate() { C.EndUpdate(); }
  } guard{Collection};
  // Items replace the defaults, as a collection is always written whole.
  if (!In.EndOfList()) Collection.Clear();
  while (!In.EndOfList()) {
    In.ReadCollectionItemBegin();
    TCollectionItem* item = Collection.Add();
    while (!In.EndOfList())
      ReadProperty(*item);
    In.ReadListEnd();
  }
  In.ReadListEnd();
}

bool TObjectReader::ReadDefinedProperty(TPersistent& Instance, std::string_view Name) {
  // WantedName and DefinedFound carry the match through the DefineProperties callback; only the
  // first definition that matches reads the value.
  WantedName = Name;
  DefinedFound = false;
  Instance.DefineProperties(*this);
  return DefinedFound;
}

void TObjectReader::DefineProperty(std::string_view Name,
                                   const std::function<void(TReader&)>& ReadData,
                                   const std::function<void(TWriter&)>&, bool) {
  if (DefinedFound || !lx::SameText(Name, WantedName)) return;
  DefinedFound = true;
  ReadData(*this);
}

void TObjectReader::DefineBinaryProperty(std::string_view Name,
                                         const std::function<void(TStream&)>& ReadData,
                                         const std::function<void(TStream&)>&, bool) {
  if (DefinedFound || !lx::SameText(Name, WantedName)) return;
  DefinedFound = true;
  // The binary value is copied into a memory stream, and the class reads from that stream.
  TMemoryStream data(In.ReadBinary());
  ReadData(data);
}

void TObjectReader::SetComponentName(TComponent& Component, std::string Name) {
  if (OnSetName) OnSetName(Name);
  std::string failure;
  try {
    Component.SetName(Name);
    return;
  } catch (const EComponentError& e) {
    failure = e.Message();
  }
  // An invalid or duplicate name is skippable through OnError, like the other read errors.
  Error(failure);
}

void TObjectReader::Error(const std::string& Message) {
  if (!OnError || !OnError(Message)) throw EReadError(Message);
}

void TObjectReader::ResolveFixups() {
  for (const Fixup& fixup : Fixups) {
    std::string_view reference = fixup.Reference;
    const size_t dot = reference.find('.');
    TComponent* found = nullptr;
    if (dot == std::string_view::npos) {
      // A plain name matches the root itself when it is non-empty, then the root's components;
      // "Owner.Name" finds Owner among the root's components, then Name among Owner's components.
      found = lx::SameText(Root->Name(), reference) && !reference.empty()
                  ? Root
                  : Root->FindComponent(reference);
    } else if (TComponent* owner = Root->FindComponent(reference.substr(0, dot))) {
      found = owner->FindComponent(reference.substr(dot + 1));
    }
    // A component of the wrong class counts as unresolved, the same as a missing one, and the
    // property is left unset.
    if (!found || !found->InheritsFrom(fixup.Info->PropClass())) {
      Error("Unresolved reference " + lx::Printable(fixup.Reference));
      continue;
    }
    fixup.Info->SetObj(*fixup.Target, found);
  }
  Fixups.clear();
}
