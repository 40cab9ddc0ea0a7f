#pragma once
// TTimer: a component that fires OnTimer every Interval milliseconds while Enabled.

#include "runtime/component.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* Owner);
  ~TTimer() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool Value);
  // Milliseconds; 0 stops the timer as Enabled false does.
  unsigned Interval() const { return IntervalMs; }
  void SetInterval(unsigned Value);

  const TNotifyEvent& OnTimer() const { return TimerEvent; }
  void SetOnTimer(TNotifyEvent Value) { TimerEvent = std::move(Value); }

  void Loaded() override;

 private:
  void UpdateTimer();
  void Fire();

  bool IsEnabled = true;
  unsigned IntervalMs = 1000;
  uint64_t Handle = 0;
  TNotifyEvent TimerEvent;
};
