/*
 * Scene objects form a tree. Each TlxObject keeps its children, its parent and its scene, and
 * SetParent, AddObject and RemoveObject keep those lists and pointers in step. From construction
 * to destruction every object also sits in a process-wide live list, checked against the UI
 * thread. An object can be watched in two ways: IlxFreeNotification targets are told once when it
 * is destroyed, and watcher objects are told through ObjectDestroying. Trigger animations and
 * effects are driven by walking the children and descending into style parts. Saving writes a
 * binary form, from which text is converted; loading reads without names, and cloning saves into
 * memory and loads into a fresh instance of the same class.
 */
#include "scene/core/object.h"

#include <algorithm>
#include <memory>

#include "platform/backend.h"
#include "platform/ui_thread.h"
#include "runtime/class_registry.h"
#include "runtime/exceptions.h"
#include "runtime/object_reader.h"
#include "runtime/object_writer.h"
#include "runtime/stream.h"
#include "runtime/stream_text.h"
#include "scene/core/animation_interface.h"
#include "scene/core/effect.h"

namespace {

template <class T>
void EraseValue(std::vector<T*>& List, T* Value) {
  // Removes every occurrence.
  List.erase(std::remove(List.begin(), List.end(), Value), List.end());
}

template <class T>
void EraseOne(std::vector<T*>& List, T* Value) {
  // Removes only the first occurrence, so duplicate watch entries are undone one by one.
  const auto it = std::find(List.begin(), List.end(), Value);
  if (it != List.end()) List.erase(it);
}

// Depth-first and pre-order: each child is tested before its own subtree and before later
// siblings. The root itself is never tested, and NameOf picks which name is compared.
template <auto NameOf>
TlxObject* FindDescendant(const TlxObject& Root, std::string_view Name) {
  for (int i = 0; i < Root.ChildrenCount(); ++i) {
    TlxObject* child = Root.Children(i);
    if (lx::SameText((child->*NameOf)(), Name)) return child;
    if (TlxObject* found = FindDescendant<NameOf>(*child, Name)) return found;
  }
  return nullptr;
}

// Tells whether an object was freed while the code that holds it waited.
class TObjectWatch final : public IlxFreeNotification {
 public:
  explicit TObjectWatch(TlxObject* Object) : Watched(Object) { Object->AddFreeNotify(this); }
  // After ObjectFreed, Watched is null, so nothing is deregistered from an object that is already
  // gone.
  ~TObjectWatch() {
    if (Watched) Watched->RemoveFreeNotify(this);
  }
  TObjectWatch(const TObjectWatch&) = delete;
  TObjectWatch& operator=(const TObjectWatch&) = delete;
  bool Freed() const { return !Watched; }
  TlxObject* Object() const { return Watched; }
  void ObjectFreed(TlxObject*) override { Watched = nullptr; }

 private:
  TlxObject* Watched;
};

}  // namespace

// Every live scene object, a list linked through the objects, oldest first.
class TLiveObjects {
 public:
  // Prepends the object as the newest, in constant time.
  static void Join(TlxObject& Object) {
    Object.OlderLive = Newest;
    if (Newest) Newest->NewerLive = &Object;
    Newest = &Object;
    ++Count;
  }
  // Unlinks the object and moves Newest back when the newest one leaves.
  static void Leave(TlxObject& Object) {
    if (Object.OlderLive) Object.OlderLive->NewerLive = Object.NewerLive;
    if (Object.NewerLive)
      Object.NewerLive->OlderLive = Object.OlderLive;
    else
      Newest = Object.OlderLive;
    Object.OlderLive = Object.NewerLive = nullptr;
    --Count;
  }
  // Walks from newest to oldest, so the most recently constructed match wins.
  static TlxObject* FindNewest(const std::function<bool(const TlxObject&)>& Match) {
    for (TlxObject* o = Newest; o; o = o->OlderLive)
      if (Match(*o)) return o;
    return nullptr;
  }
  static inline TlxObject* Newest = nullptr;
  static inline size_t Count = 0;
};

