/*
 * Implements the content object of a scroll box. It clips its children to the box's viewport,
 * counts only points inside that clip as its own, and asks its visual parent to realign whenever a
 * child is added or removed, so that the bars follow the content.
 */
#include "scene/controls/scroll_layout.h"

#include "scene/controls/scroll_box.h"
#include "scene/core/position.h"

const TClassInfo& TlxScrollLayout::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxScrollLayout, TlxContent>("TlxScrollLayout");
  return info;
}

TlxScrollLayout::TlxScrollLayout(TComponent* Owner) : TlxContent(Owner) {
  SetClipChildren(true);
  // Presses between the children belong to the container around the content.
  SetHitTest(false);
}

TlxRect TlxScrollLayout::GetClipRect() {
  auto* box = dynamic_cast<TlxScrollBox*>(Parent());
  if (!box) return TlxContent::GetClipRect();
  TlxRect view = box->ViewportRect();
  // The viewport is in the box's coordinates, and subtracting the content's position moves it into
  // the content's own. Example: position (0, -30) turns a viewport top of 0 into 30.
  RectOffset(view, -Position()->X(), -Position()->Y());
  return view;
}

bool TlxScrollLayout::PointInObject(float X, float Y) {
  const TlxPoint p = AbsoluteToLocal({X, Y});
  const TlxRect clip = GetClipRect();
  // The comparisons are strict, so a point exactly on the clip edge counts as outside.
  return p.X > clip.Left && p.X < clip.Right && p.Y > clip.Top && p.Y < clip.Bottom;
}

void TlxScrollLayout::AddObject(TlxObject* Object) {
  TlxContent::AddObject(Object);
  RealignContainer();
}

void TlxScrollLayout::RemoveObject(TlxObject* Object) {
  TlxContent::RemoveObject(Object);
  RealignContainer();
}

void TlxScrollLayout::RealignContainer() {
  if (IsLoading() || IsDestroying()) return;
  TlxObject* parent = Parent();
  if (parent && parent->IsVisual() && !parent->IsDestroying())
    static_cast<TlxVisualObject*>(parent)->Realign();
}
