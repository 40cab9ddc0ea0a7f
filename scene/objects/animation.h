#pragma once
// TlxAnimation: the base of the animations, non-visual children that change a property of
// their parent (or of an object reached from it) over time. An animation runs on the shared
// timer (TAniThread) once started by Start, by its Enabled property, by a trigger
// announcement of the object it styles, or after loading with Enabled set.

#include <string>
#include <string_view>

#include "scene/core/animation_interface.h"
#include "scene/core/object.h"
#include "scene/objects/easing.h"

class TlxAnimation : public TlxObject, public IlxAnimation {
 public:
  explicit TlxAnimation(TComponent* Owner);
  // Leaves the running list: a freed animation is never ticked.
  ~TlxAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // --- Published ---
  TlxAnimationType AnimationType() const { return TypeValue; }
  void SetAnimationType(TlxAnimationType Value) { TypeValue = Value; }
  // With Loop: play back and forth instead of wrapping around.
  bool AutoReverse() const { return AutoReverseValue; }
  void SetAutoReverse(bool Value) { AutoReverseValue = Value; }
  // Setting it starts or stops the animation; it reads true while the animation runs.
  bool Enabled() const { return EnabledValue; }
  void SetEnabled(bool Value);
  // Seconds of one pass. Values that are not a finite positive number count as 0.
  float Duration() const { return DurationValue; }
  void SetDuration(float Value);
  TlxInterpolationType Interpolation() const { return InterpolationValue; }
  void SetInterpolation(TlxInterpolationType Value) { InterpolationValue = Value; }
  // Play from the end towards the start; AutoReverse flips it at each end.
  bool Inverse() const { return InverseValue; }
  void SetInverse(bool Value) { InverseValue = Value; }
  // Kept for streams; the engine does not act on it.
  bool HideOnFinish() const { return HideOnFinishValue; }
  void SetHideOnFinish(bool Value) { HideOnFinishValue = Value; }
  bool Loop() const { return LoopValue; }
  void SetLoop(bool Value) { LoopValue = Value; }
  // Conditions such as "IsMouseOver=true;IsPressed=false" that start the animation when all
  // those naming a boolean property of the announcing object hold.
  const std::string& Trigger() const { return TriggerText; }
  void SetTrigger(const std::string& Value) { TriggerText = Value; }
  // Fired when a pass ends without Loop, and when the animation is stopped.
  const TNotifyEvent& OnFinish() const { return FinishEvent; }
  void SetOnFinish(TNotifyEvent Value) { FinishEvent = std::move(Value); }

  // --- State ---
  // Seconds into the current pass.
  float CurrentTime() const { return Time; }
  // The eased progress of the current pass, 0 to 1 (Elastic and Back overshoot).
  float NormalizedTime() const;

  // --- Running ---
  // Applies the start value and runs on the shared timer; with a duration below 1 ms, or
  // without a scene, applies the end value at once and finishes. Restarts a running one.
  // Nothing happens while the parent is hidden.
  void Start() override;
  // Applies the end value of the pass (the start value when Inverse) and finishes.
  void Stop() override;
  void ApplyTrigger(TlxObject* Instance, std::string_view TriggerName) override;
  bool HasTrigger() const override { return !TriggerText.empty(); }
  bool IsRunning() const override { return Running; }
  // Applies the value for NormalizedTime to the target. Nothing in the base.
  virtual void ProcessAnimation() {}
  // One step of the shared timer: Delta seconds later.
  void Tick(float Delta);

  void Loaded() override;

 protected:
  // Keeps track of the component that holds the animated value: TargetGone runs when it is
  // destroyed, so that no value is written into freed memory.
  void WatchTarget(TComponent* Holder);
  virtual void TargetGone() {}
  void Notification(TComponent* Component, TOperation Operation) override;
  bool InDesignMode() const;

 private:
  bool ParentHidden() const;
  bool CanRunOnTimer() const;
  void ApplyAtOnce();
  // Steps CurrentTime by Delta and handles the ends of the pass.
  void Advance(float Delta);
  // ProcessAnimation; when it raises, the animation is taken out of the running list first.
  void ApplyValue();
  void LeaveTimer();
  // Fires OnFinish; the handler may free the animation, so nothing may follow a call.
  void Finish();

  TlxAnimationType TypeValue = lxAnimationIn;
  bool AutoReverseValue = false;
  bool EnabledValue = false;
  float DurationValue = 0.2f;
  TlxInterpolationType InterpolationValue = lxInterpolationLinear;
  bool InverseValue = false;
  bool HideOnFinishValue = false;
  bool LoopValue = false;
  std::string TriggerText;
  TNotifyEvent FinishEvent;

  float Time = 0;
  bool Running = false;
  // Set while an animation that cannot run on the timer applies its end value at once.
  bool Instant = false;
  TComponent* Watched = nullptr;
};
