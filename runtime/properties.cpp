/*
 * Reads and writes published properties by dotted path on TPersistent objects. FindPropertyPath
 * walks the path one segment at a time and GetPropertyPath turns a failed walk into
 * EPropertyError. Require then checks the property's kind through one of the Is…Kind predicates.
 * Each typed getter and setter starts with Require. Setters treat a missing setter pointer as
 * read-only. GetPropValue and SetPropValue switch on the kind and hand off to the typed functions,
 * which resolve the path again; IsPropertyWritten decides whether a stored property is worth
 * writing out.
 */
#include "runtime/properties.h"

#include "runtime/exceptions.h"
#include "runtime/printable.h"
#include "runtime/unicode.h"

namespace {

[[noreturn]] void UnknownProperty(std::string_view Path) {
  throw EPropertyError("Unknown property: " + lx::Printable(Path));
}

[[noreturn]] void KindMismatch(const TPropertyRef& Ref) {
  throw EPropertyError("Invalid property type: " + std::string(Ref.Info->Name));
}

[[noreturn]] void ReadOnly(const TPropertyRef& Ref) {
  throw EPropertyError("Property " + std::string(Ref.Info->Name) + " is read-only");
}

// Failure order: an unknown path raises "Unknown property" before any kind check, and a wrong kind
// names the property, not the path.
TPropertyRef Require(TPersistent& Instance, std::string_view Path, bool (*Fits)(TTypeKind)) {
  TPropertyRef ref = GetPropertyPath(Instance, Path);
  if (!Fits(ref.Info->Kind)) KindMismatch(ref);
  return ref;
}

// Booleans, enumerations and sets count as ordinals because all of them are read and written
// through GetOrd/SetOrd; a set travels as its bit mask.
bool IsOrdinalKind(TTypeKind K) {
  return K == tkInteger || K == tkBoolean || K == tkEnumeration || K == tkSet;
}
bool IsFloatKind(TTypeKind K) {
  return K == tkFloat;
}
bool IsStringKind(TTypeKind K) {
  return K == tkString || K == tkWString;
}
// Booleans pass as enumerations so that GetEnumProp and SetEnumProp can handle them by the names
// "True" and "False".
bool IsEnumKind(TTypeKind K) {
  return K == tkEnumeration || K == tkBoolean;
}
bool IsSetKind(TTypeKind K) {
  return K == tkSet;
}
bool IsObjectKind(TTypeKind K) {
  return K == tkClass || K == tkCollection || K == tkComponent;
}
bool IsMethodKind(TTypeKind K) {
  return K == tkMethod;
}

// Only the space character is trimmed; tabs and other blanks stay part of the text.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && S.front() == ' ')
    S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ')
    S.remove_suffix(1);
  return S;
}

// Example: "[ a , c ]" with a at index 0 and c at index 2 loses its brackets, the names are looked
// up one by one and the mask is 1 | 4 = 5. "[]" gives 0, and a repeated name sets the same bit
// again.
uint64_t ParseSet(const TPropertyRef& Ref, std::string_view Text) {
  Text = Trim(Text);
  if (Text.size() < 2 || Text.front() != '[' || Text.back() != ']')
    throw EPropertyError("Invalid set value: " + lx::Printable(Text));
  Text = Text.substr(1, Text.size() - 2);
  uint64_t mask = 0;
  // The loop tests the trimmed remainder, so blanks after the last comma end it, and a trailing
  // comma is accepted.
  while (!Trim(Text).empty()) {
    const size_t comma = Text.find(',');
    const std::string_view name = Trim(Text.substr(0, comma));
    const int index = Ref.Info->Enum->IndexOf(name);
    // An unknown element rejects the whole text before anything is assigned.
    if (index < 0) throw EPropertyError("Invalid set element: " + lx::Printable(name));
    mask |= uint64_t{1} << index;
    Text = comma == std::string_view::npos ? std::string_view() : Text.substr(comma + 1);
  }
  return mask;
}

}  // namespace

// Example "Fill.Color": "Fill" is found on Root, must be a class, collection or component, and its
// object becomes the instance on which "Color" is looked up. With no dot left, substr(0, npos)
// takes the whole rest as the last segment.
TPropertyRef FindPropertyPath(TPersistent& Root, std::string_view Path) {
  TPersistent* instance = &Root;
  while (true) {
    const size_t dot = Path.find('.');
    const TPropInfo* info = instance->ClassType().FindProperty(Path.substr(0, dot));
    if (!info) return {};
    if (dot == std::string_view::npos) return {instance, info};
    // A non-object segment in the middle gives an empty reference, the same as an unknown name.
    if (info->Kind != tkClass && info->Kind != tkCollection && info->Kind != tkComponent) return {};
    instance = info->GetObj(*instance);
    // A null sub-object ends the walk as "not found", so GetPropertyPath reports it as an unknown
    // property.
    if (!instance) return {};
    Path.remove_prefix(dot + 1);
  }
}

