#pragma once
// TlxSelection: a rectangle the user moves, and resizes by four round corner grips.
// TlxSelectionPoint: one draggable round handle centred on its position.

#include "scene/core/visual_object.h"

enum TlxSelectionCorner { lxGripTopLeft, lxGripTopRight, lxGripBottomRight, lxGripBottomLeft };

class TlxSelection : public TlxVisualObject {
 public:
  explicit TlxSelection(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Keeps the selection inside its parent's rectangle.
  bool ParentBounds() const { return KeepInParent; }
  void SetParentBounds(bool Value) { KeepInParent = Value; }
  // Nothing is painted; the selection still answers the pointer.
  bool HideSelection() const { return Hidden; }
  void SetHideSelection(bool Value);
  // The smallest width and height a resize leaves (at least 1).
  int MinSize() const { return MinimumSize; }
  void SetMinSize(int Value) { MinimumSize = Value <= 0 ? 1 : Value; }
  // Resizing keeps the selection square.
  bool Proportional() const { return Square; }
  void SetProportional(bool Value) { Square = Value; }
  // Radius of the corner grips, 1 to 20.
  float GripSize() const { return Grip; }
  void SetGripSize(float Value);
  // Raised once when a move or resize ends.
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  // Raised on every pointer move of a drag.
  const TNotifyEvent& OnTrack() const { return TrackEvent; }
  void SetOnTrack(TNotifyEvent Value) { TrackEvent = std::move(Value); }

  // The grip square of a corner in local coordinates.
  TlxRect GripRect(TlxSelectionCorner Corner);
  bool IsGripHot(TlxSelectionCorner Corner) const { return Hot[Corner]; }

  void Paint() override;
  bool PointInObject(float X, float Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseLeave() override;
  TlxRect GetAbsoluteRect() override;
  const TlxRect& GetUpdateRect() override;

 private:
  enum TDrag { dragNone, dragMove, dragCorner };
  void UpdateHotGrips(const TlxPoint& P);
  void Move(const TlxPoint& P);
  void Resize(const TlxPoint& P);
  TlxPoint ToParent(const TlxPoint& Local);
  // A size change in the parent's units as this selection's own units.
  TlxPoint ParentToOwnUnits(TlxPoint Delta);
  TlxPoint ParentSize() const;

  bool KeepInParent = true;
  bool Hidden = false;
  int MinimumSize = 15;
  bool Square = false;
  float Grip = 3;
  TNotifyEvent ChangeEvent;
  TNotifyEvent TrackEvent;
  TDrag Drag = dragNone;
  TlxSelectionCorner DragCorner = lxGripTopLeft;
  bool Hot[4] = {};
  TlxPoint PressPoint;
  TlxRect GrownUpdateRect;
};

class TlxSelectionPoint : public TlxVisualObject {
 public:
  explicit TlxSelectionPoint(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool ParentBounds() const { return KeepInParent; }
  void SetParentBounds(bool Value) { KeepInParent = Value; }
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  const TNotifyEvent& OnTrack() const { return TrackEvent; }
  void SetOnTrack(TNotifyEvent Value) { TrackEvent = std::move(Value); }

  // The handle is always 6 x 6, centred on the position.
  void SetWidth(float Value) override;
  void SetHeight(float Value) override;
  void Paint() override;
  bool PointInObject(float X, float Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  const TlxRect& GetUpdateRect() override;

 private:
  bool KeepInParent = true;
  bool Grabbed = false;
  TNotifyEvent ChangeEvent;
  TNotifyEvent TrackEvent;
  TlxRect GrownUpdateRect;
};