TlxObject* FindNewestLiveObject(const std::function<bool(const TlxObject&)>& Match) {
  return TLiveObjects::FindNewest(Match);
}

size_t LiveObjectCount() {
  return TLiveObjects::Count;
}

const TClassInfo& TlxObject::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxObject, TComponent>(
      "TlxObject",
      {
          Published<&TlxObject::Parent, &TlxObject::SetParent>("Parent").NotStored(),
          Published<&TlxObject::BindingName, &TlxObject::SetBindingName>("BindingName"),
          Published<&TlxObject::ResourceName, &TlxObject::SetResourceName>("ResourceName"),
      });
  return info;
}

TlxObject::TlxObject(TComponent* Owner) : TComponent(Owner) {
  CheckUiThread("a scene object");
  TLiveObjects::Join(*this);
}

TlxObject::~TlxObject() {
  CheckUiThread("a scene object");
  Destroying();
  if (SceneValue) SceneValue->ObjectDestroying(this);
  // std::exchange empties the member before the loop, so a target that calls RemoveFreeNotify from
  // its callback changes the empty member, not the list being walked.
  for (IlxFreeNotification* target : std::exchange(FreeNotifyList, {}))
    target->ObjectFreed(this);
  TLiveObjects::Leave(*this);
  // One at a time: a watcher told now may free another watcher, which then leaves the list.
  while (!Watchers.empty()) {
    TlxObject* watcher = Watchers.back();
    Watchers.pop_back();
    // The back link is dropped before the call, so a watcher that calls UnwatchObject(this) finds
    // nothing to remove.
    EraseOne(watcher->WatchedObjects, this);
    watcher->ObjectDestroying(this);
  }
  // Removes this object from the Watchers of every object it watched, so none of them calls back
  // into it later.
  for (TlxObject* watched : std::exchange(WatchedObjects, {}))
    EraseOne(watched->Watchers, this);
  if (ParentObject)
    ParentObject->RemoveObject(this);
  else if (SceneValue)
    SceneValue->RemoveObject(this);
  SceneValue = nullptr;
  // Children are freed after this object has left its parent and scene.
  DeleteChildren();
  SceneValue = nullptr;
}

TlxObject* TlxObject::Children(int Index) const {
  // An out-of-range index gives nullptr instead of failing.
  if (Index < 0 || Index >= ChildrenCount()) return nullptr;
  return ChildList[Index];
}

// A null Value leaves the object with no parent and, through RemoveObject, no scene.
void TlxObject::SetParent(TlxObject* Value) {
  if (Value == ParentObject) return;
  if (ParentObject)
    ParentObject->RemoveObject(this);
  else if (SceneValue)
    SceneValue->RemoveObject(this);
  ParentObject = Value;
  if (Value) {
    Value->AddObject(this);
    ParentChanged();
  }
}

// Object is not removed from any previous parent, so callers detach it first. Its scene becomes
// this parent's scene even when that is null, and InheritScene then fills in descendants that lack
// one. EffectsChanged makes HasEffects recompute.
void TlxObject::AddObject(TlxObject* Object) {
  ChildList.push_back(Object);
  Object->ParentObject = this;
  Object->SceneValue = SceneValue;
  Object->InheritScene();
  Object->ParentChanged();
  EffectsChanged = true;
}

// Only Object's own scene is cleared, not its descendants'.
void TlxObject::RemoveObject(TlxObject* Object) {
  Object->ParentObject = nullptr;
  Object->SceneValue = nullptr;
  EraseValue(ChildList, Object);
  EffectsChanged = true;
}

void TlxObject::DeleteChildren() {
  // The first child goes first; reversed, each is taken from the end of the list, so a
  // parent of many children frees them in linear time.
  std::reverse(ChildList.begin(), ChildList.end());
  while (!ChildList.empty()) {
    TlxObject* child = ChildList.back();
    ChildList.pop_back();
    // With ParentObject cleared, the child's destructor does not call RemoveObject on this list
    // while it is being emptied.
    child->ParentObject = nullptr;
    delete child;
  }
  ChildList.shrink_to_fit();
}

