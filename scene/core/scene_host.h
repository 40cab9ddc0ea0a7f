#pragma once
// TlxCustomScene (published as TlxScene): the platform control that hosts a scene. It owns
// the scene's top-level objects (normally one root that fills the control) and an
// off-screen canvas, collects the dirty rectangles, paints them, and turns the platform's
// pointer, wheel, keyboard and drag-and-drop events into calls on the objects, keeping the
// hovered, captured and focused objects and the current drag target (one for all hosts).
// Hosts, like their objects, belong to the user-interface thread (platform/ui_thread.h).

#include <functional>
#include <memory>
#include <vector>

#include "platform/control.h"
#include "scene/core/canvas.h"
#include "scene/core/scene_interface.h"
#include "scene/core/visual_object.h"

class TlxBrush;
class TlxFrame;
class TlxResources;

// Objects that resize their window when pressed (size grips) implement this.
class IlxSizeGrip {
 protected:
  ~IlxSizeGrip() = default;
};

class TlxCustomScene : public TCustomControl, public IlxScene {
 public:
  explicit TlxCustomScene(TComponent* Owner);
  ~TlxCustomScene() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Keep the first top-level object sized to the client area.
  bool AlignRoot() const { return AlignRootValue; }
  void SetAlignRoot(bool Value);
  // A press on empty background moves the window.
  bool AllowDrag() const { return AllowDragValue; }
  void SetAllowDrag(bool Value) { AllowDragValue = Value; }
  float DesignSnapGridSize() const { return GridSize; }
  void SetDesignSnapGridSize(float Value) { GridSize = Value; }
  // The background painted before the objects.
  TlxBrush* Fill() const { return FillValue.get(); }
  // The scene paints on a transparent background (a per-pixel transparent window).
  bool Transparency() const { return TransparencyValue; }
  void SetTransparency(bool Value);
  TlxTextRendering TextRendering() const { return TextRenderingValue; }
  void SetTextRendering(TlxTextRendering Value);
  TlxResources* Style() const { return StyleValue; }
  void SetStyle(TlxResources* Value);

  // Top-level objects, first painted first.
  int ObjectCount() const { return static_cast<int>(Objects.size()); }
  TlxObject* Object(int Index) const { return Objects.at(Index); }
  // The object under the client point, searching the top-level objects topmost first.
  TlxVisualObject* ObjectAtPoint(float X, float Y);
  TlxVisualObject* Hovered() const { return HoveredObject; }
  // The rectangles the last PaintScene painted (after merging), for inspection.
  const std::vector<TlxRect>& LastPaintRects() const { return PaintedRects; }
  // Paints the pending update rectangles into the canvas and presents them.
  virtual void PaintScene();
  // Called instead of presenting the painted buffer when set.
  std::function<void(TlxCustomScene& Scene)> OnAfterPaint;

  // IlxScene.
  TComponent* GetComponent() override { return this; }
  TlxResources* GetStyle() override { return StyleValue; }
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void ObjectDestroying(TlxObject* Object) override;
  void UpdateStyle() override;
  void BeginUpdate() override { UpdateDisabled = true; }
  void EndUpdate() override;
  void CancelUpdate() override { UpdateDisabled = false; }
  bool GetDisableUpdate() override { return UpdateDisabled; }
  void SetDisableUpdate(bool Value) override { UpdateDisabled = Value; }
  void AddUpdateRect(const TlxRect& R) override;
  int GetUpdateRectsCount() override { return static_cast<int>(UpdateRects.size()); }
  TlxRect GetUpdateRect(int Index) override { return UpdateRects.at(Index); }
  TlxCanvas* GetCanvas() override { return CanvasValue.get(); }
  TlxObject* GetRoot() override { return Objects.empty() ? nullptr : Objects.front(); }
  bool GetTransparency() override { return TransparencyValue; }
  void SetCaptured(TlxVisualObject* Object) override;
  TlxVisualObject* GetCaptured() override { return CapturedObject; }
  void SetFocused(TlxVisualObject* Object) override;
  TlxVisualObject* GetFocused() override { return FocusedObject; }
  TlxPoint GetMousePos() override { return MousePos; }
  TlxPoint ClientToScreen(const TlxPoint& P) override;
  void BeginWindowMove() override { TCustomControl::BeginWindowMove(); }
  void BeginWindowResize() override { TCustomControl::BeginWindowResize(); }
  void BeginAutoDrag(TlxVisualObject* Object) override;

  // The frame that shows this scene inside another one; the host then paints nothing itself.
  TlxFrame* EmbeddingFrame() const { return Frame; }
  void SetEmbeddingFrame(TlxFrame* Value) { Frame = Value; }
  // Gives the root back after a frame showed it.
  void ReturnRoot(TlxObject* Root);

  // TCustomControl.
  void Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseWheel(TShiftState Shift, int Delta, float X, float Y) override;
  void MouseLeave() override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyUp(TKeyCode& Key, TShiftState Shift) override;
  void CharInput(char16_t Char, TShiftState Shift) override;
  bool DragOver(const TDropData& Data, float X, float Y) override;
  void DragLeave() override;
  void DragDrop(const TDropData& Data, float X, float Y) override;
  void HandleCreated() override;
  void Loaded() override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

 protected:
  void BoundsChanged() override;
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  void SizeRoot();
  void ResizeCanvas();
  void FillChanged(TObject* Sender);
  void PaintBackground();
  void PaintObjects();
  void Present();
  void UpdateHover(TlxVisualObject* Target);
  void UpdateCursor(TlxVisualObject* Target);
  void FocusNextObject(bool Backwards);
  // Drag and drop, of files from outside and of objects dragged inside the scene.
  bool DragOverPoint(const TlxDragObject& Data, const TlxPoint& Point);
  void DropAtPoint(const TlxDragObject& Data, const TlxPoint& Point);
  void EndDrag();
  void ScheduleFirstPaint();

  bool AlignRootValue = true;
  bool AllowDragValue = false;
  float GridSize = 1;
  std::unique_ptr<TlxBrush> FillValue;
  bool TransparencyValue = false;
  TlxTextRendering TextRenderingValue = lxAntiAlias;
  TlxResources* StyleValue = nullptr;

  std::unique_ptr<TlxCanvas> CanvasValue;
  std::vector<TlxObject*> Objects;
  std::vector<TlxRect> UpdateRects;
  std::vector<TlxRect> PaintedRects;
  bool UpdateDisabled = false;
  bool Drawing = false;
  IPixelSink* PaintSink = nullptr;
  TlxVisualObject* HoveredObject = nullptr;
  TlxVisualObject* CapturedObject = nullptr;
  TlxVisualObject* FocusedObject = nullptr;
  TlxVisualObject* DraggedObject = nullptr;
  TlxPoint MousePos;
  TShiftState KeyShift;
  TCursor DefaultCursor = cr::Default;
  uint64_t FirstPaintTimer = 0;
  TlxFrame* Frame = nullptr;
  // The object the current drag hovers over, shared by every host.
  static TlxVisualObject* CurrentDragTarget;
};

class TlxScene : public TlxCustomScene {
 public:
  using TlxCustomScene::TlxCustomScene;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

// Scene hosts alive now. The shared animation timer goes with the last one.
int LiveSceneHosts();
// Called each time the last live scene host is destroyed.
void SetLastSceneHostGoneHandler(void (*Handler)());
