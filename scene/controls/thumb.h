#pragma once
// TlxThumb: the draggable part of a track. Dragging it sets the track's value so that the
// value moves as far as the pointer did.

#include "scene/controls/control.h"

class TlxCustomTrack;

class TlxThumb : public TlxControl {
 public:
  explicit TlxThumb(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The track this thumb moves; set by the track that binds it.
  TlxCustomTrack* Track() const { return TrackValue; }
  void SetTrack(TlxCustomTrack* Value);
  bool IsDragging() const { return Dragging; }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void ObjectDestroying(TlxObject* Object) override;

 private:
  // The pointer along the track's axis, in the track's coordinates.
  float AlongTrack(float X, float Y);

  TlxCustomTrack* TrackValue = nullptr;
  bool Dragging = false;
  float PressAlong = 0;
  float PressValue = 0;
};