// The end of the list is the front: with [a,b,c], a.BringToFront gives [b,c,a]. Without a parent
// this does nothing.
void TlxObject::BringToFront() {
  if (!ParentObject) return;
  auto& siblings = ParentObject->ChildList;
  EraseValue(siblings, this);
  siblings.push_back(this);
}

void TlxObject::SendToBack() {
  if (!ParentObject) return;
  auto& siblings = ParentObject->ChildList;
  EraseValue(siblings, this);
  siblings.insert(siblings.begin(), this);
}

TlxObject* TlxObject::FindResource(std::string_view Name) const {
  return FindDescendant<&TlxObject::ResourceName>(*this, Name);
}

TlxObject* TlxObject::FindBinding(std::string_view Name) const {
  return FindDescendant<&TlxObject::BindingName>(*this, Name);
}

// No match gives an empty TVariant, and SetBinding then does nothing.
TVariant TlxObject::GetBinding(std::string_view Name) {
  TlxObject* bound = FindBinding(Name);
  return bound ? bound->GetBoundValue() : TVariant();
}

void TlxObject::SetBinding(std::string_view Name, const TVariant& Value) {
  if (TlxObject* bound = FindBinding(Name)) bound->SetBoundValue(Value);
}

// Applies to the whole subtree; GetChildren skips unstored objects.
void TlxObject::SetStored(bool Value) {
  StoredValue = Value;
  for (TlxObject* child : ChildList)
    child->SetStored(Value);
}

void TlxObject::UpdateStyle() {
  if (IsLoading() || IsDestroying()) return;
  for (TlxObject* child : ChildList)
    child->UpdateStyle();
}

void TlxObject::StartAnimationByName(std::string_view AnimationName) {
  // Iterates a copy, so starts and stops that change ChildList do not disturb the loop. Only
  // direct children are searched, matched by Name.
  for (TlxObject* child : std::vector(ChildList))
    if (auto* animation = dynamic_cast<IlxAnimation*>(child))
      if (lx::SameText(child->Name(), AnimationName)) animation->Start();
}

void TlxObject::StopAnimationByName(std::string_view AnimationName) {
  for (TlxObject* child : std::vector(ChildList))
    if (auto* animation = dynamic_cast<IlxAnimation*>(child))
      if (lx::SameText(child->Name(), AnimationName)) animation->Stop();
}

void TlxObject::StopTriggerAnimations(TlxObject* Instance) {
  for (TlxObject* child : std::vector(ChildList)) {
    if (auto* animation = dynamic_cast<IlxAnimation*>(child)) {
      if (animation->HasTrigger()) animation->Stop();
    } else if (child->IsStylePart()) {
      child->StopTriggerAnimations(Instance);
    }
  }
}

// Trigger animations are stopped first, then every animation child gets the trigger and style
// parts are searched recursively.
void TlxObject::StartTriggerAnimations(TlxObject* Instance, std::string_view TriggerName) {
  StopTriggerAnimations(Instance);
  for (TlxObject* child : std::vector(ChildList)) {
    if (auto* animation = dynamic_cast<IlxAnimation*>(child))
      animation->ApplyTrigger(Instance, TriggerName);
    else if (child->IsStylePart())
      child->StartTriggerAnimations(Instance, TriggerName);
  }
}

