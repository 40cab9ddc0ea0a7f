/*
 * Implements the scene host control: it owns the top-level objects and an off-screen canvas,
 * collects dirty rectangles through AddUpdateRect, and paints them in PaintScene. Repaint requests
 * go to the platform as window invalidations or, when a frame embeds the scene, to that frame. On
 * a platform paint, Paint replaces the pending rectangles with the window's dirty region;
 * PaintScene merges them, clears or fills the background, paints each visible object that overlaps
 * them, and presents through the pixel sink or OnAfterPaint. A count of live hosts calls a handler
 * when the last one is destroyed.
 */
#include "scene/core/scene_host.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/ui_thread.h"
#include "scene/core/brush.h"
#include "scene/core/frame.h"
#include "scene/core/position.h"
#include "scene/core/resources.h"

namespace {

// Raised in the constructor and lowered in the destructor; LastHostGone runs when it returns to
// zero.
int LiveHosts = 0;
void (*LastHostGone)() = nullptr;

// More pending rectangles than this are merged until this many remain.
constexpr size_t MaxUpdateRects = 20;

float Area(const TlxRect& R) {
  return RectWidth(R) * RectHeight(R);
}

// Merges the two rectangles whose union adds the least area, again and again, until at most
// Count remain. All of them in one would cost a paint of everything between: a frame dragged
// over a large picture while the previews beside it change would paint the whole picture.
void MergeUntil(std::vector<TlxRect>& Rects, size_t Count) {
  // Each pass tries every pair and joins one, so a pass costs the square of the count. Example:
  // (0,0,10,10) and (10,0,20,10) unite to (0,0,20,10) of area 200, adding 0, so side-by-side
  // rectangles are joined before distant ones; on a tie the first pair found wins.
  while (Rects.size() > Count) {
    size_t first = 0, second = 1;
    float least = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) {
        // The added area is negative when the two overlap, because the overlap is subtracted
        // twice; two identical 10 by 10 rectangles give 100 - 100 - 100 = -100, so overlapping
        // pairs merge first.
        const float added = Area(RectUnion(Rects[i], Rects[j])) - Area(Rects[i]) - Area(Rects[j]);
        if (added < least) least = added, first = i, second = j;
      }
    Rects[first] = RectUnion(Rects[first], Rects[second]);
    Rects.erase(Rects.begin() + std::ptrdiff_t(second));
  }
}

// A pixel sink that the canvas can present into.
class TSinkTarget final : public TlxBufferTarget {
 public:
  // Adapts the platform pixel sink to the buffer target that FlushBufferRect writes to; it holds a
  // reference, so it lives only as long as the sink.
  explicit TSinkTarget(IPixelSink& Sink) : Sink(Sink) {}
  void DrawPixels(int X, int Y, const TlxColor* Pixels, int Stride, int Width,
                  int Height) override {
    Sink.DrawPixels(X, Y, Pixels, Stride, Width, Height);
  }

 private:
  IPixelSink& Sink;
};

}  // namespace

int LiveSceneHosts() {
  return LiveHosts;
}

void SetLastSceneHostGoneHandler(void (*Handler)()) {
  LastHostGone = Handler;
}

const TClassInfo& TlxCustomScene::StaticClass() {
  using S = TlxCustomScene;
  static const TClassInfo info = DescribeClass<S, TCustomControl>(
      "TlxCustomScene",
      {
          Published<&S::AlignRoot, &S::SetAlignRoot>("AlignRoot").DefaultValue(true),
          Published<&S::AllowDrag, &S::SetAllowDrag>("AllowDrag").DefaultValue(false),
          Published<&S::DesignSnapGridSize, &S::SetDesignSnapGridSize>("DesignSnapGridSize"),
          Published<&S::Fill>("Fill"),
          Published<&S::Transparency, &S::SetTransparency>("Transparency").DefaultValue(false),
          Published<&S::TextRendering, &S::SetTextRendering>("TextRendering")
              .DefaultValue(lxAntiAlias),
          Published<&S::Style, &S::SetStyle>("Style"),
      });
  return info;
}

const TClassInfo& TlxScene::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxScene, TlxCustomScene>("TlxScene");
  return info;
}

TlxCustomScene::TlxCustomScene(TComponent* Owner)
    : TCustomControl(Owner), FillValue(std::make_unique<TlxBrush>(lxBrushNone, 0xFF000000)) {
  FillValue->OnChange = TNotifyEvent(this, &TlxCustomScene::FillChanged);
  CheckUiThread("a scene host");
  // The canvas starts at the current size; HandleCreated and BoundsChanged resize it later.
  CanvasValue = DefaultCanvasClass().Create(Width(), Height());
  ++LiveHosts;
}

