#include "scene/controls/control.h"

#include <exception>

#include "scene/core/style_lookup.h"

namespace {

void LockSubtree(TlxObject& Object) {
  if (Object.IsVisual()) static_cast<TlxVisualObject&>(Object).SetLocked(true);
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    LockSubtree(*Object.Children(i));
}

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
  if (!StyleStale) return;
  StyleStale = false;
  try {
    AttachStyle();
  } catch (const std::exception&) {
    // A broken style leaves the control plain; it keeps working without a look.
  }
}

void TlxControl::AttachStyle() {
  TlxObject* found = FindStyleObject(Scene(), ResourceValue, ClassName());
  if (!found) return;
  TlxObject* copy = CloneStyleObject(*found, this);
  if (!copy) return;
  if (!copy->IsVisual()) {
    delete copy;
    return;
  }
  auto* style = static_cast<TlxVisualObject*>(copy);
  IlxScene* scene = Scene();
  const bool suspend = IsLoading() && scene && !scene->GetDisableUpdate();
  if (suspend) scene->SetDisableUpdate(true);
  delete std::exchange(Style, nullptr);
  style->SetAlign(vaContents);
  style->SetDesignHide(false);
  AddObject(style);
  style->SendToBack();
  style->SetStored(false);
  LockSubtree(*style);
  Style = style;
  BindStyle();
  if (suspend) scene->SetDisableUpdate(false);
  InvalidateEffects();
}

void TlxControl::RemoveObject(TlxObject* Object) {
  if (Object == Style) Style = nullptr;
  TlxVisualObject::RemoveObject(Object);
}
