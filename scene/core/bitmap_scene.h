#pragma once
// TlxBitmapScene: a scene without a window that paints its objects into a bitmap. For
// rendering scene trees headless (thumbnails, checks of loaded trees); it takes no input.

#include <memory>
#include <vector>

#include "scene/core/scene_interface.h"

class TlxBitmap;
class TlxVisualObject;

class TlxBitmapScene : public IlxScene {
 public:
  TlxBitmapScene(int Width, int Height);
  ~TlxBitmapScene() override;

  // Paints every top-level object into the bitmap, which is cleared first.
  void Render();
  TlxBitmap& Bitmap() { return *Picture; }

  // IlxScene.
  TComponent* GetComponent() override { return nullptr; }
  TlxResources* GetStyle() override { return nullptr; }
  // The scene takes Object as a top-level object; it frees it when it goes.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void ObjectDestroying(TlxObject*) override {}
  void UpdateStyle() override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void CancelUpdate() override {}
  bool GetDisableUpdate() override { return false; }
  void SetDisableUpdate(bool) override {}
  void AddUpdateRect(const TlxRect&) override {}
  int GetUpdateRectsCount() override { return 1; }
  TlxRect GetUpdateRect(int) override;
  TlxCanvas* GetCanvas() override;
  TlxObject* GetRoot() override { return Objects.empty() ? nullptr : Objects.front(); }
  bool GetTransparency() override { return true; }
  void SetCaptured(TlxVisualObject*) override {}
  TlxVisualObject* GetCaptured() override { return nullptr; }
  void SetFocused(TlxVisualObject*) override {}
  TlxVisualObject* GetFocused() override { return nullptr; }
  TlxPoint GetMousePos() override { return {}; }
  TlxPoint ClientToScreen(const TlxPoint& P) override { return P; }
  void BeginWindowMove() override {}
  void BeginWindowResize() override {}
  void BeginAutoDrag(TlxVisualObject*) override {}

 private:
  std::unique_ptr<TlxBitmap> Picture;
  std::vector<TlxObject*> Objects;
};
