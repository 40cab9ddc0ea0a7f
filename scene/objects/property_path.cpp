/*
 * Resolves a dotted property path, walked from the animation's parent, into a cached reference to
 * one published property, then reads or writes that property as a float or a colour. ResolveTarget
 * fills Resolved once and keeps it until the path or the parent changes or the target goes away.
 * The read and write helpers check the property's kind on every call and do nothing on a mismatch.
 */
#include "scene/objects/property_path.h"

#include <string_view>

namespace {

// A path part is stepped into only when its property is of an object kind and has a getter.
bool HoldsObject(const TPropInfo& Info) {
  return (Info.Kind == tkClass || Info.Kind == tkCollection || Info.Kind == tkComponent) &&
         Info.GetObj;
}

}  // namespace

const TClassInfo& TlxPropertyAnimation::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TlxPropertyAnimation, TlxAnimation>("TlxPropertyAnimation");
  return info;
}

void TlxPropertyAnimation::SetPropertyName(const std::string& Value) {
  if (Value == PathText) return;
  PathText = Value;
  Forget();
}

void TlxPropertyAnimation::Start() {
  // Resolution runs even when StartFromCurrent is off, so Target() is filled after any start that
  // finds the property; the base start runs whether or not it succeeded.
  if (ResolveTarget() && FromCurrent) ReadCurrentValue();
  TlxAnimation::Start();
}

void TlxPropertyAnimation::ParentChanged() {
  TlxAnimation::ParentChanged();
  Forget();
}

bool TlxPropertyAnimation::ResolveTarget() {
  if (Resolved) return true;
  TPersistent* target = Parent();
  // The last component on the way owns the target (or is it); its end ends the animation's
  // hold on the target.
  TComponent* holder = Parent();
  std::string_view path = PathText;
  // For "Parent.Position.Y" the loop looks up Parent, then Position, stepping into each object,
  // and leaves "Y" for the final lookup; a null object from a getter ends the loop and resolution
  // fails.
  for (size_t dot = path.find('.'); target && dot != std::string_view::npos; dot = path.find('.')) {
    const TPropInfo* step = target->ClassType().FindProperty(path.substr(0, dot));
    path.remove_prefix(dot + 1);
    // A part that names no property, or a non-object one, is dropped and the walk stays on the
    // current object.
    if (!step || !HoldsObject(*step)) continue;
    target = step->GetObj(*target);
    if (auto* component = dynamic_cast<TComponent*>(target)) holder = component;
  }
  const TPropInfo* property = target ? target->ClassType().FindProperty(path) : nullptr;
  if (!property) return false;
  Resolved = {target, property};
  // Watches the last component met on the walk, or the parent when none was met.
  WatchTarget(holder);
  return true;
}

bool TlxPropertyAnimation::ReadTargetFloat(float& Value) const {
  if (!Resolved || Resolved.Info->Kind != tkFloat) return false;
  Value = static_cast<float>(Resolved.Info->GetFloat(*Resolved.Instance));
  return true;
}

void TlxPropertyAnimation::WriteTargetFloat(float Value) const {
  if (Resolved && Resolved.Info->Kind == tkFloat && Resolved.Info->SetFloat)
    Resolved.Info->SetFloat(*Resolved.Instance, Value);
}

bool TlxPropertyAnimation::ReadTargetColor(TlxColor& Value) const {
  if (!Resolved) return false;
  const TPropInfo& info = *Resolved.Info;
  if (info.Kind == tkString)
    Value = ColorFromText(info.GetStr(*Resolved.Instance));
  else if (info.Kind == tkInteger)
    Value = static_cast<TlxColor>(info.GetOrd(*Resolved.Instance));
  else
    return false;
  return true;
}

void TlxPropertyAnimation::WriteTargetColor(TlxColor Value) const {
  if (!Resolved) return;
  const TPropInfo& info = *Resolved.Info;
  if (info.Kind == tkString && info.SetStr)
    info.SetStr(*Resolved.Instance, ColorToText(Value));
  else if (info.Kind == tkInteger && info.SetOrd)
    info.SetOrd(*Resolved.Instance, Value);
}

void TlxPropertyAnimation::TargetGone() {
  Resolved = {};
}

void TlxPropertyAnimation::Forget() {
  Resolved = {};
  // Also stops watching, unlike TargetGone, which only drops the reference.
  WatchTarget(nullptr);
}
