// Painting of visual objects: the children of an object with clipping and culling, the effect
// protocol with its effect bitmaps, and rendering a subtree into another canvas.

#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/effect.h"
#include "scene/core/position.h"
#include "scene/core/visual_object.h"

namespace {

// Colour and stroke width of the frame DrawDragHighlight draws over an object while something is
// dragged over it.
constexpr TlxColor DragHighlightColor = 0xB2005ACC;
constexpr float DragHighlightWidth = 3;
// Children scaled below this are too small to see.
constexpr float MinimumScale = 0.01f;
// An effect bitmap larger than this (a 4096 x 4096 picture) is not rendered.
constexpr float MaxEffectPixels = 4096.0f * 4096.0f;

// Calls Fn on each non-null child that reports IsVisual, in child order, as a visual object; other
// children are passed over.
template <class F>
void ForEachVisualChild(TlxObject& Object, F&& Fn) {
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    if (TlxObject* child = Object.Children(i); child && child->IsVisual())
      Fn(static_cast<TlxVisualObject&>(*child));
}

// Visits each child that is a TlxEffect and Enabled, in child order. PaintEffects and
// EffectStandsIn both rely on this order: the n-th visit owns EffectBitmaps[n].
template <class F>
void ForEachEnabledEffect(TlxObject& Object, F&& Fn) {
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    if (auto* effect = dynamic_cast<TlxEffect*>(Object.Children(i)); effect && effect->Enabled())
      Fn(*effect);
}

// True when R meets at least one of the scene's update rectangles, so with no update rectangles
// nothing is painted.
bool OverlapsAny(const TlxRect& R, IlxScene& Scene) {
  for (int i = 0, n = Scene.GetUpdateRectsCount(); i < n; ++i)
    if (RectsOverlap(R, Scene.GetUpdateRect(i))) return true;
  return false;
}

void DrawDragHighlight(TlxCanvas& Canvas, const TlxRect& Local) {
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.Stroke()->SetStyle(lxBrushSolid);
  Canvas.Stroke()->SetSolidColor(DragHighlightColor);
  Canvas.SetStrokeThickness(DragHighlightWidth);
  Canvas.SetStrokeDash(lxDashSolid);
  TlxRect r = Local;
  RectInflate(r, -1, -1);
  Canvas.DrawRect(r, 0, 0, AllCorners, 1, lxCornerRound);
  Canvas.RestoreCanvas(state);
}

}  // namespace

// A canvas set through SetCanvasOverride, as PaintTo does, wins over the scene's; with neither,
// PaintChildren paints nothing.
TlxCanvas* TlxVisualObject::GetCanvas() {
  if (CanvasOverride) return CanvasOverride;
  return Scene() ? Scene()->GetCanvas() : nullptr;
}

void TlxVisualObject::PaintChildren() {
  if (!GetCanvas()) return;
  for (int i = 0; i < ChildrenCount(); ++i)
    if (TlxObject* child = Children(i); child && child->IsVisual())
      if (auto& visual = static_cast<TlxVisualObject&>(*child); PaintsChild(visual))
        PaintChild(visual);
}

// Culls a child that is hidden, or lies outside this object's update rectangle while this object
// clips, or is scaled below 0.01 on either axis (X = -0.005 is culled, since the magnitude is
// tested), or meets no scene update rectangle. Off-screen painting and scene-less objects skip the
// last test.
bool TlxVisualObject::ChildNeedsPaint(TlxVisualObject& Child) {
  if (!Child.VisibleValue) return false;
  if (Child.Scene() != Scene()) Child.SetScene(Scene());
  const TlxRect& childRect = Child.GetUpdateRect();
  if (ClipChildrenValue && !RectsOverlap(childRect, GetUpdateRect())) return false;
  if (std::fabs(Child.ScaleValue->X()) < MinimumScale ||
      std::fabs(Child.ScaleValue->Y()) < MinimumScale)
    return false;
  // An object's update rectangle covers its unclipped descendants, so one test culls them.
  return OffScreen || !Scene() || OverlapsAny(childRect, *Scene());
}

