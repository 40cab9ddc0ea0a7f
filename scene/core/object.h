#pragma once
// TlxObject: the base of every scene object. Objects form a tree (Parent, ordered children)
// that is separate from component ownership; a parent frees its children.
//
// Scene objects belong to the user-interface thread: they are made, used and freed there
// only (see platform/ui_thread.h; debug builds check it when one is made or freed). Every
// live object is on one process-wide list, which the style lookup reads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/component.h"
#include "runtime/variant.h"
#include "scene/core/scene_interface.h"

class TStream;

// A persistent that keeps a plain pointer to a scene object and must forget it when the
// object is destroyed (brush resources, visual brushes).
class IlxFreeNotification {
 public:
  virtual void ObjectFreed(TlxObject* Object) = 0;

 protected:
  ~IlxFreeNotification() = default;
};

class TlxObject : public TComponent {
 public:
  explicit TlxObject(TComponent* Owner);
  ~TlxObject() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Tree.
  TlxObject* Parent() const { return ParentObject; }
  virtual void SetParent(TlxObject* Value);
  int ChildrenCount() const { return static_cast<int>(ChildList.size()); }
  // The child at Index, or nullptr outside 0..ChildrenCount-1.
  TlxObject* Children(int Index) const;
  virtual void AddObject(TlxObject* Object);
  virtual void RemoveObject(TlxObject* Object);
  virtual void DeleteChildren();
  virtual void BringToFront();
  virtual void SendToBack();
  // Called on an added object after its parent was set.
  virtual void ParentChanged() {}
  // Weak references between scene objects: after WatchObject(Object) this object hears
  // ObjectDestroying(Object) when Object is destroyed. Every call counts and UnwatchObject
  // ends one; the destruction of either object ends them all. Only watchers are told, so
  // freeing a scene costs the same for each object however large the scene is.
  void WatchObject(TlxObject* Object);
  void UnwatchObject(TlxObject* Object);
  virtual void ObjectDestroying(TlxObject* Object) { (void)Object; }

  // Names.
  const std::string& ResourceName() const { return ResourceNameValue; }
  void SetResourceName(const std::string& Value) { ResourceNameValue = Value; }
  const std::string& BindingName() const { return BindingNameValue; }
  void SetBindingName(const std::string& Value) { BindingNameValue = Value; }
  // Depth-first pre-order search of the descendants (not the object itself), case-insensitive.
  TlxObject* FindResource(std::string_view Name) const;
  TlxObject* FindBinding(std::string_view Name) const;

  // Bindings: values reached by a descendant's BindingName.
  virtual TVariant GetBinding(std::string_view Name);
  virtual void SetBinding(std::string_view Name, const TVariant& Value);
  virtual TVariant GetBoundValue() { return TVariant(Name()); }
  virtual void SetBoundValue(const TVariant& Value) { (void)Value; }
  virtual std::string GetItemClassName() const { return {}; }

  // Streaming state.
  bool Stored() const { return StoredValue; }
  // Sets Stored on the object and all its descendants.
  void SetStored(bool Value);
  bool IsVisual() const { return IsVisualObject; }
  bool EffectsDisabled() const { return EffectsDisabledValue; }
  void SetEffectsDisabled(bool Value) { EffectsDisabledValue = Value; }

  // Re-applies styles in the subtree.
  virtual void UpdateStyle();

