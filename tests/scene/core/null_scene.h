#pragma once
// A scene host that keeps nothing: for tests of objects that need a scene reference but no
// window. Tests derive from it to record what they look at.

#include "scene/core/scene_interface.h"

class TNullScene : public IlxScene {
 public:
  TComponent* GetComponent() override { return nullptr; }
  TlxResources* GetStyle() override { return nullptr; }
  void AddObject(TlxObject*) override {}
  void RemoveObject(TlxObject*) override {}
  void ObjectDestroying(TlxObject*) override {}
  void UpdateStyle() override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void CancelUpdate() override {}
  bool GetDisableUpdate() override { return false; }
  void SetDisableUpdate(bool) override {}
  void AddUpdateRect(const TlxRect&) override {}
  int GetUpdateRectsCount() override { return 0; }
  TlxRect GetUpdateRect(int) override { return {}; }
  TlxCanvas* GetCanvas() override { return nullptr; }
  TlxObject* GetRoot() override { return nullptr; }
  bool GetTransparency() override { return false; }
  void SetCaptured(TlxVisualObject*) override {}
  TlxVisualObject* GetCaptured() override { return nullptr; }
  void SetFocused(TlxVisualObject*) override {}
  TlxVisualObject* GetFocused() override { return nullptr; }
  TlxPoint GetMousePos() override { return {}; }
  TlxPoint ClientToScreen(const TlxPoint& P) override { return P; }
  void BeginWindowMove() override {}
  void BeginWindowResize() override {}
  void BeginAutoDrag(TlxVisualObject*) override {}
};
