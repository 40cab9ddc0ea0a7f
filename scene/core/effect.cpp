/*
 * Registers TlxEffect's published Enabled and Trigger properties and implements their setters, the
 * trigger hook and the parent refresh. Every real change of Enabled, including one made by
 * ApplyTrigger, ends in RefreshParent, which does nothing while loading or when the parent is not
 * a visual object.
 */
#include "scene/core/effect.h"

#include "scene/core/trigger.h"
#include "scene/core/visual_object.h"

const TClassInfo& TlxEffect::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxEffect, TlxObject>(
      "TlxEffect",
      {
          Published<&TlxEffect::Enabled, &TlxEffect::SetEnabled>("Enabled").DefaultValue(true),
          Published<&TlxEffect::Trigger, &TlxEffect::SetTrigger>("Trigger"),
      });
  return info;
}

TlxEffect::TlxEffect(TComponent* Owner) : TlxObject(Owner) {}

void TlxEffect::SetEnabled(bool Value) {
  if (Value == EnabledValue) return;
  EnabledValue = Value;
  if (Value && Parent()) Parent()->InvalidateHasEffects();
  RefreshParent();
}

void TlxEffect::SetTrigger(const std::string& Value) {
  TriggerText = Value;
  if (Parent()) Parent()->InvalidateHasEffects();
}

void TlxEffect::ProcessBitmap(TlxCanvas&, TlxBitmap&, float) {}

void TlxEffect::ApplyTrigger(TlxObject* Instance, std::string_view TriggerName) {
  if (TriggerText.empty() || !Instance || !TriggerMentions(TriggerText, TriggerName)) return;
  // Stays false if the evaluator never calls back; otherwise each callback overwrites it, so the
  // last reported condition decides.
  bool result = false;
  EvaluateTrigger(TriggerText, *Instance, [&](bool Holds) {
    result = Holds;
    return true;
  });
  SetEnabled(result);
}

void TlxEffect::RefreshParent() {
  auto* parent = dynamic_cast<TlxVisualObject*>(Parent());
  if (IsLoading() || !parent) return;
  parent->InvalidateEffects();
  parent->InvalidateUpdateRect();
  // Enabled is forced true for the Repaint call and restored afterwards, so the parent's repaint
  // still counts this effect.
  const bool enabled = std::exchange(EnabledValue, true);
  parent->Repaint();
  EnabledValue = enabled;
}