TlxCustomScene::~TlxCustomScene() {
  // Destroying comes first, so IsDestroying makes AddUpdateRect and AddObject skip repaints while
  // the objects are torn down.
  Destroying();
  // The first-paint timer is stopped so its callback cannot run on a destroyed host.
  if (FirstPaintTimer && PlatformInstalled()) Platform().StopTimer(FirstPaintTimer);
  if (StyleValue) StyleValue->RemoveSceneHost(this);
  if (Frame) Frame->SceneHostDestroying(this);
  // The list is emptied before the objects are detached and deleted, so no code running during
  // deletion finds them as top-level objects.
  for (TlxObject* object : std::exchange(Objects, {})) {
    object->SetParent(nullptr);
    object->SetScene(nullptr);
    delete object;
  }
  // Cleared so that no pointer to a deleted object remains.
  HoveredObject = CapturedObject = FocusedObject = DraggedObject = nullptr;
  CanvasValue.reset();
  if (--LiveHosts == 0 && LastHostGone) LastHostGone();
}

void TlxCustomScene::SetAlignRoot(bool Value) {
  if (Value == AlignRootValue) return;
  AlignRootValue = Value;
  SizeRoot();
}

void TlxCustomScene::SetTransparency(bool Value) {
  if (Value == TransparencyValue) return;
  TransparencyValue = Value;
  // The form's transparency follows, and the whole client area is queued because the background
  // changes.
  if (ParentForm()) ParentForm()->SetTransparent(Value);
  AddUpdateRect({0, 0, float(Width()), float(Height())});
}

void TlxCustomScene::SetTextRendering(TlxTextRendering Value) {
  // No equality check: setting the same value still reapplies it to the canvas and repaints
  // everything.
  TextRenderingValue = Value;
  CanvasValue->SetTextRendering(Value);
  AddUpdateRect({0, 0, float(Width()), float(Height())});
}

void TlxCustomScene::SetStyle(TlxResources* Value) {
  if (Value == StyleValue) return;
  if (StyleValue) {
    StyleValue->RemoveSceneHost(this);
    StyleValue->RemoveFreeNotification(this);
  }
  StyleValue = Value;
  if (Value) {
    Value->AddSceneHost(this);
    // FreeNotification makes Notification clear StyleValue if the resources component is destroyed
    // first.
    Value->FreeNotification(this);
  }
  // Runs also when the style is cleared, so the root re-applies its styles without one.
  UpdateStyle();
}

void TlxCustomScene::Notification(TComponent* Component, TOperation Operation) {
  TCustomControl::Notification(Component, Operation);
  if (Operation == opRemove && Component == StyleValue) {
    // Only this host's entry is removed; the component is already being destroyed.
    StyleValue->RemoveSceneHost(this);
    StyleValue = nullptr;
  }
}

void TlxCustomScene::FillChanged(TObject*) {
  // Pending rectangles are dropped because the full client rectangle that follows covers them.
  UpdateRects.clear();
  AddUpdateRect({0, 0, float(Width()), float(Height())});
}

// --- Top-level objects ---

void TlxCustomScene::AddObject(TlxObject* Object) {
  if (!Object) return;
  // Detached from any parent first, so the object lives only in this list.
  Object->SetParent(nullptr);
  Objects.push_back(Object);
  Object->SetScene(this);
  // The first object added becomes the root and is sized to the client area.
  if (Objects.size() == 1) SizeRoot();
  if (Object->IsVisual() && !IsDestroying()) static_cast<TlxVisualObject*>(Object)->Repaint();
}

void TlxCustomScene::RemoveObject(TlxObject* Object) {
  // Invalidates the whole control, so the area the object covered is repainted.
  Invalidate();
  Object->SetScene(nullptr);
  // Clears any hover, capture, focus or drag reference to the object.
  ObjectDestroying(Object);
  Objects.erase(std::remove(Objects.begin(), Objects.end(), Object), Objects.end());
}

void TlxCustomScene::ObjectDestroying(TlxObject* Object) {
  if (Object == HoveredObject) HoveredObject = nullptr;
  // Goes through SetCaptured so the platform mouse capture is released as well.
  if (Object == CapturedObject) SetCaptured(nullptr);
  if (Object == FocusedObject) FocusedObject = nullptr;
  if (Object == DraggedObject) DraggedObject = nullptr;
  // CurrentDragTarget is shared by every host, so whichever host sees the object go clears it.
  if (Object == CurrentDragTarget) CurrentDragTarget = nullptr;
}

void TlxCustomScene::UpdateStyle() {
  if (TlxObject* root = GetRoot()) root->UpdateStyle();
}

void TlxCustomScene::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) {
  // Only objects that report Stored are handed to streaming.
  for (TlxObject* object : Objects)
    if (object->Stored()) Proc(object);
}

