#pragma once
// IlxScene: what a scene host offers the objects painted into it. Coordinates are the host's
// client coordinates (scene coordinates).

#include "platform/input.h"
#include "scene/core/geometry.h"

class TComponent;
class TlxCanvas;
class TlxObject;
class TlxResources;
class TlxVisualObject;

class IlxScene {
 public:
  virtual ~IlxScene() = default;
  // The host as a component (the parent component of top-level objects when streaming).
  virtual TComponent* GetComponent() = 0;
  // The style resources of the host, or nullptr.
  virtual TlxResources* GetStyle() = 0;
  // Top-level objects of the host.
  virtual void AddObject(TlxObject* Object) = 0;
  virtual void RemoveObject(TlxObject* Object) = 0;
  // Called first when an object of the scene is destroyed: drop hover, capture, focus.
  virtual void ObjectDestroying(TlxObject* Object) = 0;
  // Re-applies the styles of the whole scene (its style resources changed).
  virtual void UpdateStyle() = 0;

  // Update mode: while set, repaint requests are ignored. EndUpdate repaints everything.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void CancelUpdate() = 0;
  virtual bool GetDisableUpdate() = 0;
  virtual void SetDisableUpdate(bool Value) = 0;
  // Asks for a repaint of R.
  virtual void AddUpdateRect(const TlxRect& R) = 0;
  virtual int GetUpdateRectsCount() = 0;
  virtual TlxRect GetUpdateRect(int Index) = 0;

  virtual TlxCanvas* GetCanvas() = 0;
  // The first top-level object, or nullptr.
  virtual TlxObject* GetRoot() = 0;
  virtual bool GetTransparency() = 0;

  // Interaction state.
  virtual void SetCaptured(TlxVisualObject* Object) = 0;
  virtual TlxVisualObject* GetCaptured() = 0;
  virtual void SetFocused(TlxVisualObject* Object) = 0;
  virtual TlxVisualObject* GetFocused() = 0;
  // The last pointer position.
  virtual TlxPoint GetMousePos() = 0;
  virtual TlxPoint ClientToScreen(const TlxPoint& P) = 0;
  // Moves or resizes the host's window with the pointer.
  virtual void BeginWindowMove() = 0;
  virtual void BeginWindowResize() = 0;
  // Starts dragging Object (its DragMode is automatic).
  virtual void BeginAutoDrag(TlxVisualObject* Object) = 0;
};