void TlxObject::StartTriggerAnimationsWait(TlxObject* Instance, std::string_view TriggerName) {
  StopTriggerAnimations(Instance);
  // Events are handled while waiting: any object here may be freed meanwhile.
  TObjectWatch self(this);
  // All watches are taken up front, so children added while waiting are not visited.
  std::vector<std::unique_ptr<TObjectWatch>> children;
  for (TlxObject* child : ChildList)
    children.push_back(std::make_unique<TObjectWatch>(child));
  for (const auto& watch : children) {
    // Once this object is freed, returning at once avoids touching its members.
    if (self.Freed()) return;
    if (watch->Freed()) continue;
    TlxObject* child = watch->Object();
    if (auto* animation = dynamic_cast<IlxAnimation*>(child)) {
      animation->ApplyTrigger(Instance, TriggerName);
      // Runs events until this animation ends, so animations run one after another. The Freed test
      // comes first, so animation is never read after its object is gone.
      Platform().RunUntil([&] { return watch->Freed() || !animation->IsRunning(); });
    } else if (child->IsStylePart()) {
      child->StartTriggerAnimationsWait(Instance, TriggerName);
    }
  }
}

void TlxObject::ApplyTriggerEffects(TlxObject* Instance, std::string_view TriggerName) {
  for (TlxObject* child : std::vector(ChildList)) {
    if (auto* effect = dynamic_cast<TlxEffect*>(child))
      effect->ApplyTrigger(Instance, TriggerName);
    else if (child->IsStylePart())
      child->ApplyTriggerEffects(Instance, TriggerName);
  }
}

bool TlxObject::HasEffects() {
  // The answer is cached and recomputed only when EffectsChanged is set, which AddObject and
  // RemoveObject do. An effect counts if it is enabled or has a trigger.
  if (EffectsChanged) {
    HasActiveEffect = std::any_of(ChildList.begin(), ChildList.end(), [](TlxObject* child) {
      auto* effect = dynamic_cast<TlxEffect*>(child);
      return effect && (effect->Enabled() || !effect->Trigger().empty());
    });
    EffectsChanged = false;
  }
  return HasActiveEffect;
}

// Overwrites the scene in the whole subtree, whereas InheritScene only fills in descendants whose
// scene is null.
void TlxObject::SetScene(IlxScene* Value) {
  SceneValue = Value;
  for (TlxObject* child : ChildList)
    child->SetScene(Value);
}

void TlxObject::InheritScene() {
  for (TlxObject* child : ChildList) {
    if (!child->SceneValue) child->SceneValue = SceneValue;
    child->InheritScene();
  }
}

void TlxObject::WatchObject(TlxObject* Object) {
  // Null and self are ignored and duplicates are not checked, so watching twice needs two
  // UnwatchObject calls.
  if (!Object || Object == this) return;
  Object->Watchers.push_back(this);
  WatchedObjects.push_back(Object);
}

void TlxObject::UnwatchObject(TlxObject* Object) {
  const auto it = std::find(WatchedObjects.begin(), WatchedObjects.end(), Object);
  if (it == WatchedObjects.end()) return;
  WatchedObjects.erase(it);
  EraseOne(Object->Watchers, this);
}

void TlxObject::AddFreeNotify(IlxFreeNotification* Target) {
  // Each target is kept once, so one removal clears it.
  if (std::find(FreeNotifyList.begin(), FreeNotifyList.end(), Target) == FreeNotifyList.end())
    FreeNotifyList.push_back(Target);
}

void TlxObject::RemoveFreeNotify(IlxFreeNotification* Target) {
  EraseValue(FreeNotifyList, Target);
}

void TlxObject::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  // A content object reports none of its children here; its parent reports them instead. Example:
  // A holds content C with child X, and A reports X, then C, if they are stored.
  if (IsContent()) return;
  for (TlxObject* child : ChildList) {
    if (child->IsContent())
      for (TlxObject* inner : child->ChildList)
        if (inner->StoredValue) Proc(inner);
    if (child->StoredValue) Proc(child);
  }
}

TComponent* TlxObject::GetParentComponent() const {
  TlxObject* parent = ParentObject;
  // Matches GetChildren: X's parent component is A, skipping content C. A root object reports its
  // scene's component.
  if (parent && parent->IsContent()) parent = parent->ParentObject;
  if (parent) return parent;
  return SceneValue ? SceneValue->GetComponent() : nullptr;
}

