/*
 * Keeps the registered class descriptions in one process-wide list in registration order, skipping
 * a class already present by address. Names are looked up by a linear, ASCII case-insensitive
 * scan.
 */
#include "runtime/class_registry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/printable.h"
#include "runtime/type_info.h"

namespace {

std::vector<const TClassInfo*>& Registered() {
  static std::vector<const TClassInfo*> classes;
  return classes;
}

}  // namespace

void RegisterClass(const TClassInfo& Class) {
  auto& classes = Registered();
  if (std::find(classes.begin(), classes.end(), &Class) == classes.end()) classes.push_back(&Class);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Classes) {
  for (const TClassInfo* c : Classes)
    RegisterClass(*c);
}

const TClassInfo* FindClass(std::string_view Name) {
  // When two registered classes share a name ignoring case, the one registered first is always
  // returned.
  for (const TClassInfo* c : Registered())
    if (lx::SameText(c->Name, Name)) return c;
  return nullptr;
}

const TClassInfo& GetClass(std::string_view Name) {
  if (const TClassInfo* c = FindClass(Name)) return *c;
  throw EClassNotFound("Class " + lx::Printable(Name) + " not found");
}