TPropertyRef GetPropertyPath(TPersistent& Root, std::string_view Path) {
  TPropertyRef ref = FindPropertyPath(Root, Path);
  // The path is passed through Printable because it may come from streamed input.
  if (!ref) UnknownProperty(Path);
  return ref;
}

int64_t GetOrdProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsOrdinalKind);
  return ref.Info->GetOrd(*ref.Instance);
}

void SetOrdProp(TPersistent& Instance, std::string_view Path, int64_t Value) {
  TPropertyRef ref = Require(Instance, Path, IsOrdinalKind);
  // The setter pointer is checked after the kind, so a wrong kind is reported before read-only.
  if (!ref.Info->SetOrd) ReadOnly(ref);
  ref.Info->SetOrd(*ref.Instance, Value);
}

long double GetFloatProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsFloatKind);
  return ref.Info->GetFloat(*ref.Instance);
}

void SetFloatProp(TPersistent& Instance, std::string_view Path, long double Value) {
  TPropertyRef ref = Require(Instance, Path, IsFloatKind);
  if (!ref.Info->SetFloat) ReadOnly(ref);
  ref.Info->SetFloat(*ref.Instance, Value);
}

std::string GetStrProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsStringKind);
  // Wide properties are converted to UTF-8, so callers see one string type whatever the stored
  // kind is.
  if (ref.Info->Kind == tkWString) return Utf16ToUtf8(ref.Info->GetWStr(*ref.Instance));
  return ref.Info->GetStr(*ref.Instance);
}

void SetStrProp(TPersistent& Instance, std::string_view Path, const std::string& Value) {
  TPropertyRef ref = Require(Instance, Path, IsStringKind);
  if (ref.Info->Kind == tkWString) {
    if (!ref.Info->SetWStr) ReadOnly(ref);
    return ref.Info->SetWStr(*ref.Instance, Utf8ToUtf16(Value));
  }
  if (!ref.Info->SetStr) ReadOnly(ref);
  ref.Info->SetStr(*ref.Instance, Value);
}

std::u16string GetWideStrProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsStringKind);
  if (ref.Info->Kind == tkString) return Utf8ToUtf16(ref.Info->GetStr(*ref.Instance));
  return ref.Info->GetWStr(*ref.Instance);
}

void SetWideStrProp(TPersistent& Instance, std::string_view Path, const std::u16string& Value) {
  TPropertyRef ref = Require(Instance, Path, IsStringKind);
  // A narrow property takes the UTF-8 form through SetStrProp, which resolves the path and checks
  // the setter itself.
  if (ref.Info->Kind == tkString) return SetStrProp(Instance, Path, Utf16ToUtf8(Value));
  if (!ref.Info->SetWStr) ReadOnly(ref);
  ref.Info->SetWStr(*ref.Instance, Value);
}

std::string GetEnumProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsEnumKind);
  const int64_t value = ref.Info->GetOrd(*ref.Instance);
  // Any non-zero boolean value reads as "True".
  if (ref.Info->Kind == tkBoolean) return value ? "True" : "False";
  return std::string(ref.Info->Enum->NameOf(value));
}

void SetEnumProp(TPersistent& Instance, std::string_view Path, std::string_view Name) {
  TPropertyRef ref = Require(Instance, Path, IsEnumKind);
  if (!ref.Info->SetOrd) ReadOnly(ref);
  int index;
  if (ref.Info->Kind == tkBoolean)
    index = lx::SameText(Name, "True") ? 1 : lx::SameText(Name, "False") ? 0 : -1;
  else
    index = ref.Info->Enum->IndexOf(Name);
  if (index < 0) throw EPropertyError("Invalid property value: " + lx::Printable(Name));
  ref.Info->SetOrd(*ref.Instance, index);
}

std::string GetSetProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsSetKind);
  const uint64_t mask = static_cast<uint64_t>(ref.Info->GetOrd(*ref.Instance));
  std::string text = "[";
  // Only the first 64 names can map to bits of the 64-bit mask. Names follow enumeration order and
  // are joined by ", ": mask 5 over a, b, c gives "[a, c]".
  for (size_t i = 0; i < ref.Info->Enum->Names.size() && i < 64; ++i) {
    if (!(mask & (uint64_t{1} << i))) continue;
    if (text.size() > 1) text += ", ";
    text += ref.Info->Enum->Names[i];
  }
  return text + "]";
}

