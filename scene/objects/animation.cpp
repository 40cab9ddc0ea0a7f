/*
 * Start puts an animation on the shared timer, or applies its end value at once when it cannot run
 * timed; each Tick advances Time and applies the eased value through ProcessAnimation; Stop or the
 * end of a pass fires OnFinish. Time runs from 0 to Duration, backwards when Inverse, wrapping or
 * bouncing with Loop and AutoReverse. StaticClass publishes the properties with their default
 * values.
 */
#include "scene/objects/animation.h"

#include <cmath>

#include "platform/backend.h"
#include "scene/core/trigger.h"
#include "scene/core/visual_object.h"
#include "scene/objects/animation_timer.h"

namespace {

// Shorter passes are applied at once: the shipped styles switch instantly with 0.00001 s.
constexpr float MinTimedDuration = 0.001f;

}  // namespace

const TClassInfo& TlxAnimation::StaticClass() {
  using A = TlxAnimation;
  static const TClassInfo info = DescribeClass<A, TlxObject>(
      "TlxAnimation",
      {
          Published<&A::AnimationType, &A::SetAnimationType>("AnimationType")
              .DefaultValue(lxAnimationIn),
          Published<&A::AutoReverse, &A::SetAutoReverse>("AutoReverse").DefaultValue(false),
          Published<&A::Enabled, &A::SetEnabled>("Enabled").DefaultValue(false),
          Published<&A::Duration, &A::SetDuration>("Duration"),
          Published<&A::Interpolation, &A::SetInterpolation>("Interpolation")
              .DefaultValue(lxInterpolationLinear),
          Published<&A::Inverse, &A::SetInverse>("Inverse").DefaultValue(false),
          Published<&A::HideOnFinish, &A::SetHideOnFinish>("HideOnFinish").DefaultValue(false),
          Published<&A::Loop, &A::SetLoop>("Loop").DefaultValue(false),
          Published<&A::Trigger, &A::SetTrigger>("Trigger"),
          Published<&A::OnFinish, &A::SetOnFinish>("OnFinish"),
      });
  return info;
}

TlxAnimation::TlxAnimation(TComponent* Owner) : TlxObject(Owner) {}

TlxAnimation::~TlxAnimation() {
  Destroying();
  LeaveTimer();
}

// While designing or loading only the flag is stored; Loaded starts the animation later.
void TlxAnimation::SetEnabled(bool Value) {
  if (Value == EnabledValue) return;
  EnabledValue = Value;
  if (InDesignMode() || IsLoading()) return;
  if (Value)
    Start();
  else
    Stop();
}

void TlxAnimation::SetDuration(float Value) {
  // NaN, infinite and negative durations would make a pass that never ends or runs
  // backwards; they switch at once like a zero duration.
  DurationValue = std::isfinite(Value) && Value > 0 ? Value : 0;
}

// When Instant, Time is 0 or 1 over a duration of 1, so the ease yields the start or end value
// even when Duration is 0.
float TlxAnimation::NormalizedTime() const {
  return Ease(InterpolationValue, TypeValue, Time, Instant ? 1 : DurationValue);
}

void TlxAnimation::Start() {
  if (ParentHidden()) return;
  if (!CanRunOnTimer()) return ApplyAtOnce();
  Running = true;
  // The first value is applied now, not at the first tick.
  Time = InverseValue ? DurationValue : 0;
  ApplyValue();
  TAniThread::Instance().Add(this);
  EnabledValue = true;
}

void TlxAnimation::Stop() {
  if (!Running) return;
  LeaveTimer();
  Time = InverseValue ? 0 : DurationValue;
  ApplyValue();
  // Running and Enabled are cleared before Finish, since the handler may free the animation.
  Running = false;
  EnabledValue = false;
  Finish();
}