// Paints C in a fixed order: this object's clip, effects drawn under C, C itself, its children,
// the paint event, AfterPaint, the drag highlight, and, once the clip is lifted, effects that
// paint after C.
void TlxVisualObject::PaintChild(TlxVisualObject& C) {
  if (!ChildNeedsPaint(C)) return;
  TlxCanvas& canvas = *GetCanvas();
  const bool clipped = ClipChildrenValue && C.CanClippedValue;
  uint32_t clipState = 0;
  // The clip rectangle is in this object's coordinates, so its matrix is set before intersecting.
  if (clipped) {
    clipState = canvas.SaveCanvas();
    canvas.SetMatrix(GetAbsoluteMatrix());
    canvas.IntersectClipRect(GetClipRect());
  }
  canvas.SetMatrix(C.GetAbsoluteMatrix());
  C.BeforePaint();
  // One enabled effect that paints after the object defers all effects, since PaintEffects draws
  // them together.
  const bool effectsAfter = C.EnabledEffect(&TlxEffect::PaintAfterObject) != nullptr;
  if (!effectsAfter) C.PaintEffects();
  // When an effect bitmap stands in for C, C, its children and the paint event are skipped:
  // RenderEffect already painted them into that bitmap through PaintTo.
  if (!C.EffectStandsIn()) {
    canvas.SetMatrix(C.GetAbsoluteMatrix());
    TlxVisualObject* cutOut = nullptr;
    // Only the first child with ClipParentValue set counts; its parent rectangle is excluded from
    // the clip while C paints itself, but not while the children paint.
    ForEachVisualChild(C, [&](TlxVisualObject& child) {
      if (!cutOut && child.ClipParentValue) cutOut = &child;
    });
    if (cutOut) {
      const uint32_t state = canvas.SaveCanvas();
      canvas.SetMatrix(C.GetAbsoluteMatrix());
      canvas.ExcludeClipRect(cutOut->GetParentRect());
      C.Paint();
      canvas.RestoreCanvas(state);
    } else {
      C.Paint();
    }
    C.PaintChildren();
    canvas.SetMatrix(C.GetAbsoluteMatrix());
    C.PaintEvent(&C, &canvas, C.GetLocalRect());
  }
  C.AfterPaint();
  if (C.DragOverValue && !C.NoDragHighlight) {
    canvas.SetMatrix(C.GetAbsoluteMatrix());
    DrawDragHighlight(canvas, C.GetLocalRect());
  }
  if (clipped) canvas.RestoreCanvas(clipState);
  if (effectsAfter) {
    canvas.SetMatrix(C.GetAbsoluteMatrix());
    C.PaintEffects();
  }
}

// Returns the first enabled effect, in child order, whose member predicate Flag returns true, such
// as &TlxEffect::PaintAfterObject; nullptr when none does.
TlxEffect* TlxVisualObject::EnabledEffect(bool (TlxEffect::*Flag)() const) {
  TlxEffect* found = nullptr;
  ForEachEnabledEffect(*this, [&](TlxEffect& effect) {
    if (!found && (effect.*Flag)()) found = &effect;
  });
  return found;
}

// index counts every enabled effect, not only the matching ones, so that it lines up with
// EffectBitmaps as PaintEffects filled it.
bool TlxVisualObject::EffectStandsIn() {
  size_t index = 0;
  bool standsIn = false;
  ForEachEnabledEffect(*this, [&](TlxEffect& effect) {
    // An effect whose bitmap could not be made (too large) leaves the object to paint itself.
    if (effect.SuppressObjectPaint() && index < EffectBitmaps.size() && EffectBitmaps[index])
      standsIn = true;
    ++index;
  });
  return standsIn;
}

// Draws one bitmap per enabled effect through the object's absolute matrix, each stretched into
// its effect rectangle at the object's absolute opacity.
void TlxVisualObject::PaintEffects() {
  if (!Scene() || EffectsDisabled() || !HasEffects()) return;
  TlxCanvas* canvas = GetCanvas();
  if (!canvas) return;
  std::vector<TlxEffect*> effects;
  ForEachEnabledEffect(*this, [&](TlxEffect& effect) { effects.push_back(&effect); });
  const uint32_t state = canvas->SaveCanvas();
  // One bitmap per enabled effect, rendered again when the object or an effect changed.
  const bool render = EffectStale || EnabledEffect(&TlxEffect::SuppressObjectPaint) ||
                      effects.size() != EffectBitmaps.size();
  // An effect that suppresses the object's paint forces rendering on every call. With 2 enabled
  // effects and 3 stored bitmaps, resize drops the third and both are rendered again.
  if (render) {
    EffectBitmaps.resize(effects.size());
    const TlxPoint scale = GetAbsoluteScale();
    for (size_t i = 0; i < effects.size(); ++i)
      RenderEffect(*effects[i], scale, EffectBitmaps[i]);
    EffectStale = false;
  }
  const TlxRect local = GetLocalRect();
  const float opacity = GetAbsoluteOpacity();
  for (size_t i = 0; i < effects.size(); ++i) {
    TlxBitmap* bitmap = EffectBitmaps[i].get();
    // A bitmap that RenderEffect reset, being too small or too large, leaves its effect undrawn.
    if (!bitmap || bitmap->Width() == 0) continue;
    canvas->SetMatrix(GetAbsoluteMatrix());
    canvas->DrawBitmap(*bitmap, {0, 0, float(bitmap->Width()), float(bitmap->Height())},
                       effects[i]->EffectRect(local), opacity, Angle == 0);
  }
  canvas->RestoreCanvas(state);
}

