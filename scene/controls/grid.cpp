/*
 * Lays out children as a grid of equal cells, one cell for each visible visual child, taken in
 * child order. Changing the cell size or the orientation, or adding a child, runs the layout
 * again.
 */
#include "scene/controls/grid.h"

#include "scene/core/bounds.h"

const TClassInfo& TlxGrid::StaticClass() {
  using G = TlxGrid;
  static const TClassInfo info = DescribeClass<G, TlxVisualObject>(
      "TlxGrid",
      {
          Published<&G::ItemWidth, &G::SetItemWidth>("ItemWidth"),
          Published<&G::ItemHeight, &G::SetItemHeight>("ItemHeight"),
          Published<&G::Orientation, &G::SetOrientation>("Orientation").DefaultValue(lxHorizontal),
      });
  return info;
}

TlxGrid::TlxGrid(TComponent* Owner) : TlxVisualObject(Owner) {}

void TlxGrid::SetItemWidth(float Value) {
  if (Value == CellWidth) return;
  CellWidth = Value;
  Realign();
}

void TlxGrid::SetItemHeight(float Value) {
  if (Value == CellHeight) return;
  CellHeight = Value;
  Realign();
}

void TlxGrid::SetOrientation(TlxOrientation Value) {
  if (Value == Flow) return;
  Flow = Value;
  Realign();
}

void TlxGrid::AddObject(TlxObject* Object) {
  TlxVisualObject::AddObject(Object);
  // Every child takes a cell, aligned or not.
  if (!IsLoading()) Realign();
}

void TlxGrid::Realign() {
  // The flag stops a Realign reached again during the pass from starting another; loading and
  // destruction skip layout.
  if (RealigningFlag || IsDestroying() || IsLoading()) return;
  RealigningFlag = true;
  const TlxRect inner = Margins()->MarginRect(GetLocalRect());
  TlxPoint cursor{inner.Left, inner.Top};
  try {
    for (int i = 0; i < ChildrenCount(); ++i) {
      if (!Children(i)->IsVisual()) continue;
      auto& child = static_cast<TlxVisualObject&>(*Children(i));
      // A hidden child leaves no hole in the flow.
      if (!child.Visible()) continue;
      const TlxRect pad = child.Padding()->Rect();
      // The cell size is fixed; a child's padding only shrinks the child inside its cell.
      child.SetBounds(cursor.X + pad.Left, cursor.Y + pad.Top, CellWidth - pad.Left - pad.Right,
                      CellHeight - pad.Top - pad.Bottom);
      if (Flow == lxHorizontal) {
        cursor.X += CellWidth;
        // Wraps when the next cell would cross the inner edge: with a left edge at 0, a right edge
        // at 200 and cells of 64, cells start at 0, 64 and 128, then 192 + 64 > 200 starts a new
        // row.
        if (cursor.X + CellWidth > inner.Right) cursor = {inner.Left, cursor.Y + CellHeight};
      } else {
        cursor.Y += CellHeight;
        if (cursor.Y + CellHeight > inner.Bottom) cursor = {cursor.X + CellWidth, inner.Top};
      }
    }
  } catch (...) {
    // The flag is cleared before rethrowing, so a failed pass does not block every later Realign.
    RealigningFlag = false;
    throw;
  }
  RealigningFlag = false;
  Repaint();
}
