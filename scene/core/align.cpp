// Child alignment: Realign lays out the children of a visual object by their Align and
// Padding inside the object's Margins, pass by pass.

#include <cmath>
#include <vector>

#include "scene/core/bounds.h"
#include "scene/core/position.h"
#include "scene/core/visual_object.h"

namespace {

// The passes in the order they consume the remaining rectangle.
constexpr TlxAlign PassOrder[] = {vaMostLeft, vaMostRight,  vaTop,        vaBottom,   vaLeft,
                                  vaRight,    vaClient,     vaHorizontal, vaVertical, vaContents,
                                  vaCenter,   vaHorzCenter, vaVertCenter, vaScale,    vaFit,
                                  vaTopRight, vaBottomLeft, vaBottomRight};

// Whether Candidate is placed before Listed in a pass of the given alignment. Children are
// offered in child order, so "false" keeps that order.
bool Precedes(TlxAlign Pass, TlxVisualObject& Candidate, TlxVisualObject& Listed) {
  const TlxPoint c = Candidate.Position()->Point(), l = Listed.Position()->Point();
  switch (Pass) {
    case vaTop:
      return c.Y < l.Y;
    case vaLeft:
    case vaMostLeft:
      return c.X < l.X;
    case vaBottom:
      // The child whose bottom edge lies lower goes first and so takes the outermost slot; an
      // equal edge also counts as preceding.
      return c.Y + Candidate.Height() >= l.Y + Listed.Height();
    case vaRight:
    case vaMostRight:
      return c.X + Candidate.Width() >= l.X + Listed.Width();
    default:
      return false;
  }
}

bool KeepsOwnWidth(TlxAlign A) {
  switch (A) {
    case vaTopLeft:
    case vaTopRight:
    case vaBottomLeft:
    case vaBottomRight:
    case vaLeft:
    case vaRight:
    case vaMostLeft:
    case vaMostRight:
    case vaVertical:
      return true;
    default:
      return false;
  }
}

bool KeepsOwnHeight(TlxAlign A) {
  switch (A) {
    case vaTopLeft:
    case vaTopRight:
    case vaBottomLeft:
    case vaBottomRight:
    case vaTop:
    case vaBottom:
    case vaHorizontal:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TlxVisualObject::Realign() {
  if (IsDestroying() || RealigningFlag) return;
  // Objects with a side under 2 units are not laid out, and their LastAligned is left unchanged.
  if (std::fabs(WidthValue) < 2 || std::fabs(HeightValue) < 2) return;
  if (IsLoading()) {
    // While loading, only the size is recorded, so the corner anchors and vaScale later measure
    // changes from the loaded size.
    LastAligned = {WidthValue, HeightValue};
    return;
  }
  bool anyAligned = false;
  // Nothing is done unless at least one visual child has an alignment.
  for (int i = 0; i < ChildrenCount() && !anyAligned; ++i)
    anyAligned =
        Children(i)->IsVisual() && static_cast<TlxVisualObject*>(Children(i))->AlignValue != vaNone;
  if (!anyAligned) return;

  // The flag stops nested Realign calls made by the children's setters. The catch clears it so
  // that a throwing layout does not block every later one.
  RealigningFlag = true;
  try {
    TlxRect rest = MarginsValue->MarginRect({0, 0, WidthValue, HeightValue});
    for (TlxAlign pass : PassOrder)
      RunAlignPass(pass, rest);
  } catch (...) {
    RealigningFlag = false;
    throw;
  }
  // A size that differs from the last layout marks the effects stale. LastAligned then becomes the
  // base for the next corner and scale passes.
  if (WidthValue != LastAligned.X || HeightValue != LastAligned.Y) EffectStale = true;
  LastAligned = {WidthValue, HeightValue};
  Repaint();
  RealigningFlag = false;
}

void TlxVisualObject::RunAlignPass(TlxAlign Pass, TlxRect& Rest) {
  std::vector<TlxVisualObject*> list;
  for (int i = 0; i < ChildrenCount(); ++i) {
    if (!Children(i)->IsVisual()) continue;
    auto* child = static_cast<TlxVisualObject*>(Children(i));
    if (child->AlignValue != Pass) continue;
    // Insertion sort: the child goes before the first listed child it precedes. Ties keep child
    // order, except in the bottom and right passes, where >= puts the later child first.
    auto at = list.begin();
    while (at != list.end() && !Precedes(Pass, *child, **at))
      ++at;
    list.insert(at, child);
  }
  for (TlxVisualObject* child : list)
    if (child->VisibleValue) PlaceChild(*child, Pass, Rest);
}

void TlxVisualObject::PlaceChild(TlxVisualObject& C, TlxAlign A, TlxRect& R) {
  const TlxRect pad = C.PaddingValue->Rect();
  const float outerWidth = C.WidthValue + pad.Left + pad.Right;
  const float outerHeight = C.HeightValue + pad.Top + pad.Bottom;
  // w0 and h0 are the outer size given to the child. They are the rest of the rectangle, or the
  // child's own outer size when the alignment keeps that size or the rest is negative.
  float w0 = R.Right - R.Left;
  if (w0 < 0 || KeepsOwnWidth(A)) w0 = outerWidth;
  float h0 = R.Bottom - R.Top;
  if (h0 < 0 || KeepsOwnHeight(A)) h0 = outerHeight;
  // vaVertical keeps the child's X and vaHorizontal keeps its Y, both measured outside the
  // padding.
  float x0 = A == vaVertical ? C.PositionValue->X() - pad.Left : R.Left;
  float y0 = A == vaHorizontal ? C.PositionValue->Y() - pad.Top : R.Top;

  // The child takes a place and a size; a new size is laid out by the caller.
  auto setGeometry = [&C](TlxPoint P, float Width, float Height) {
    // Only a real resize repaints the child and stores the size, and the caller realigns the child
    // only then.
    const bool resized = C.WidthValue != Width || C.HeightValue != Height;
    if (resized) {
      C.Repaint();
      C.StoreSize(Width, Height);
    }
    C.MoveTo(P);
    return resized;
  };

  switch (A) {
    case vaTopRight:
    case vaBottomLeft:
    case vaBottomRight: {
      TlxPoint p = C.PositionValue->Point();
      // Corner anchors move by the parent's growth since the last layout: a width change from 200
      // to 250 moves a vaTopRight child at X 150 to X 200.
      if (A != vaBottomLeft) p.X += WidthValue - LastAligned.X;
      if (A != vaTopRight) p.Y += HeightValue - LastAligned.Y;
      C.MoveTo(p);
      return;
    }
    case vaTop:
      R.Top += h0;
      break;
    case vaBottom:
      R.Bottom -= h0;
      y0 = R.Bottom;
      break;
    case vaLeft:
    case vaMostLeft:
      R.Left += w0;
      break;
    case vaRight:
    case vaMostRight:
      R.Right -= w0;
      x0 = R.Right;
      break;
    case vaCenter:
    case vaHorzCenter:
    case vaVertCenter:
      if (A != vaVertCenter) {
        // Example: with 100 left and an outer width of 30, x0 = R.Left + 35, truncated toward
        // zero.
        x0 = R.Left + std::trunc((w0 - outerWidth) / 2);
        w0 = outerWidth;
      }
      if (A != vaHorzCenter) {
        y0 = R.Top + std::trunc((h0 - outerHeight) / 2);
        h0 = outerHeight;
      }
      break;
    case vaContents:
      // vaContents fills the whole object inside the child's padding, ignoring Margins and the
      // rest rectangle.
      setGeometry({pad.Left, pad.Top}, WidthValue - pad.Left - pad.Right,
                  HeightValue - pad.Top - pad.Bottom);
      C.Realign();
      return;
    case vaFit: {
      const TlxRect bounds = MarginsValue->MarginRect({0, 0, WidthValue, HeightValue});
      const TlxPoint p = C.PositionValue->Point();
      TlxRect q{p.X - pad.Left, p.Y - pad.Top, p.X + C.WidthValue + pad.Right,
                p.Y + C.HeightValue + pad.Bottom};
      const float ratio = RectFitInto(q, bounds);
      // The outer rectangle is fitted into the margin rectangle. With a ratio strictly between 0
      // and 1, it is rescaled by that ratio and centred.
      if (ratio > 0 && ratio < 1) {
        q = {q.Left / ratio, q.Top / ratio, q.Right / ratio, q.Bottom / ratio};
        RectCenterIn(q, bounds);
      }
      setGeometry({q.Left + pad.Left, q.Top + pad.Top}, RectWidth(q) - pad.Left - pad.Right,
                  RectHeight(q) - pad.Top - pad.Bottom);
      C.Realign();
      return;
    }
    case vaScale: {
      // Example: a parent grown from 200×100 to 400×100 gives sx 2, so a child at X 10 that is 50
      // wide moves to X 20 and becomes 100 wide. Without an earlier size, nothing moves.
      if (LastAligned.X > 0 && LastAligned.Y > 0 && WidthValue > 0 && HeightValue > 0) {
        const float sx = WidthValue / LastAligned.X, sy = HeightValue / LastAligned.Y;
        const TlxPoint p = C.PositionValue->Point();
        setGeometry({p.X * sx, p.Y * sy}, C.WidthValue * sx, C.HeightValue * sy);
        C.Realign();
      }
      return;
    }
    default:
      break;
  }

  if (setGeometry({x0 + pad.Left, y0 + pad.Top}, w0 - pad.Left - pad.Right,
                  h0 - pad.Top - pad.Bottom))
    C.Realign();

  // Give-back: a child whose own layout changed its size returns the difference.
  const float widthDiff = w0 - (C.WidthValue + pad.Left + pad.Right);
  // Example: a vaTop child given 40 that realigns to 30 gives heightDiff 10, and R.Top moves back
  // by 10 for the children that follow.
  const float heightDiff = h0 - (C.HeightValue + pad.Top + pad.Bottom);
  switch (A) {
    case vaTop:
      R.Top -= heightDiff;
      break;
    case vaBottom:
      R.Bottom += heightDiff;
      break;
    case vaLeft:
      R.Left -= widthDiff;
      break;
    case vaRight:
      R.Right += widthDiff;
      break;
    case vaClient:
      R.Right += widthDiff;
      R.Bottom += heightDiff;
      break;
    default:
      break;
  }
}

void TlxContent::Realign() {
  if (RealigningFlag) return;
  // The parent places this object first; its own layout waits for that.
  RealigningFlag = true;
  // The parent's layout may call back into this Realign, and the set flag makes that call return.
  // The flag is cleared before the base Realign, which would otherwise return early on it.
  if (Parent() && Parent()->IsVisual()) static_cast<TlxVisualObject*>(Parent())->Realign();
  RealigningFlag = false;
  TlxVisualObject::Realign();
}