// Paints the object into a bitmap sized to the effect rectangle at the absolute scale, then lets
// the effect process it. A 100 x 50 rectangle at scale 2 gives 200 x 100; 5000 x 4000 exceeds 4096
// x 4096 and is dropped; a NaN size fails the >= 1 test.
void TlxVisualObject::RenderEffect(TlxEffect& Effect, const TlxPoint& Scale,
                                   std::unique_ptr<TlxBitmap>& Bitmap) {
  TlxRect area = Effect.EffectRect(GetLocalRect());
  RectScale(area, Scale.X, Scale.Y);
  const float width = std::trunc(std::fabs(RectWidth(area)));
  const float height = std::trunc(std::fabs(RectHeight(area)));
  if (!(width >= 1 && height >= 1) || width * height > MaxEffectPixels) {
    Bitmap.reset();
    return;
  }
  if (!Bitmap) Bitmap = std::make_unique<TlxBitmap>(0, 0);
  if (Bitmap->Width() != width || Bitmap->Height() != height)
    Bitmap->SetSize(static_cast<int>(width), static_cast<int>(height));
  Bitmap->Clear(0);
  TlxCanvas& target = *Bitmap->Canvas();
  const uint32_t state = target.SaveCanvas();
  target.SetMatrix(IdentityMatrix);
  const TlxPoint offset = Effect.EffectOffset();
  // The object's own size moved by the effect offset, in bitmap pixels, so the object lands at
  // that offset inside the bitmap.
  TlxRect into{offset.X, offset.Y, WidthValue + offset.X, HeightValue + offset.Y};
  RectScale(into, Scale.X, Scale.Y);
  // No parent, so the matrix comes from into alone and not from the object's ancestors.
  PaintTo(target, into, nullptr);
  target.RestoreCanvas(state);
  Effect.ProcessBitmap(target, *Bitmap, Scale.X);
}

void TlxVisualObject::SetOffScreen(bool Value) {
  OffScreen = Value;
  ForEachVisualChild(*this, [Value](TlxVisualObject& child) { child.SetOffScreen(Value); });
}

void TlxVisualObject::SetCanvasOverride(TlxCanvas* Canvas) {
  CanvasOverride = Canvas;
  ForEachVisualChild(*this, [Canvas](TlxVisualObject& child) { child.SetCanvasOverride(Canvas); });
}

void TlxVisualObject::RecomputeMatrices() {
  GetAbsoluteMatrix();
  ForEachVisualChild(*this, [](TlxVisualObject& child) { child.RecomputeMatrices(); });
}

void TlxVisualObject::RecomputeAbsoluteState() {
  InvalidateAbsoluteMatrix();
  InvalidateAbsoluteOpacity();
  InvalidateAbsoluteEnabled();
  MarkUpdateRectsStale();
  RecomputeMatrices();
}

// Makes the object's size fill ARect by moving, scaling, unrotating and relinking it to AParent,
// paints the subtree, then puts each of these back. Width 100 and height 50 into a 200 x 100
// rectangle give scale 2, 2; a zero size returns before the division.
void TlxVisualObject::PaintTo(TlxCanvas& Canvas, const TlxRect& ARect, TlxObject* AParent) {
  IlxScene* scene = Scene();
  if (!scene || WidthValue * HeightValue == 0) return;
  const bool updatesWereOff = scene->GetDisableUpdate();
  // Scene updates stay off for the whole call, so the temporary position and scale trigger no
  // repaint.
  scene->SetDisableUpdate(true);
  const bool wasRealigning = std::exchange(RealigningFlag, true);
  // PaintTo nests (an effect rendered inside a visual brush): restore what was there.
  const bool wasOffScreen = OffScreen;
  TlxCanvas* previousCanvas = CanvasOverride;
  // Both reach the whole subtree: children paint into Canvas and skip culling by the scene's
  // update rectangles.
  SetOffScreen(true);
  SetCanvasOverride(&Canvas);
  const uint32_t state = Canvas.SaveCanvas();

  const TlxPoint position = PositionValue->Point(), scale = ScaleValue->Point();
  const float angle = Angle;
  TlxObject* parent = Parent();
  ReplaceParentLink(AParent);
  MovingQuietly = true;
  PositionValue->SetPoint({ARect.Left, ARect.Top});
  ScaleValue->SetPoint({RectWidth(ARect) / WidthValue, RectHeight(ARect) / HeightValue});
  MovingQuietly = false;
  Angle = 0;
  RebuildMatrix();
  RecomputeAbsoluteState();

  Canvas.SetMatrix(GetAbsoluteMatrix());
  BeforePaint();
  Paint();
  AfterPaint();
  PaintChildren();

  ReplaceParentLink(parent);
  MovingQuietly = true;
  PositionValue->SetPoint(position);
  ScaleValue->SetPoint(scale);
  MovingQuietly = false;
  Angle = angle;
  RebuildMatrix();
  // Recomputed while still off-screen, so that nothing is marked stale or repainted.
  RecomputeAbsoluteState();

  SetOffScreen(wasOffScreen);
  RealigningFlag = wasRealigning;
  Canvas.RestoreCanvas(state);
  SetCanvasOverride(previousCanvas);
  scene->SetDisableUpdate(updatesWereOff);
}