void TlxCustomScene::ReturnRoot(TlxObject* Root) {
  // Frame is cleared before AddObject, so AddUpdateRect invalidates the window again instead of
  // informing a frame.
  Frame = nullptr;
  AddObject(Root);
  SizeRoot();
  Invalidate();
}

// --- Interaction state ---

void TlxCustomScene::SetCaptured(TlxVisualObject* Object) {
  CapturedObject = Object;
  SetMouseCapture(Object != nullptr);
}

void TlxCustomScene::SetFocused(TlxVisualObject* Object) {
  if (Object == FocusedObject) return;
  // The new focus is stored before KillFocus runs on the old object; a null Object just removes
  // focus.
  TlxVisualObject* old = std::exchange(FocusedObject, Object);
  if (old) old->KillFocus();
  if (Object) Object->EnterFocus();
}

TlxPoint TlxCustomScene::ClientToScreen(const TlxPoint& P) {
  const TPointI screen = TCustomControl::ClientToScreen(
      {static_cast<int>(std::lround(P.X)), static_cast<int>(std::lround(P.Y))});
  return {float(screen.X), float(screen.Y)};
}

// --- Size ---

void TlxCustomScene::HandleCreated() {
  // The canvas is sized before the root, then the whole area is queued; before a handle exists
  // AddUpdateRect dropped requests unless a frame embedded the scene.
  ResizeCanvas();
  SizeRoot();
  AddUpdateRect({0, 0, float(Width()), float(Height())});
}

void TlxCustomScene::BoundsChanged() {
  ResizeCanvas();
  SizeRoot();
}

void TlxCustomScene::ResizeCanvas() {
  CanvasValue->SetBufferScale(static_cast<float>(ScaleFactor()));
  CanvasValue->ResizeBuffer(Width(), Height());
  // The text rendering is applied to the canvas again after the resize.
  CanvasValue->SetTextRendering(TextRenderingValue);
}

void TlxCustomScene::SizeRoot() {
  if (!AlignRootValue || Objects.empty() || !Objects.front()->IsVisual()) return;
  auto* root = static_cast<TlxVisualObject*>(Objects.front());
  const TlxPoint scale = root->Scale()->Point();
  // The root's bounds are in its own scaled units: a 400 by 300 control with root scale (2, 2)
  // gives 200 by 150; a zero scale gives zero size instead of dividing by zero.
  const float width = scale.X != 0 ? Width() / scale.X : 0;
  const float height = scale.Y != 0 ? Height() / scale.Y : 0;
  root->SetBounds(0, 0, width, height);
  // The cached absolute matrix and update rectangle depend on the bounds, so both are invalidated
  // before the children are realigned.
  root->InvalidateAbsoluteMatrix();
  root->InvalidateUpdateRect();
  root->Realign();
}

void TlxCustomScene::Loaded() {
  TCustomControl::Loaded();
  DefaultCursor = Cursor();
  ScheduleFirstPaint();
}

void TlxCustomScene::ScheduleFirstPaint() {
  if (!PlatformInstalled()) return;
  // One-shot timer: the callback stops itself and zeroes FirstPaintTimer, so the destructor does
  // not stop it a second time.
  FirstPaintTimer = Platform().StartTimer(1, [this] {
    Platform().StopTimer(std::exchange(FirstPaintTimer, 0));
    AddUpdateRect({0, 0, float(Width()), float(Height())});
  });
}

// --- Repaint requests and painting ---

void TlxCustomScene::EndUpdate() {
  UpdateDisabled = false;
  // Requests made while updates were disabled were dropped rather than queued, so the whole area
  // is repainted.
  AddUpdateRect({0, 0, float(Width()), float(Height())});
}

void TlxCustomScene::AddUpdateRect(const TlxRect& R) {
  // Also ignores requests made during painting, so objects that invalidate themselves while
  // painting add nothing.
  if (UpdateDisabled || IsLoading() || IsDestroying() || Drawing) return;
  // Without a window handle there is nothing to invalidate unless a frame embeds the scene.
  if (!HandleAllocated() && !Frame) return;
  if (!(std::isfinite(R.Left) && std::isfinite(R.Top) && std::isfinite(R.Right) &&
        std::isfinite(R.Bottom)))
    return;
  // Whole pixels: the partly covered pixels at the right and bottom edges are included.
  const TlxRect whole{std::trunc(R.Left), std::trunc(R.Top), std::trunc(R.Right) + 1,
                      std::trunc(R.Bottom) + 1};
  const TlxRect client{0, 0, float(Width()), float(Height())};
  TlxRect visible;
  // Rectangles wholly outside the client area are dropped; the unclipped rectangle is queued,
  // while only the invalidation is clipped.
  if (!RectIntersect(visible, whole, client)) return;
  UpdateRects.push_back(whole);
  if (Frame) {
    Frame->HostedSceneChanged(whole);
    return;
  }
  Invalidate({static_cast<int>(visible.Left), static_cast<int>(visible.Top),
              static_cast<int>(RectWidth(visible)), static_cast<int>(RectHeight(visible))});
}

