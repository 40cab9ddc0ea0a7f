#include "scene/controls/control.h"

#include <exception>
#include <memory>
#include <utility>

#include "scene/core/style_lookup.h"

namespace {

// Style parts are locked, so that designers leave them alone and trigger announcements reach
// them. Parts that are not controls themselves never take the pointer from the control they
// dress: a shape left hit-testable by its style would swallow every click. Controls inside a
// style (a list box's scroll bar) keep their own input.
void LockSubtree(TlxObject& Object) {
  if (Object.IsVisual()) {
    auto& visual = static_cast<TlxVisualObject&>(Object);
    visual.SetLocked(true);
    if (!dynamic_cast<TlxControl*>(&visual)) visual.SetHitTest(false);
  }
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    LockSubtree(*Object.Children(i));
}

// Suspends the scene's repaint requests for its lifetime when asked to; restores them even
// when binding the style fails.
class TRepaintSuspension {
 public:
  TRepaintSuspension(IlxScene* Scene, bool Wanted)
      : Suspended(Wanted && Scene && !Scene->GetDisableUpdate() ? Scene : nullptr) {
    if (Suspended) Suspended->SetDisableUpdate(true);
  }
  ~TRepaintSuspension() {
    if (Suspended) Suspended->SetDisableUpdate(false);
  }
  TRepaintSuspension(const TRepaintSuspension&) = delete;
  TRepaintSuspension& operator=(const TRepaintSuspension&) = delete;

 private:
  IlxScene* Suspended;
};

}  // namespace

const TClassInfo& TlxControl::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxControl, TlxVisualObject>(
      "TlxControl", {Published<&TlxControl::Resource, &TlxControl::SetResource>("Resource")});
  return info;
}

TlxControl::TlxControl(TComponent* Owner) : TlxVisualObject(Owner) {}

void TlxControl::SetResource(const std::string& Value) {
  ResourceValue = Value;
  StyleStale = true;
  if (!IsLoading()) ApplyStyle();
}

void TlxControl::UpdateStyle() {
  if (IsLoading() || IsDestroying()) return;
  SetResource(ResourceValue);
  TlxVisualObject::UpdateStyle();
}

void TlxControl::BeforePaint() {
  TlxVisualObject::BeforePaint();
  ApplyStyle();
}

void TlxControl::ApplyStyle() {
  TlxVisualObject::ApplyStyle();
  if (Scene() != StyleScene) StyleStale = true;
  if (!StyleStale) return;
  StyleStale = false;
  StyleScene = Scene();
  try {
    AttachStyle();
  } catch (const std::exception&) {
    // A broken style leaves the control plain; it keeps working without a look.
  }
}

void TlxControl::AttachStyle() {
  TlxObject* found = FindStyleObject(Scene(), ResourceValue, ClassName());
  std::unique_ptr<TlxObject> copy(found && !InsideCopyOf(found) ? CloneStyleObject(*found, this)
                                                                : nullptr);
  TRepaintSuspension suspension(Scene(), IsLoading());
  // The previous look goes whatever comes: a control whose style names nothing shows nothing.
  delete std::exchange(Style, nullptr);
  if (!copy || !copy->IsVisual()) return;
  auto* style = static_cast<TlxVisualObject*>(copy.get());
  StyleOrigin = found;
  style->SetAlign(vaContents);
  style->SetDesignHide(false);
  AddObject(copy.release());
  style->SendToBack();
  style->SetStored(false);
  LockSubtree(*style);
  Style = style;
  InvalidateEffects();
  BindStyle();
}

bool TlxControl::InsideCopyOf(const TlxObject* Origin) const {
  const TlxObject* below = this;
  for (const TlxObject* p = Parent(); p; below = p, p = p->Parent())
    if (auto* control = dynamic_cast<const TlxControl*>(p))
      if (control->Style == below && control->StyleOrigin == Origin) return true;
  return false;
}

TlxObject* TlxControl::FindStylePart(std::string_view Name) const {
  return Style ? Style->FindResource(Name) : nullptr;
}

void TlxControl::RemoveObject(TlxObject* Object) {
  if (Object == Style) Style = nullptr;
  TlxVisualObject::RemoveObject(Object);
}
