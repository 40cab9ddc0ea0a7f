#pragma once
// TlxFrame: shows the scene of another host inside this scene. The frame adopts the other
// host's root object (the host then paints nothing of its own) and hands it back when it lets
// go of the host.

#include <memory>

#include "scene/core/visual_object.h"

class TlxCustomScene;

class TlxFrame : public TlxVisualObject {
 public:
  explicit TlxFrame(TComponent* Owner);
  ~TlxFrame() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxCustomScene* SceneObject() const { return Host; }
  void SetSceneObject(TlxCustomScene* Value);

  void Paint() override;

  // Called by the host.
  void SceneHostDestroying(TlxCustomScene* Scene);
  void HostedSceneChanged(const TlxRect& R);

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  void Adopt(TlxCustomScene& Scene);
  void GiveBack();
  // The host is shown by another frame: show a new instance of its form instead.
  void AdoptFromNewForm();

  TlxCustomScene* Host = nullptr;
  bool AdoptionPending = false;
  // A form created to show a host that another frame already shows; freed with the frame.
  std::unique_ptr<TComponent> OwnedForm;
};
