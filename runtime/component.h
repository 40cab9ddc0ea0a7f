#pragma once
// TComponent: a persistent with an owner, owned components, a Name, a Tag, free
// notification and the loading/destroying states.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/persistent.h"

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csInline };
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* Owner);
  // Notifies the components that asked for free notification, frees the owned components
  // and leaves the owner.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TComponent* Owner() const { return OwnerComponent; }
  TPersistent* GetOwner() const override { return OwnerComponent; }

  const std::string& Name() const { return ComponentName; }
  // Raises EComponentError for a name that is not an identifier or is taken in the owner.
  virtual void SetName(const std::string& NewName);
  int64_t Tag() const { return ComponentTag; }
  void SetTag(int64_t Value) { ComponentTag = Value; }

  int ComponentCount() const { return static_cast<int>(OwnedComponents.size()); }
  TComponent* Components(int Index) const { return OwnedComponents.at(Index); }
  // The owned component of that name (ASCII case-insensitive), or nullptr.
  TComponent* FindComponent(std::string_view ComponentName) const;
  void InsertComponent(TComponent* Component);
  void RemoveComponent(TComponent* Component);
  void DestroyComponents();

  // Asks for Notification(this, opRemove) on Component when this component is destroyed,
  // and the other way round; used to clear weak references.
  void FreeNotification(TComponent* Component);
  void RemoveFreeNotification(TComponent* Component);

  const TComponentState& ComponentState() const { return State; }
  bool IsLoading() const { return State.Contains(csLoading); }
  bool IsDestroying() const { return State.Contains(csDestroying); }
  // Marks the start of loading from a stream; Loaded marks its end.
  void BeginLoading() { State.Include(csLoading); }
  virtual void Loaded() { State.Exclude(csLoading); }
  void SetDesigning(bool Value);

  // Streaming of trees: the components written as this one's children, the parent a read
  // child is attached to, and whether the component has one.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual bool HasParent() const { return false; }
  virtual void SetParentComponent(TComponent* Value) { (void)Value; }

 protected:
  // Tells the component that Component was inserted into or removed from its owner, or
  // (opRemove) that a component it asked free notification of is going away.
  virtual void Notification(TComponent* Component, TOperation Operation);
  void Destroying() { State.Include(csDestroying); }

 private:
  void RemoveNotification(TComponent* Component);
  void NotifyOwners(TComponent* Component, TOperation Operation);

  TComponent* OwnerComponent = nullptr;
  std::string ComponentName;
  int64_t ComponentTag = 0;
  std::vector<TComponent*> OwnedComponents;
  std::vector<TComponent*> FreeNotifies;
  TComponentState State;
};

// True for a valid Pascal-style identifier: a letter or "_", then letters, digits or "_".
bool IsValidIdent(std::string_view Text);
