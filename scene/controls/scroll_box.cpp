#include "scene/controls/scroll_box.h"

#include "scene/controls/scroll_bar.h"
#include "scene/controls/scroll_layout.h"

namespace {

// The thickness of the scroll bars a scroll box makes.
constexpr float BarThickness = 18;
// How far the step buttons of a scroll box's bars move the view.
constexpr float BarSmallChange = 5;
// The wheel delta that scrolls the view by one unit.
constexpr float WheelDivisor = 5;

// The bounding box of an object in its parent's coordinates, scale and rotation included.
TlxRect ParentBounds(TlxVisualObject& Object) {
  const TlxRect r = Object.GetLocalRect();
  const TlxPoint corners[4] = {
      {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
  TlxPoint mapped[4];
  for (int i = 0; i < 4; ++i) {
    const TlxVector v = VectorTransform(VectorFromPoint(corners[i]), Object.LocalMatrix());
    mapped[i] = {v.X, v.Y};
  }
  return PointsBounds(mapped, 3);
}

}  // namespace

const TClassInfo& TlxScrollBox::StaticClass() {
  using S = TlxScrollBox;
  static const TClassInfo info = DescribeClass<S, TlxControl>(
      "TlxScrollBox",
      {
          Published<&S::HScrollBar>("HScrollBar").NotStored(),
          Published<&S::VScrollBar>("VScrollBar").NotStored(),
          Published<&S::AutoHide, &S::SetAutoHide>("AutoHide").DefaultValue(true),
          Published<&S::ScrollResource, &S::SetScrollResource>("ScrollResource"),
          Published<&S::DisableMouseWheel, &S::SetDisableMouseWheel>("DisableMouseWheel")
              .DefaultValue(false),
      });
  return info;
}

TlxScrollBox::TlxScrollBox(TComponent* Owner) : TlxControl(Owner) {
  SetClipChildren(true);
  // An effect would render the whole scrolled content into a bitmap.
  SetEffectsDisabled(true);
  ContentObject = new TlxScrollLayout(nullptr);
  HBar = new TlxScrollBar(nullptr);
  HBar->SetHeight(BarThickness);
  VBar = new TlxScrollBar(nullptr);
  VBar->SetOrientation(lxVertical);
  VBar->SetWidth(BarThickness);
  for (TlxVisualObject* part :
       {static_cast<TlxVisualObject*>(ContentObject), static_cast<TlxVisualObject*>(HBar),
        static_cast<TlxVisualObject*>(VBar)}) {
    part->SetStored(false);
    part->SetLocked(true);
    TlxControl::AddObject(part);
  }
  HBar->SetOnChange(TNotifyEvent(this, &TlxScrollBox::BarChanged));
  VBar->SetOnChange(TNotifyEvent(this, &TlxScrollBox::BarChanged));
}

void TlxScrollBox::SetAutoHide(bool Value) {
  if (Value == AutoHideValue) return;
  AutoHideValue = Value;
  // Bars hidden while they were not needed show again when they no longer hide.
  if (!Value)
    for (TlxScrollBar* bar : {HBar, VBar})
      if (bar) bar->SetVisible(true);
  Realign();
}

void TlxScrollBox::SetScrollResource(const std::string& Value) {
  if (Value == ScrollResourceValue) return;
  ScrollResourceValue = Value;
  if (!IsLoading()) PushScrollResource();
}

// Both bars take the resource, the hidden one too: it may be needed later.
void TlxScrollBox::PushScrollResource() {
  for (TlxScrollBar* bar : {HBar, VBar})
    if (bar && bar->Resource() != ScrollResourceValue) bar->SetResource(ScrollResourceValue);
}

void TlxScrollBox::ApplyStyle() {
  PushScrollResource();
  // The style copy is the box's own child, not a scrolled one.
  AttachingStyle = true;
  try {
    TlxControl::ApplyStyle();
  } catch (...) {
    AttachingStyle = false;
    throw;
  }
  AttachingStyle = false;
}

void TlxScrollBox::AddObject(TlxObject* Object) {
  if (AttachingStyle || !ContentObject || Object == HBar || Object == VBar) {
    TlxControl::AddObject(Object);
    return;
  }
  // The content realigns the box around its new child.
  ContentObject->AddObject(Object);
}

void TlxScrollBox::RemoveObject(TlxObject* Object) {
  if (Object == HBar) HBar = nullptr;
  if (Object == VBar) VBar = nullptr;
  if (Object == ContentObject) ContentObject = nullptr;
  TlxControl::RemoveObject(Object);
}

TlxRect TlxScrollBox::ViewportRect() {
  TlxRect r = GetLocalRect();
  if (VBar && VBar->Visible()) r.Right -= VBar->Width();
  if (HBar && HBar->Visible()) r.Bottom -= HBar->Height();
  return r;
}

TlxRect TlxScrollBox::ChildrenExtent() {
  TlxRect extent{};
  for (int i = 0; i < ContentObject->ChildrenCount(); ++i) {
    TlxObject* child = ContentObject->Children(i);
    if (!child->IsVisual() || !static_cast<TlxVisualObject*>(child)->Visible()) continue;
    const TlxRect bounds = ParentBounds(*static_cast<TlxVisualObject*>(child));
    extent = RectIsEmpty(extent) ? bounds : RectUnion(extent, bounds);
  }
  return extent;
}

void TlxScrollBox::Realign() {
  if (IsDestroying() || Aligning) return;
  TlxControl::Realign();
  if (IsLoading() || !HBar || !VBar || !ContentObject) return;
  Aligning = true;
  try {
    PlaceBars(ChildrenExtent());
  } catch (...) {
    Aligning = false;
    throw;
  }
  Aligning = false;
}

void TlxScrollBox::PlaceBars(const TlxRect& Children) {
  const float width = Width(), height = Height();
  auto shown = [this](TlxScrollBar* Bar, bool Needed) {
    return AutoHideValue ? Needed : Bar->Visible();
  };
  auto exceeds = [&Children](float Start, float End, float ViewEnd) {
    return !RectIsEmpty(Children) && (Start < 0 || End > ViewEnd);
  };
  // A bar that is shown narrows the view across it, which may make the other bar needed.
  bool hNeeded = exceeds(Children.Left, Children.Right, width);
  bool vNeeded = exceeds(Children.Top, Children.Bottom, height);
  float viewWidth = width, viewHeight = height;
  for (int round = 0; round < 2; ++round) {
    viewWidth = width - (shown(VBar, vNeeded) ? VBar->Width() : 0);
    hNeeded = exceeds(Children.Left, Children.Right, viewWidth);
    viewHeight = height - (shown(HBar, hNeeded) ? HBar->Height() : 0);
    vNeeded = exceeds(Children.Top, Children.Bottom, viewHeight);
  }
  viewWidth = width - (shown(VBar, vNeeded) ? VBar->Width() : 0);
  // The scrolled extent: the children and at least the view.
  TlxRect extent{0, 0, viewWidth, viewHeight};
  if (!RectIsEmpty(Children)) extent = RectUnion(extent, Children);

  HBar->SetEnabled(hNeeded);
  HBar->SetBounds(0, height - HBar->Height(), viewWidth, HBar->Height());
  HBar->SetMin(extent.Left);
  HBar->SetMax(extent.Right);
  HBar->SetViewportSize(viewWidth);
  HBar->SetSmallChange(BarSmallChange);
  if (AutoHideValue) HBar->SetVisible(hNeeded);
  HBar->BringToFront();

  VBar->SetEnabled(vNeeded);
  VBar->SetBounds(width - VBar->Width(), 0, VBar->Width(), viewHeight);
  VBar->SetMin(extent.Top);
  VBar->SetMax(extent.Bottom);
  VBar->SetViewportSize(viewHeight);
  VBar->SetSmallChange(BarSmallChange);
  if (AutoHideValue) VBar->SetVisible(vNeeded);
  VBar->BringToFront();

  ContentObject->SetBounds(HBar->Visible() ? -HBar->Value() : 0,
                           VBar->Visible() ? -VBar->Value() : 0, RectWidth(extent),
                           RectHeight(extent));
}

void TlxScrollBox::BarChanged(TObject*) {
  Realign();
}

void TlxScrollBox::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  TlxControl::MouseWheel(Shift, WheelDelta, Handled);
  if (Handled || WheelDisabled || !VBar || !VBar->Visible()) return;
  VBar->SetValue(VBar->Value() - WheelDelta / WheelDivisor);
  Handled = true;
}
