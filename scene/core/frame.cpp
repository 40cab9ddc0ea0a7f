/*
 * Implements TlxFrame's embedding of another scene host. Adopting moves the host's root object
 * into the frame, with vaClient alignment when it is visual, and giving back returns the root to
 * the host. Adoption is put off to the first Paint while loading, or when another frame already
 * shows the host; in that case a fresh instance of the host's owner form is created and kept by
 * the frame. Free notifications and SceneHostDestroying clear Host when the host goes away.
 */
#include "scene/core/frame.h"

#include "scene/core/scene_host.h"

const TClassInfo& TlxFrame::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxFrame, TlxVisualObject>(
      "TlxFrame", {Published<&TlxFrame::SceneObject, &TlxFrame::SetSceneObject>("SceneObject")});
  return info;
}

TlxFrame::TlxFrame(TComponent* Owner) : TlxVisualObject(Owner) {}

TlxFrame::~TlxFrame() {
  GiveBack();
  if (Host) Host->RemoveFreeNotification(this);
}

void TlxFrame::SetSceneObject(TlxCustomScene* Value) {
  if (Value == Host) return;
  GiveBack();
  if (Host) Host->RemoveFreeNotification(this);
  Host = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  if (Value->EmbeddingFrame() && Value->EmbeddingFrame() != this) {
    // Another frame shows that host; this one shows a new instance of its form, made when
    // the frame is first painted.
    AdoptionPending = true;
    Repaint();
  } else if (!IsLoading()) {
    Adopt(*Value);
  } else {
    AdoptionPending = true;
  }
}

void TlxFrame::Adopt(TlxCustomScene& Scene) {
  Scene.SetEmbeddingFrame(this);
  TlxObject* root = Scene.GetRoot();
  if (!root) return;
  root->SetParent(this);
  if (root->IsVisual()) static_cast<TlxVisualObject*>(root)->SetAlign(vaClient);
  Realign();
  Repaint();
}

void TlxFrame::GiveBack() {
  AdoptionPending = false;
  // Only the frame the host records as embedding gives anything back, and the first child is taken
  // to be the adopted root.
  if (Host && Host->EmbeddingFrame() == this) {
    if (ChildrenCount() > 0)
      Host->ReturnRoot(Children(0));
    else
      Host->SetEmbeddingFrame(nullptr);
  }
  // Host belongs to the owned form, so it is cleared before the form is freed; SetSceneObject then
  // assigns the new value.
  if (OwnedForm) {
    Host->RemoveFreeNotification(this);
    Host = nullptr;
    OwnedForm.reset();
  }
}

void TlxFrame::AdoptFromNewForm() {
  TComponent* owner = Host ? Host->Owner() : nullptr;
  // Needs an owner whose class can construct a fresh instance; the new form's component with
  // Host's name becomes the new host.
  if (!owner || !owner->ClassType().Create) return;
  std::unique_ptr<TComponent> form(dynamic_cast<TComponent*>(owner->ClassType().Create(nullptr)));
  if (!form) return;
  auto* instance = dynamic_cast<TlxCustomScene*>(form->FindComponent(Host->Name()));
  if (!instance) return;
  Host->RemoveFreeNotification(this);
  Host = instance;
  Host->FreeNotification(this);
  OwnedForm = std::move(form);
  Adopt(*instance);
}

void TlxFrame::Paint() {
  if (!AdoptionPending || !Host) return;
  AdoptionPending = false;
  if (Host->EmbeddingFrame() && Host->EmbeddingFrame() != this)
    AdoptFromNewForm();
  else
    Adopt(*Host);
}

void TlxFrame::SceneHostDestroying(TlxCustomScene* Scene) {
  if (Scene != Host) return;
  AdoptionPending = false;
  Host = nullptr;
}

void TlxFrame::HostedSceneChanged(const TlxRect&) {
  Repaint();
}

void TlxFrame::Notification(TComponent* Component, TOperation Operation) {
  TlxVisualObject::Notification(Component, Operation);
  if (Operation == opRemove && Component == Host) {
    AdoptionPending = false;
    Host = nullptr;
  }
}
