#pragma once
// The class registry: stream readers create objects by class name through it.

#include <initializer_list>
#include <string_view>

struct TClassInfo;

// Registers a class under its name; registering the same class again does nothing.
void RegisterClass(const TClassInfo& Class);
void RegisterClasses(std::initializer_list<const TClassInfo*> Classes);
// The registered class of that name (ASCII case-insensitive), or nullptr.
const TClassInfo* FindClass(std::string_view Name);
// As FindClass, but raises EClassNotFound ("Class X not found").
const TClassInfo& GetClass(std::string_view Name);
