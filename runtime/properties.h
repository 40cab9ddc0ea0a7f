#pragma once
// Generic access to published properties by name or by dotted path ("Fill.Color",
// "Position.X"): the path walks owned sub-objects; look-ups are ASCII case-insensitive.
// Every function raises EPropertyError for an unknown property or a value of the wrong kind.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/persistent.h"
#include "runtime/variant.h"

// A property of a particular instance: the object that publishes it and its description.
struct TPropertyRef {
  TPersistent* Instance = nullptr;
  const TPropInfo* Info = nullptr;
  explicit operator bool() const { return Info != nullptr; }
};

// Resolves a path; an empty reference when any step is unknown or not an object.
TPropertyRef FindPropertyPath(TPersistent& Root, std::string_view Path);
// As FindPropertyPath, raising EPropertyError ("Unknown property: X") when not found.
TPropertyRef GetPropertyPath(TPersistent& Root, std::string_view Path);

int64_t GetOrdProp(TPersistent& Instance, std::string_view Path);
void SetOrdProp(TPersistent& Instance, std::string_view Path, int64_t Value);
long double GetFloatProp(TPersistent& Instance, std::string_view Path);
void SetFloatProp(TPersistent& Instance, std::string_view Path, long double Value);
// Strings and wide strings (wide ones converted to UTF-8).
std::string GetStrProp(TPersistent& Instance, std::string_view Path);
void SetStrProp(TPersistent& Instance, std::string_view Path, const std::string& Value);
std::u16string GetWideStrProp(TPersistent& Instance, std::string_view Path);
void SetWideStrProp(TPersistent& Instance, std::string_view Path, const std::u16string& Value);
// Enumerations and booleans by value name ("lxBrushSolid", "True").
std::string GetEnumProp(TPersistent& Instance, std::string_view Path);
void SetEnumProp(TPersistent& Instance, std::string_view Path, std::string_view Name);
// Sets as "[a, b]" text; element names are checked.
std::string GetSetProp(TPersistent& Instance, std::string_view Path);
void SetSetProp(TPersistent& Instance, std::string_view Path, std::string_view Text);
TPersistent* GetObjectProp(TPersistent& Instance, std::string_view Path);
void SetObjectProp(TPersistent& Instance, std::string_view Path, TPersistent* Value);
// Binds the event at Path to Target's published method MethodName; false when Target has
// no such method or its signature does not fit. An empty name clears the event.
bool BindMethodProp(TPersistent& Instance, std::string_view Path, TObject* Target,
                    std::string_view MethodName);
std::string GetMethodProp(TPersistent& Instance, std::string_view Path);

// Whole-value access used by animations and bindings: numbers, booleans, strings,
// enumeration names and set text, converted as the property's kind needs.
TVariant GetPropValue(TPersistent& Instance, std::string_view Path);
void SetPropValue(TPersistent& Instance, std::string_view Path, const TVariant& Value);

// True when the property would be written to a stream: stored, and for ordinals not equal
// to the published default, for strings not empty.
bool IsPropertyWritten(const TPersistent& Instance, const TPropInfo& Info);
