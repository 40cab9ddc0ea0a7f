#pragma once
// Weak references a brush paints with: a named brush of the style resources, or a live
// visual object. Both forget their object when it is destroyed.

#include "runtime/persistent.h"
#include "scene/core/object.h"

class TlxBrush;
class TlxBrushObject;
class TlxVisualObject;

// Holds Target weakly through the object's free-notify list; the base of both references.
class TlxObjectReference : public TPersistent, protected IlxFreeNotification {
 public:
  ~TlxObjectReference() override;
  TlxObjectReference() = default;
  TlxObjectReference(const TlxObjectReference&) = delete;
  TlxObjectReference& operator=(const TlxObjectReference&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TNotifyEvent OnChange;

 protected:
  TlxObject* Target() const { return Referenced; }
  // Same object: nothing. Otherwise leaves the old one, stores, notifies, joins the new one.
  void SetTarget(TlxObject* Value);
  void ObjectFreed(TlxObject* Object) override;

 private:
  TlxObject* Referenced = nullptr;
};

class TlxBrushResource : public TlxObjectReference {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBrushObject* Resource() const;
  void SetResource(TlxBrushObject* Value);
  // The brush of the referenced brush object, or nullptr without a reference.
  TlxBrush* ResourceBrush() const;
  void Assign(const TPersistent& Source) override;
};

// The visual object a visual brush paints.
class TlxVisual : public TlxObjectReference {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxVisualObject* VisualObject() const;
  void SetVisualObject(TlxVisualObject* Value);
  void Assign(const TPersistent& Source) override;
};