void TlxAnimation::ApplyTrigger(TlxObject* Instance, std::string_view TriggerName) {
  if (TriggerText.empty() || !Instance || !TriggerMentions(TriggerText, TriggerName)) return;
  // Unlike an effect's, an animation's conditions must all hold; the first failure decides.
  bool allHold = true;
  // The callback keeps the latest result and returns it, so allHold is false once a condition
  // fails.
  const bool evaluated = EvaluateTrigger(TriggerText, *Instance, [&allHold](bool Holds) {
    allHold = Holds;
    return Holds;
  });
  if (evaluated && allHold) Start();
}

void TlxAnimation::Tick(float Delta) {
  if (InDesignMode() || IsDestroying()) return;
  // Hiding the parent stops a running animation, jumping to its end value.
  if (ParentHidden()) {
    Stop();
    return;
  }
  if (!Running) return;
  Advance(Delta);
  ApplyValue();
  // Advance cleared Running at the end of a pass without Loop; only then does the animation leave
  // the timer, and OnFinish fires only while there is a scene.
  if (Running) return;
  LeaveTimer();
  EnabledValue = false;
  if (Scene()) Finish();
}

void TlxAnimation::Loaded() {
  TlxObject::Loaded();
  if (EnabledValue && !InDesignMode()) Start();
}

void TlxAnimation::WatchTarget(TComponent* Holder) {
  if (Holder == this) Holder = nullptr;  // nothing to watch: a freed animation never runs
  if (Holder == Watched) return;
  if (Watched) RemoveFreeNotification(Watched);
  Watched = Holder;
  if (Holder) FreeNotification(Holder);
}

void TlxAnimation::Notification(TComponent* Component, TOperation Operation) {
  TlxObject::Notification(Component, Operation);
  if (Operation != opRemove || !Component || Component != Watched) return;
  Watched = nullptr;
  TargetGone();
}

bool TlxAnimation::InDesignMode() const {
  IlxScene* scene = Scene();
  TComponent* host = scene ? scene->GetComponent() : nullptr;
  return host && host->ComponentState().Contains(csDesigning);
}

bool TlxAnimation::ParentHidden() const {
  TlxObject* parent = Parent();
  return parent && parent->IsVisual() && !static_cast<TlxVisualObject*>(parent)->Visible();
}

bool TlxAnimation::CanRunOnTimer() const {
  return DurationValue >= MinTimedDuration && Scene() && !InDesignMode() && PlatformInstalled();
}

// Time 1 with Instant gives the end value (0 gives the start value when Inverse); the state is
// reset to idle before Finish.
void TlxAnimation::ApplyAtOnce() {
  LeaveTimer();  // a running animation restarted with no time left
  Instant = true;
  Running = true;
  Time = InverseValue ? 0 : 1;
  ApplyValue();
  Instant = false;
  Running = false;
  Time = 0;
  EnabledValue = false;
  Finish();
}

// With Duration 1, Time 0.98 and Delta 0.05, Time clamps to 1. Without Loop the pass ends; with
// Loop and AutoReverse it turns back; with Loop alone Time restarts at 0, so ApplyValue applies
// the start value, not the end one. Inverse mirrors this at 0.
void TlxAnimation::Advance(float Delta) {
  Time += InverseValue ? -Delta : Delta;
  if (Time >= DurationValue) {
    Time = DurationValue;
    if (!LoopValue)
      Running = false;
    else if (AutoReverseValue)
      InverseValue = true;
    else
      Time = 0;
  } else if (Time <= 0) {
    Time = 0;
    if (!LoopValue)
      Running = false;
    else if (AutoReverseValue)
      InverseValue = false;
    else
      Time = DurationValue;
  }
}

void TlxAnimation::ApplyValue() {
  try {
    ProcessAnimation();
  } catch (...) {
    // A value the target refuses would fail again on every tick: the animation ends here.
    LeaveTimer();
    Running = false;
    Instant = false;
    EnabledValue = false;
    throw;
  }
}

void TlxAnimation::LeaveTimer() {
  if (TAniThread* timer = TAniThread::Existing()) timer->Remove(this);
}

void TlxAnimation::Finish() {
  // A copy: the handler may free this animation, and its event with it.
  const TNotifyEvent handler = FinishEvent;
  handler(this);
}