void TlxObject::SetParentComponent(TComponent* Value) {
  if (ParentObject) ParentObject->RemoveObject(this);
  // A Value that is neither an object nor a scene leaves this object detached from its parent.
  if (auto* object = dynamic_cast<TlxObject*>(Value))
    object->AddObject(this);
  else if (auto* scene = dynamic_cast<IlxScene*>(Value))
    scene->AddObject(this);
}

namespace {
// A function-local static, created on first use, so registrations from other static initialisers
// find it ready.
std::vector<std::pair<std::string, const TClassInfo*>>& CategoryList() {
  static std::vector<std::pair<std::string, const TClassInfo*>> list;
  return list;
}
}  // namespace

void RegisterSceneClasses(std::string_view Category,
                          std::initializer_list<const TClassInfo*> Classes) {
  // Each class is paired with Category in call order, and duplicates are kept.
  for (const TClassInfo* c : Classes) {
    CategoryList().emplace_back(std::string(Category), c);
    RegisterClass(*c);
  }
}

const std::vector<std::pair<std::string, const TClassInfo*>>& SceneClassCategories() {
  return CategoryList();
}

namespace {

// Scene loaders read without names and skip whatever they cannot assign.
void LoadSceneObject(TlxObject& Object, TStream& Stream) {
  TObjectReader reader(Stream);
  reader.OnSetName = [](std::string& Name) { Name.clear(); };
  reader.OnError = [](const std::string&) { return true; };
  reader.ReadRootComponent(Object);
}

}  // namespace

void TlxObject::SaveToBinStream(TStream& Stream) {
  const std::string name = Name();
  // The root is written without a name, and the name is restored on both the normal and the
  // exception path.
  SetName({});
  try {
    TObjectWriter(Stream).WriteRootComponent(*this);
  } catch (...) {
    SetName(name);
    throw;
  }
  SetName(name);
}

void TlxObject::SaveToTextStream(TStream& Stream) {
  TMemoryStream binary;
  SaveToBinStream(binary);
  // Rewinds to the start, because writing left the position at the end.
  binary.SetPosition(0);
  ObjectBinaryToText(binary, Stream);
}

void TlxObject::LoadFromBinStream(TStream& Stream) {
  LoadSceneObject(*this, Stream);
}

TlxObject* TlxObject::CloneObject(TComponent* Owner) {
  TMemoryStream data;
  SaveToBinStream(data);
  data.SetPosition(0);
  // The clone has no name. It is nullptr when the class's Create does not yield a TlxObject.
  auto* clone = dynamic_cast<TlxObject*>(ClassType().Create(Owner));
  if (clone) LoadSceneObject(*clone, data);
  return clone;
}

TlxObject* CreateObjectFromBinStream(TComponent* Owner, TStream& Stream) {
  TlxObject* object = nullptr;
  try {
    const int64_t start = Stream.Position();
    TBinaryObjectReader header(Stream);
    header.ReadSignature();
    // The signature and header are read only to learn the class name.
    const TClassInfo* info = FindClass(header.ReadObjectHeader().ClassName);
    // An unknown class, one not derived from TlxObject or one without a factory gives nullptr,
    // with the stream left past the header.
    if (!info || !info->InheritsFrom(TlxObject::StaticClass()) || !info->Create) return nullptr;
    object = dynamic_cast<TlxObject*>(info->Create(Owner));
    if (!object) return nullptr;
    // Rewinds so the loader reads the signature itself.
    Stream.SetPosition(start);
    LoadSceneObject(*object, Stream);
    return object;
  } catch (const Exception&) {
    delete object;
    return nullptr;
  }
}

TlxObject* CreateObjectFromTextStream(TComponent* Owner, TStream& Stream) {
  TMemoryStream binary;
  try {
    ObjectTextToBinary(Stream, binary);
  } catch (const Exception&) {
    // A text stream that cannot be converted gives nullptr rather than an exception.
    return nullptr;
  }
  binary.SetPosition(0);
  return CreateObjectFromBinStream(Owner, binary);
}