void SetSetProp(TPersistent& Instance, std::string_view Path, std::string_view Text) {
  TPropertyRef ref = Require(Instance, Path, IsSetKind);
  if (!ref.Info->SetOrd) ReadOnly(ref);
  // The parsed mask replaces the whole set; it is not merged with the current value.
  ref.Info->SetOrd(*ref.Instance, static_cast<int64_t>(ParseSet(ref, Text)));
}

TPersistent* GetObjectProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsObjectKind);
  return ref.Info->GetObj(*ref.Instance);
}

void SetObjectProp(TPersistent& Instance, std::string_view Path, TPersistent* Value) {
  TPropertyRef ref = Require(Instance, Path, IsObjectKind);
  if (!ref.Info->SetObj) ReadOnly(ref);
  // Null is accepted and passed to the setter. A non-null object must inherit from the property's
  // class.
  if (Value && !Value->InheritsFrom(ref.Info->PropClass()))
    throw EPropertyError("Invalid property value: " + std::string(Value->ClassName()));
  ref.Info->SetObj(*ref.Instance, Value);
}

bool BindMethodProp(TPersistent& Instance, std::string_view Path, TObject* Target,
                    std::string_view MethodName) {
  TPropertyRef ref = Require(Instance, Path, IsMethodKind);
  if (!ref.Info->SetMethod) ReadOnly(ref);
  // An empty name clears the event without looking at Target.
  if (MethodName.empty()) return ref.Info->ClearMethod(*ref.Instance);
  const TMethodInfo* method = Target ? Target->ClassType().FindMethod(MethodName) : nullptr;
  // A null Target or an unknown method gives false without calling SetMethod; otherwise
  // SetMethod's own result is returned.
  return method && ref.Info->SetMethod(*ref.Instance, Target, *method);
}

std::string GetMethodProp(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = Require(Instance, Path, IsMethodKind);
  return ref.Info->GetMethodName(*ref.Instance);
}

// Integers and booleans are read directly. The float is narrowed to double. Enumerations come back
// as names and sets as "[…]" text. Strings, wide strings and methods go through their typed
// getters. Object kinds reach the default case and raise.
TVariant GetPropValue(TPersistent& Instance, std::string_view Path) {
  TPropertyRef ref = GetPropertyPath(Instance, Path);
  switch (ref.Info->Kind) {
    case tkInteger:
      return ref.Info->GetOrd(*ref.Instance);
    case tkBoolean:
      return ref.Info->GetOrd(*ref.Instance) != 0;
    case tkFloat:
      return static_cast<double>(ref.Info->GetFloat(*ref.Instance));
    case tkEnumeration:
      return GetEnumProp(Instance, Path);
    case tkSet:
      return GetSetProp(Instance, Path);
    case tkString:
    case tkWString:
      return GetStrProp(Instance, Path);
    case tkMethod:
      return GetMethodProp(Instance, Path);
    default:
      KindMismatch(ref);
  }
}

// Enumerations accept either a name (a string variant) or a raw ordinal. Sets and strings are
// taken as text. Methods and objects reach the default case and raise, so events cannot be set
// through a variant.
void SetPropValue(TPersistent& Instance, std::string_view Path, const TVariant& Value) {
  TPropertyRef ref = GetPropertyPath(Instance, Path);
  switch (ref.Info->Kind) {
    case tkInteger:
      return SetOrdProp(Instance, Path, Value.AsInteger());
    case tkBoolean:
      return SetOrdProp(Instance, Path, Value.AsBool() ? 1 : 0);
    case tkFloat:
      return SetFloatProp(Instance, Path, Value.AsFloat());
    case tkEnumeration:
      if (Value.IsString()) return SetEnumProp(Instance, Path, Value.AsString());
      return SetOrdProp(Instance, Path, Value.AsInteger());
    case tkSet:
      return SetSetProp(Instance, Path, Value.AsString());
    case tkString:
    case tkWString:
      return SetStrProp(Instance, Path, Value.AsString());
    default:
      KindMismatch(ref);
  }
}

// Example: an ordinal with HasDefault and Default 0 that holds 0 is skipped; without HasDefault it
// is always written. A component is written only when one is assigned, and every other stored kind
// not tested here is always written.
bool IsPropertyWritten(const TPersistent& Instance, const TPropInfo& Info) {
  if (!Info.IsStored(Instance)) return false;
  if (Info.IsOrdinal()) return !Info.HasDefault || Info.GetOrd(Instance) != Info.Default;
  if (Info.Kind == tkString) return !Info.GetStr(Instance).empty();
  if (Info.Kind == tkWString) return !Info.GetWStr(Instance).empty();
  if (Info.Kind == tkMethod) return !Info.GetMethodName(Instance).empty();
  if (Info.Kind == tkComponent) return Info.GetObj(Instance) != nullptr;
  return true;
}
