#pragma once
// TlxPropertyAnimation: the base of the animations that change one published property named
// by a path from their parent, such as "Fill.Color", "Margins.Top" or "Parent.Position.Y".

#include <string>

#include "runtime/properties.h"
#include "scene/core/color.h"
#include "scene/objects/animation.h"

class TlxPropertyAnimation : public TlxAnimation {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Each dotted part that names an object property (a sub-object, a collection or a
  // referenced component such as Parent) steps into that object; other parts are skipped.
  // The rest names the animated property. Names compare without regard to ASCII case.
  const std::string& PropertyName() const { return PathText; }
  // Forgets the resolved target, so that the next start resolves the new path.
  void SetPropertyName(const std::string& Value);
  // Read the property's value into the start value when the animation starts.
  bool StartFromCurrent() const { return FromCurrent; }
  void SetStartFromCurrent(bool Value) { FromCurrent = Value; }

  // The animated property, resolved at start; empty before that and when the path names
  // nothing.
  const TPropertyRef& Target() const { return Resolved; }

  // Resolves the path, reads the current value when StartFromCurrent, then starts.
  void Start() override;
  // A moved animation animates its new parent.
  void ParentChanged() override;

 protected:
  explicit TlxPropertyAnimation(TComponent* Owner) : TlxAnimation(Owner) {}
  // Resolves PropertyName unless a target is resolved already; whether one is.
  bool ResolveTarget();
  // The object the target property holds when it is of class T, else nullptr.
  template <class T>
  T* TargetObject() const {
    if (!Resolved || !Resolved.Info->GetObj) return nullptr;
    return dynamic_cast<T*>(Resolved.Info->GetObj(*Resolved.Instance));
  }
  // A float property's value, or a colour held as text by a string property or as a number
  // by an integer property. Reading answers false, and writing does nothing, for a property
  // of another kind or none.
  bool ReadTargetFloat(float& Value) const;
  void WriteTargetFloat(float Value) const;
  bool ReadTargetColor(TlxColor& Value) const;
  void WriteTargetColor(TlxColor Value) const;
  // Copies the target's current value into the start value.
  virtual void ReadCurrentValue() {}
  void TargetGone() override;

 private:
  void Forget();

  std::string PathText;
  bool FromCurrent = false;
  TPropertyRef Resolved;
};
