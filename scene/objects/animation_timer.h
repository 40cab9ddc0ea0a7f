#pragma once
// TAniThread: the one timer that advances every running animation of the process, every
// 25 ms on the platform timer (on the user-interface thread, despite its name). It exists from
// the first animation that starts in a scene until the last scene host is freed, and its
// platform timer runs only while some animation does, so that an idle window stays asleep.

#include <cstdint>
#include <vector>

class TlxAnimation;

class TAniThread {
 public:
  static constexpr unsigned Interval = 25;

  // The process-wide timer, created on first request.
  static TAniThread& Instance();
  // The timer when it exists, else nullptr.
  static TAniThread* Existing();

  // Appends Animation to the running list. A listed one moves to the end instead, so that
  // a restart is advanced from the next tick on and never listed twice.
  void Add(TlxAnimation* Animation);
  void Remove(TlxAnimation* Animation);
  // The running list, in order.
  const std::vector<TlxAnimation*>& Animations() const { return List; }
  // Whether the platform timer runs.
  bool Ticking() const { return Handle != 0; }

 private:
  TAniThread();
  ~TAniThread();
  TAniThread(const TAniThread&) = delete;
  TAniThread& operator=(const TAniThread&) = delete;

  static void LastSceneHostGone();
  void Tick();
  // Advances the animations of the list, last to first; entries removed meanwhile are
  // skipped and entries added meanwhile wait for the next tick.
  void Walk(float Delta);
  void StartPlatformTimer();
  void StopPlatformTimer();
  // Seconds since the timer was created.
  double SecondsNow() const;

  std::vector<TlxAnimation*> List;
  // The positions of the walks in progress: a handler may pump events, which ticks again.
  std::vector<int*> Walks;
  double CreatedMilliseconds = 0;
  double LastTime = 0;
  uint64_t Handle = 0;
  bool FreeAfterWalk = false;
};

// The duration in seconds of the last tick of the shared timer (0 before the first).
float AnimationFrameTime();
