#pragma once
// TlxControl: the base of the styled controls. A control paints nothing itself: it finds a
// named style (a tree of shapes, texts, effects and animations), attaches a copy of it as its
// first child, and binds the copy's named parts to push its own state into them.

#include <string>
#include <string_view>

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
  // The part of the style copy named Name (ResourceName, any case); nullptr without a style or
  // such a part. Only the copy is searched, so children the control holds besides its style
  // never stand in for a missing part.
  TlxObject* FindStylePart(std::string_view Name) const;
  // The part named Name when it is of class T; a part of another class counts as missing.
  template <class T>
  T* StylePart(std::string_view Name) const {
    return dynamic_cast<T*>(FindStylePart(Name));
  }
  bool HitNeedsEnabled() const override { return true; }

 private:
  void AttachStyle();
  // Whether the control sits inside a style copy made from Origin: a style that holds a
  // control using that same style would otherwise copy itself without end.
  bool InsideCopyOf(const TlxObject* Origin) const;

  std::string ResourceValue;
  TlxVisualObject* Style = nullptr;
  // The style object the copy was made from; only compared, never followed.
  const TlxObject* StyleOrigin = nullptr;
  bool StyleStale = true;
  // The scene the style was looked up for: a control that moves into another scene (whose
  // Style may hold other styles) looks its style up again before it is painted there.
  IlxScene* StyleScene = nullptr;
};
