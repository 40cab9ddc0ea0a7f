/*
 * Implements weak references from a brush to another object. A reference joins its target's
 * free-notify list, and ObjectFreed sets the pointer to nullptr when that object is destroyed. The
 * typed references only cast the stored TlxObject back. Their setters and Assign all go through
 * SetTarget.
 */
#include "scene/core/brush_references.h"

#include "scene/core/brush_object.h"
#include "scene/core/visual_object.h"

const TClassInfo& TlxObjectReference::StaticClass() {
  static const TClassInfo info("TlxObjectReference", &TPersistent::StaticClass(), nullptr, {}, {});
  return info;
}

// Leaves the target's list, so a target destroyed later does not call ObjectFreed on this
// destroyed reference.
TlxObjectReference::~TlxObjectReference() {
  if (Referenced) Referenced->RemoveFreeNotify(this);
}

// OnChange fires after the new pointer is stored but before the reference joins the new target's
// list, so a handler already sees the new Target.
void TlxObjectReference::SetTarget(TlxObject* Value) {
  if (Value == Referenced) return;
  if (Referenced) Referenced->RemoveFreeNotify(this);
  Referenced = Value;
  OnChange(this);
  if (Referenced) Referenced->AddFreeNotify(this);
}

// The pointer is cleared without raising OnChange, so the owning brush is not told that its object
// is gone.
void TlxObjectReference::ObjectFreed(TlxObject* Object) {
  if (Object == Referenced) Referenced = nullptr;
}

const TClassInfo& TlxBrushResource::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBrushResource, TlxObjectReference>(
      "TlxBrushResource",
      {Published<&TlxBrushResource::Resource, &TlxBrushResource::SetResource>("Resource")});
  return info;
}

// SetTarget is reached here only through SetResource, so the stored object is a TlxBrushObject or
// nullptr.
TlxBrushObject* TlxBrushResource::Resource() const {
  return static_cast<TlxBrushObject*>(Target());
}

void TlxBrushResource::SetResource(TlxBrushObject* Value) {
  SetTarget(Value);
}

TlxBrush* TlxBrushResource::ResourceBrush() const {
  return Resource() ? Resource()->Brush() : nullptr;
}

// The source's target is shared, not copied. A different target notifies through SetTarget.
void TlxBrushResource::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxBrushResource*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  SetResource(source->Resource());
}

const TClassInfo& TlxVisual::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxVisual, TlxObjectReference>(
      "TlxVisual",
      {Published<&TlxVisual::VisualObject, &TlxVisual::SetVisualObject>("VisualObject")});
  return info;
}

TlxVisualObject* TlxVisual::VisualObject() const {
  return static_cast<TlxVisualObject*>(Target());
}

void TlxVisual::SetVisualObject(TlxVisualObject* Value) {
  SetTarget(Value);
}

void TlxVisual::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxVisual*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  SetVisualObject(source->VisualObject());
}
