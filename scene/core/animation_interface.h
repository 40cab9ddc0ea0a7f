#pragma once
// What the object tree needs of an animation child: starting and stopping it by name and by
// the trigger announcements of the objects it animates. The animations implement it.

#include <string_view>

class TlxObject;

class IlxAnimation {
 public:
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Starts the animation when its trigger conditions hold for Instance.
  virtual void ApplyTrigger(TlxObject* Instance, std::string_view TriggerName) = 0;
  virtual bool HasTrigger() const = 0;
  virtual bool IsRunning() const = 0;

 protected:
  ~IlxAnimation() = default;
};