void TlxCustomScene::Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) {
  // A paint that arrives while one is running is ignored.
  if (Drawing) return;
  // The window's dirty region is what must be painted now.
  UpdateRects.clear();
  for (const TRectI& r : Dirty)
    UpdateRects.push_back({float(r.X), float(r.Y), float(r.X + r.Width), float(r.Y + r.Height)});
  // PaintSink is set only while PaintScene runs and is reset on both paths, so Present outside a
  // platform paint does nothing.
  PaintSink = &Sink;
  try {
    PaintScene();
  } catch (...) {
    PaintSink = nullptr;
    throw;
  }
  PaintSink = nullptr;
}

void TlxCustomScene::PaintScene() {
  // An embedded scene paints nothing itself; its frame shows it.
  if (Frame || Drawing || UpdateRects.empty()) return;
  Drawing = true;
  try {
    // More than 20 rectangles are merged down to 20 before they become clip rectangles.
    MergeUntil(UpdateRects, MaxUpdateRects);
    // When BeginScene fails nothing is drawn, yet the rectangles are still recorded as painted and
    // dropped.
    if (CanvasValue->BeginScene()) {
      CanvasValue->ResetClipRect();
      CanvasValue->SetMatrix(IdentityMatrix);
      CanvasValue->SetClipRects(UpdateRects);
      PaintBackground();
      PaintObjects();
      CanvasValue->EndScene();
      if (OnAfterPaint)
        OnAfterPaint(*this);
      else
        Present();
    }
  } catch (...) {
    // On failure the rectangles are dropped as if painted and Drawing is reset, so later paints
    // are not blocked.
    PaintedRects = std::exchange(UpdateRects, {});
    Drawing = false;
    throw;
  }
  PaintedRects = std::exchange(UpdateRects, {});
  Drawing = false;
}

void TlxCustomScene::PaintBackground() {
  const bool clearOnly =
      FillValue->Style() == lxBrushNone ||
      (FillValue->Style() == lxBrushSolid && (FillValue->SolidColor() >> 24) == 0);
  if (clearOnly) {
    // A transparent scene clears to 0; otherwise to the fill colour with zero alpha, so the
    // default 0xFF000000 clears to 0x00000000.
    const TlxColor clear = TransparencyValue ? 0 : (FillValue->SolidColor() & 0x00FFFFFF);
    for (const TlxRect& r : UpdateRects)
      CanvasValue->ClearBufferRect(r, clear);
    return;
  }
  CanvasValue->Fill()->Assign(*FillValue);
  // The fill reaches one pixel past each client edge; the clip rectangles set in PaintScene limit
  // what is drawn.
  CanvasValue->FillRect({-1, -1, float(Width()) + 1, float(Height()) + 1}, 0, 0, AllCorners, 1,
                        lxCornerRound);
}

void TlxCustomScene::PaintObjects() {
  TlxCanvas& canvas = *CanvasValue;
  // Stroke and fill defaults are reset once before the objects, so painting starts from known
  // canvas state.
  canvas.SetStrokeThickness(1);
  canvas.SetStrokeDash(lxDashSolid);
  canvas.Fill()->SetStyle(lxBrushSolid);
  canvas.Stroke()->SetStyle(lxBrushSolid);
  // Iterates a copy, so objects added or removed while painting do not invalidate the loop.
  for (TlxObject* object : std::vector(Objects)) {
    if (!object->IsVisual()) continue;
    auto* visual = static_cast<TlxVisualObject*>(object);
    if (!visual->Visible()) continue;
    const TlxRect& area = visual->GetUpdateRect();
    // Objects whose update rectangle overlaps no pending rectangle are skipped.
    if (std::none_of(UpdateRects.begin(), UpdateRects.end(),
                     [&](const TlxRect& r) { return RectsOverlap(area, r); }))
      continue;
    canvas.SetMatrix(visual->GetAbsoluteMatrix());
    visual->BeforePaint();
    visual->Paint();
    visual->AfterPaint();
    visual->PaintChildren();
    // The object's own matrix is set again before OnPaint, whatever the children left on the
    // canvas.
    canvas.SetMatrix(visual->GetAbsoluteMatrix());
    visual->OnPaint()(visual, &canvas, visual->GetLocalRect());
  }
}

void TlxCustomScene::Present() {
  if (!PaintSink) return;
  TSinkTarget target(*PaintSink);
  for (const TlxRect& r : UpdateRects)
    CanvasValue->FlushBufferRect(0, 0, target, {r.Left, r.Top, r.Right - 1, r.Bottom - 1});
}
