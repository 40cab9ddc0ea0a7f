#include "scene/objects/animation_timer.h"

#include <algorithm>
#include <utility>

#include "platform/application.h"
#include "platform/backend.h"
#include "scene/core/scene_host.h"
#include "scene/objects/animation.h"

namespace {

TAniThread* TheTimer = nullptr;
float FrameTime = 0;

// Registers a walk's position for the time of the walk.
class TWalkScope {
 public:
  TWalkScope(std::vector<int*>& Walks, int* Cursor) : Walks(Walks) { Walks.push_back(Cursor); }
  ~TWalkScope() { Walks.pop_back(); }
  TWalkScope(const TWalkScope&) = delete;
  TWalkScope& operator=(const TWalkScope&) = delete;

 private:
  std::vector<int*>& Walks;
};

}  // namespace

float AnimationFrameTime() {
  return FrameTime;
}

TAniThread& TAniThread::Instance() {
  if (!TheTimer) TheTimer = new TAniThread;
  return *TheTimer;
}

TAniThread* TAniThread::Existing() {
  return TheTimer;
}

TAniThread::TAniThread() : CreatedMilliseconds(Platform().NowMilliseconds()) {
  SetLastSceneHostGoneHandler(&TAniThread::LastSceneHostGone);
}

TAniThread::~TAniThread() {
  StopPlatformTimer();
}

void TAniThread::LastSceneHostGone() {
  if (!TheTimer) return;
  // Freed from inside a tick (a handler closed the last window): the walk still needs the
  // list, so the timer goes when the walk is over.
  if (!TheTimer->Walks.empty()) {
    TheTimer->FreeAfterWalk = true;
    return;
  }
  delete std::exchange(TheTimer, nullptr);
}

void TAniThread::Add(TlxAnimation* Animation) {
  Remove(Animation);
  List.push_back(Animation);
  if (!Handle) StartPlatformTimer();
}

void TAniThread::Remove(TlxAnimation* Animation) {
  const auto found = std::find(List.begin(), List.end(), Animation);
  if (found == List.end()) return;
  const int index = static_cast<int>(found - List.begin());
  List.erase(found);
  // Entries below a walk's position move down by one, the walk's own with them.
  for (int* cursor : Walks)
    if (index < *cursor) --*cursor;
  if (List.empty()) StopPlatformTimer();
}

void TAniThread::Tick() {
  const double now = SecondsNow();
  const float delta = static_cast<float>(now - LastTime);
  LastTime = now;
  FrameTime = delta;
  Walk(delta);
  if (!FreeAfterWalk || !Walks.empty()) return;
  FreeAfterWalk = false;
  if (LiveSceneHosts() == 0) delete std::exchange(TheTimer, nullptr);
}

void TAniThread::Walk(float Delta) {
  int cursor = static_cast<int>(List.size()) - 1;
  TWalkScope scope(Walks, &cursor);
  for (; cursor >= 0; --cursor) {
    TlxAnimation* animation = List[cursor];
    if (!animation->IsRunning()) continue;
    // One animation's failure goes to the error report; the others still advance.
    GuardedCall([animation, Delta] { animation->Tick(Delta); });
  }
}

void TAniThread::StartPlatformTimer() {
  // Elapsed time counts from the restart, not from the last tick before the pause.
  LastTime = SecondsNow();
  Handle = Platform().StartTimer(Interval, [this] { Tick(); });
}

void TAniThread::StopPlatformTimer() {
  if (Handle && PlatformInstalled()) Platform().StopTimer(Handle);
  Handle = 0;
}

double TAniThread::SecondsNow() const {
  return (Platform().NowMilliseconds() - CreatedMilliseconds) / 1000;
}
