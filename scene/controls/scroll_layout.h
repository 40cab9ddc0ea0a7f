#pragma once
// TlxScrollLayout: the content object of scroll boxes and list boxes. It holds the scrolled
// children and clips them; inside a scroll box it clips them to the part in view.

#include "scene/core/visual_object.h"

class TlxScrollLayout : public TlxContent {
 public:
  explicit TlxScrollLayout(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Inside a scroll box: its rectangle less the scroll bars that are shown, in this object's
  // coordinates. Elsewhere the local rectangle.
  TlxRect GetClipRect() override;
  // Only the part in view can be hit: children are not found where they are clipped away.
  bool PointInObject(float X, float Y) override;
  // The container lays this object out around its children: it hears of every change.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;

 private:
  void RealignContainer();
};
