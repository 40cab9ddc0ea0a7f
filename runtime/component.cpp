/*
 * Components form an ownership tree. An owner lists what it owns, deletes it in its own
 * destructor, and passes inserts and removals to each other owned component and itself through
 * Notification. Free notification links two components both ways, so whichever is destroyed first
 * unlinks itself and sends the other opRemove. Non-empty names must be identifiers and unique
 * under one owner, ignoring ASCII case.
 */
#include "runtime/component.h"

#include <algorithm>

#include "runtime/exceptions.h"
#include "runtime/printable.h"

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info = DescribeClass<TComponent, TPersistent>(
      "TComponent", {
                        Published<&TComponent::Name, &TComponent::SetName>("Name").NotStored(),
                        Published<&TComponent::Tag, &TComponent::SetTag>("Tag").DefaultValue(0),
                    });
  return info;
}

TComponent::TComponent(TComponent* Owner) {
  if (Owner) Owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // A notified component may remove itself from the list while we walk it.
  while (!FreeNotifies.empty()) {
    // The link is removed on the other side before notifying, so the RemoveFreeNotification in its
    // Notification finds nothing left to remove.
    TComponent* other = FreeNotifies.back();
    FreeNotifies.pop_back();
    auto& theirs = other->FreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (OwnerComponent) OwnerComponent->RemoveComponent(this);
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == ComponentName) return;
  // An empty name is always accepted and skips the uniqueness check.
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("Component name \"" + lx::Printable(NewName) +
                          "\" is not a valid identifier");
  if (!NewName.empty() && OwnerComponent) {
    TComponent* other = OwnerComponent->FindComponent(NewName);
    // Renaming to another case of its own name finds itself and is allowed.
    if (other && other != this)
      throw EComponentError("A component named " + lx::Printable(NewName) + " already exists");
  }
  ComponentName = NewName;
}

TComponent* TComponent::FindComponent(std::string_view Wanted) const {
  // Unnamed components are never found, so any number of them may share one owner.
  if (Wanted.empty()) return nullptr;
  for (TComponent* c : OwnedComponents)
    if (lx::SameText(c->ComponentName, Wanted)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* Component) {
  // Inserting first moves the component out of any previous owner, which that owner reports as
  // opRemove.
  if (Component->OwnerComponent) Component->OwnerComponent->RemoveComponent(Component);
  OwnedComponents.push_back(Component);
  Component->OwnerComponent = this;
  NotifyOwners(Component, opInsert);
}

void TComponent::RemoveComponent(TComponent* Component) {
  // Notification goes out while the component is still listed, so handlers still see it as owned.
  NotifyOwners(Component, opRemove);
  auto it = std::find(OwnedComponents.begin(), OwnedComponents.end(), Component);
  if (it != OwnedComponents.end()) OwnedComponents.erase(it);
  Component->OwnerComponent = nullptr;
}

void TComponent::DestroyComponents() {
  while (!OwnedComponents.empty()) {
    TComponent* c = OwnedComponents.back();
    // Removing before delete clears OwnerComponent, so the destructor does not remove it a second
    // time.
    RemoveComponent(c);
    delete c;
  }
}

void TComponent::FreeNotification(TComponent* Component) {
  if (!Component || Component == this) return;
  auto add = [](std::vector<TComponent*>& list, TComponent* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  };
  add(FreeNotifies, Component);
  // Both sides record the link, without duplicates; a null or self link is ignored.
  add(Component->FreeNotifies, this);
}

void TComponent::RemoveFreeNotification(TComponent* Component) {
  if (!Component) return;
  RemoveNotification(Component);
  Component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* Component) {
  FreeNotifies.erase(std::remove(FreeNotifies.begin(), FreeNotifies.end(), Component),
                     FreeNotifies.end());
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    State.Include(csDesigning);
  else
    State.Exclude(csDesigning);
  for (TComponent* c : OwnedComponents)
    c->SetDesigning(Value);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  (void)Proc;
  (void)Root;
}

void TComponent::Notification(TComponent* Component, TOperation Operation) {
  if (Operation == opRemove && Component) RemoveFreeNotification(Component);
}

void TComponent::NotifyOwners(TComponent* Component, TOperation Operation) {
  for (TComponent* c : OwnedComponents)
    if (c != Component) c->Notification(Component, Operation);
  Notification(Component, Operation);
}

bool IsValidIdent(std::string_view Text) {
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  // A–Z, a–z or underscore must come first, and digits may follow: "_a1" is valid, "1a" and "" are
  // not.
  if (Text.empty() || !alpha(Text[0])) return false;
  return std::all_of(Text.begin() + 1, Text.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}