  // Animations and triggers. An animation child is started or stopped by its Name; trigger
  // animations and effects react when Instance announces a change of the published boolean
  // property TriggerName. Style parts among the children pass the announcements on.
  virtual void StartAnimationByName(std::string_view AnimationName);
  virtual void StopAnimationByName(std::string_view AnimationName);
  virtual void StartTriggerAnimations(TlxObject* Instance, std::string_view TriggerName);
  // As StartTriggerAnimations, waiting (handling events) until each started one has finished.
  virtual void StartTriggerAnimationsWait(TlxObject* Instance, std::string_view TriggerName);
  virtual void StopTriggerAnimations(TlxObject* Instance);
  virtual void ApplyTriggerEffects(TlxObject* Instance, std::string_view TriggerName);
  // Whether a child effect is enabled or has a trigger (cached until the children change).
  bool HasEffects();
  void InvalidateHasEffects() { EffectsChanged = true; }
  // Parts of an applied style (locked visual objects the pointer cannot hit) receive the
  // trigger announcements of the object they style.
  virtual bool IsStylePart() const { return false; }
  // Content objects are laid out by their parent and stream their children as its children.
  virtual bool IsContent() const { return false; }

  // The scene host the subtree paints into.
  IlxScene* Scene() const { return SceneValue; }
  void SetScene(IlxScene* Value);
  // Every object of the subtree without a scene takes its parent's.
  void InheritScene();

  // Weak references to this object that must be cleared when it is destroyed.
  void AddFreeNotify(IlxFreeNotification* Target);
  void RemoveFreeNotify(IlxFreeNotification* Target);

  // Free for the application and tools; the library never reads them.
  TObject* UserObject = nullptr;
  float UserFloat = 0;
  std::string UserText;

  // Copying and streaming: loaded and cloned objects never carry names.
  TlxObject* CloneObject(TComponent* Owner);
  void SaveToBinStream(TStream& Stream);
  void SaveToTextStream(TStream& Stream);
  // Reads a binary stream into this object; unknown properties and classes are skipped.
  void LoadFromBinStream(TStream& Stream);

  // Component streaming hooks.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* Value) override;

 protected:
  // Set by TlxVisualObject's constructor.
  void MarkVisual() { IsVisualObject = true; }
  // Points Field at Value, watching Value in place of the object Field pointed at.
  template <class T>
  void SetWatched(T*& Field, T* Value) {
    if (Field == Value) return;
    if (Field) UnwatchObject(Field);
    Field = Value;
    if (Value) WatchObject(Value);
  }
  // Points the parent link elsewhere without touching any child list: an object painted
  // into another canvas is placed under a stand-in parent for that time.
  void ReplaceParentLink(TlxObject* Value) { ParentObject = Value; }
  // Set whenever the child list changes: HasActiveEffect is recomputed on next use.
  bool EffectsChanged = true;
  bool HasActiveEffect = false;

 private:
  void DetachFromScene();

  bool StoredValue = true;
  bool IsVisualObject = false;
  bool EffectsDisabledValue = false;
  std::string ResourceNameValue;
  std::string BindingNameValue;
  std::vector<IlxFreeNotification*> FreeNotifyList;
  // Who watches this object, and whom this object watches (one entry per WatchObject).
  std::vector<TlxObject*> Watchers;
  std::vector<TlxObject*> WatchedObjects;
  // The live list, linked through the objects so that leaving it costs nothing.
  TlxObject* OlderLive = nullptr;
  TlxObject* NewerLive = nullptr;
  friend class TLiveObjects;
  std::vector<TlxObject*> ChildList;
  TlxObject* ParentObject = nullptr;
  IlxScene* SceneValue = nullptr;
};

// The newest live scene object that Match accepts, or nullptr.
TlxObject* FindNewestLiveObject(const std::function<bool(const TlxObject&)>& Match);
size_t LiveObjectCount();

// Creates the object a stream describes; nullptr on any failure (never raises).
TlxObject* CreateObjectFromBinStream(TComponent* Owner, TStream& Stream);
TlxObject* CreateObjectFromTextStream(TComponent* Owner, TStream& Stream);

// Registers classes for stream readers and lists them under Category for the designers.
void RegisterSceneClasses(std::string_view Category,
                          std::initializer_list<const TClassInfo*> Classes);
// The (category, class) pairs registered so far.
const std::vector<std::pair<std::string, const TClassInfo*>>& SceneClassCategories();
