/*
 * Implements look-ups on class and enumeration descriptions: each TClassInfo copies its parent's
 * flattened property list when built and overlays its own properties, so FindProperty searches one
 * list while FindMethod and InheritsFrom walk the Parent chain. Names compare ASCII
 * case-insensitively and the first match wins.
 */
#include "runtime/type_info.h"

#include <algorithm>

#include "runtime/collection.h"
#include "runtime/component.h"
#include "runtime/persistent.h"

int TEnumInfo::IndexOf(std::string_view Name) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (lx::SameText(Names[i], Name)) return static_cast<int>(i);
  return -1;
}

std::string_view TEnumInfo::NameOf(int64_t Value) const {
  // Negative or out-of-range ordinals give an empty name instead of throwing.
  if (Value < 0 || Value >= static_cast<int64_t>(Names.size())) return {};
  return Names[Value];
}

TClassInfo::TClassInfo(std::string_view Name, const TClassInfo* Parent,
                       TPersistent* (*Create)(TPersistent*), std::vector<TPropInfo> Properties,
                       std::vector<TMethodInfo> Methods)
    : Name(Name),
      Parent(Parent),
      Create(Create),
      OwnProperties(std::move(Properties)),
      OwnMethods(std::move(Methods)) {
  // The parent's list is copied, so the parent's description must be built before this one; the
  // entries point into each class's OwnProperties.
  if (Parent) AllProperties = Parent->AllProperties;
  for (const TPropInfo& p : OwnProperties) {
    // Publishing an inherited property again (a control with another default for it) takes
    // the ancestor's place in the stream order instead of adding a second entry.
    auto inherited =
        std::find_if(AllProperties.begin(), AllProperties.end(),
                     [&](const TPropInfo* q) { return lx::SameText(q->Name, p.Name); });
    if (inherited != AllProperties.end())
      *inherited = &p;
    else
      AllProperties.push_back(&p);
  }
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c == &Other) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
  for (const TPropInfo* p : AllProperties)
    if (lx::SameText(p->Name, PropName)) return p;
  return nullptr;
}

// Methods are not flattened: a method in a nearer class hides an ancestor's method of the same
// name.
const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodInfo& m : c->OwnMethods)
      if (lx::SameText(m.Name, MethodName)) return &m;
  return nullptr;
}

void lx::detail::AssignPersistent(TPersistent& Dest, const TPersistent& Source) {
  Dest.Assign(Source);
}

// Yields nullptr when Owner is null or of another kind, and the constructed class then receives
// that nullptr as its owner.
TComponent* lx::detail::AsComponent(TPersistent* Owner) {
  return dynamic_cast<TComponent*>(Owner);
}

TCollection* lx::detail::AsCollection(TPersistent* Owner) {
  return dynamic_cast<TCollection*>(Owner);
}
