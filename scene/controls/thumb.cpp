/*
 * Turns a left-button drag into track values. MouseDown records the pointer's position along the
 * track axis and the track's value, MouseMove sets the value from the distance moved since then,
 * and MouseUp ends the drag. Without a track, or while the thumb is disabled, no drag starts. The
 * track pointer is watched, and when the track is destroyed the pointer is cleared and any drag
 * ends.
 */
#include "scene/controls/thumb.h"

#include "scene/controls/track.h"

const TClassInfo& TlxThumb::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxThumb, TlxControl>("TlxThumb");
  return info;
}

TlxThumb::TlxThumb(TComponent* Owner) : TlxControl(Owner) {
  AutoCapture = true;
}

float TlxThumb::AlongTrack(float X, float Y) {
  const TlxPoint p = TrackValue->AbsoluteToLocal(LocalToAbsolute({X, Y}));
  return TrackValue->Orientation() == lxHorizontal ? p.X : p.Y;
}

void TlxThumb::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !GetAbsoluteEnabled() || !TrackValue) return;
  Dragging = true;
  PressAlong = AlongTrack(X, Y);
  PressValue = TrackValue->Value();
}

void TlxThumb::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!Dragging || !TrackValue || !GetAbsoluteEnabled()) return;
  const float length = TrackValue->TrackLength();
  if (length <= 0) return;
  // The value moves as far as the pointer did: a thumb inset in its groove or placed at a
  // rounded position does not jump when it is grabbed.
  const float total = TrackValue->Max() - TrackValue->Min() + TrackValue->ViewportSize();
  // Example: length 100, Min 0, Max 90 and ViewportSize 10 give a total of 100, so a 20-unit move
  // adds 20 to the value.
  TrackValue->SetValue(PressValue + (AlongTrack(X, Y) - PressAlong) / length * total);
}

void TlxThumb::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseUp(Button, Shift, X, Y);
  if (!Dragging) return;
  Dragging = false;
  // With Tracking on, the track already raised OnChange on each step; otherwise it is raised once
  // here.
  if (TrackValue && !TrackValue->Tracking()) TrackValue->Changed();
}

void TlxThumb::SetTrack(TlxCustomTrack* Value) {
  SetWatched(TrackValue, Value);
}

void TlxThumb::ObjectDestroying(TlxObject* Object) {
  TlxControl::ObjectDestroying(Object);
  if (Object == TrackValue) {
    TrackValue = nullptr;
    Dragging = false;
  }
}
