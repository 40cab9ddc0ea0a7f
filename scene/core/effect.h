#pragma once
// TlxEffect: the base of the bitmap effects. An effect is a non-visual child of a visual
// object; the object renders itself into a bitmap, hands it to each enabled effect, and
// paints the result around, instead of, or over its own painting.

#include <string>

#include "scene/core/geometry.h"
#include "scene/core/object.h"

class TlxBitmap;
class TlxCanvas;

class TlxEffect : public TlxObject {
 public:
  explicit TlxEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool Enabled() const { return EnabledValue; }
  void SetEnabled(bool Value);
  // Conditions that switch Enabled; the last condition naming a property decides.
  const std::string& Trigger() const { return TriggerText; }
  void SetTrigger(const std::string& Value);
  // The object's own painting is skipped while this effect is enabled.
  bool SuppressObjectPaint() const { return SuppressesObject; }
  // The effects are painted over the object rather than under it.
  bool PaintAfterObject() const { return PaintsAfter; }

  // The rectangle, in the object's local coordinates, that the output covers when the object
  // occupies R.
  virtual TlxRect EffectRect(const TlxRect& R) { return R; }
  // Where the object's top-left corner lies inside the effect bitmap, in pixels.
  virtual TlxPoint EffectOffset() { return {}; }
  // Rewrites Bitmap (the object rendered at Scale, offset by EffectOffset) into the output.
  virtual void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale);
  // Sets Enabled from the trigger conditions when the announcement concerns them.
  virtual void ApplyTrigger(TlxObject* Instance, std::string_view TriggerName);

 protected:
  // Marks the parent's effect bitmap and update rectangle stale and repaints the parent,
  // including the margin of this effect even when it was just switched off.
  void RefreshParent();
  bool SuppressesObject = false;
  bool PaintsAfter = false;

 private:
  bool EnabledValue = true;
  std::string TriggerText;
};
