/*
 * Keeps one platform timer running only while the component is enabled, has a nonzero interval and
 * IsLoading is false. Each change of Enabled or Interval re-evaluates this, and so does the end of
 * loading. Each tick runs the OnTimer handler through GuardedCall.
 */
#include "platform/timer.h"

#include "platform/application.h"
#include "platform/backend.h"

const TClassInfo& TTimer::StaticClass() {
  static const TClassInfo info = DescribeClass<TTimer, TComponent>(
      "TTimer",
      {
          Published<&TTimer::Enabled, &TTimer::SetEnabled>("Enabled").DefaultValue(true),
          Published<&TTimer::Interval, &TTimer::SetInterval>("Interval").DefaultValue(1000),
          Published<&TTimer::OnTimer, &TTimer::SetOnTimer>("OnTimer"),
      });
  return info;
}

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {
  UpdateTimer();
}

TTimer::~TTimer() {
  if (Handle && PlatformInstalled()) Platform().StopTimer(Handle);
}

void TTimer::SetEnabled(bool Value) {
  if (Value == IsEnabled) return;
  IsEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == IntervalMs) return;
  IntervalMs = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // The old timer is always stopped and Handle cleared first, so a change never leaves two timers
  // or a stale handle behind.
  if (Handle) Platform().StopTimer(std::exchange(Handle, 0));
  if (IsEnabled && IntervalMs > 0 && !IsLoading())
    Handle = Platform().StartTimer(IntervalMs, [this] { Fire(); });
}

void TTimer::Fire() {
  GuardedCall([this] { TimerEvent(this); });
}
