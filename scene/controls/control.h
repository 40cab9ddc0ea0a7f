#pragma once
// TlxControl: the base of the styled controls. A control paints nothing itself: it finds a
// named style (a tree of shapes, texts, effects and animations), attaches a copy of it as its
// first child, and binds the copy's named parts to push its own state into them.

#include <string>

#include "scene/core/visual_object.h"

class TlxControl : public TlxVisualObject {
 public:
  explicit TlxControl(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The style resource to use; empty derives it from the class name ("TlxButton" ->
  // "Buttonstyle").
  const std::string& Resource() const { return ResourceValue; }
  void SetResource(const std::string& Value);
  // The attached style copy, child 0; nullptr while the control has none.
  TlxVisualObject* StyleObject() const { return Style; }

  // Looks up, copies and attaches the style when it is stale.
  void ApplyStyle() override;
  // Every control has its style before it is first painted.
  void BeforePaint() override;
  void UpdateStyle() override;
  void RemoveObject(TlxObject* Object) override;

 protected:
  // Called after a style copy was attached: find the parts by name and push state into them.
  virtual void BindStyle() {}
  bool HitNeedsEnabled() const override { return true; }

 private:
  void AttachStyle();

  std::string ResourceValue;
  TlxVisualObject* Style = nullptr;
  bool StyleStale = true;
};
