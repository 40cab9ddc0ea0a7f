/*
 * Creates a float animation as a child of Object that starts from the property's current value,
 * then either runs it detached or pumps events until it ends. The detached form frees the
 * animation from its own OnFinish handler. The waiting form watches the animation with a free
 * notification, so it deletes the animation only if nothing freed it while events were handled.
 */
#include "scene/objects/animate_float.h"

#include "platform/backend.h"
#include "scene/objects/property_animations.h"

namespace {

TlxFloatAnimation* CreateAnimation(TlxObject& Object, const std::string& PropertyName,
                                   float NewValue, float Duration, TlxAnimationType Type,
                                   TlxInterpolationType Interpolation) {
  auto* animation = new TlxFloatAnimation(nullptr);
  animation->SetParent(&Object);
  animation->SetPropertyName(PropertyName);
  animation->SetStartFromCurrent(true);
  animation->SetStopValue(NewValue);
  animation->SetDuration(Duration);
  animation->SetAnimationType(Type);
  animation->SetInterpolation(Interpolation);
  return animation;
}

// Tells whether a component has been destroyed: the object that owns a waited-for animation
// may go while the wait pumps events.
class TDestructionWatch final : public TComponent {
 public:
  explicit TDestructionWatch(TComponent* Watched) : TComponent(nullptr) {
    FreeNotification(Watched);
  }
  bool Gone() const { return WatchedGone; }

 protected:
  void Notification(TComponent* Component, TOperation Operation) override {
    TComponent::Notification(Component, Operation);
    if (Operation == opRemove) WatchedGone = true;
  }

 private:
  bool WatchedGone = false;
};

}  // namespace

void AnimateFloatTo(TlxObject& Object, const std::string& PropertyName, float NewValue,
                    float Duration, TlxAnimationType Type, TlxInterpolationType Interpolation) {
  TlxFloatAnimation* animation =
      CreateAnimation(Object, PropertyName, NewValue, Duration, Type, Interpolation);
  animation->SetOnFinish(TNotifyEvent([](TObject* Sender) { delete Sender; }));
  animation->Start();  // may already have finished, and freed it
}

void AnimateFloatToWait(TlxObject& Object, const std::string& PropertyName, float NewValue,
                        float Duration, TlxAnimationType Type, TlxInterpolationType Interpolation) {
  TlxFloatAnimation* animation =
      CreateAnimation(Object, PropertyName, NewValue, Duration, Type, Interpolation);
  // The watch is set up before Start, so a deletion during Start or during the loop is seen.
  const TDestructionWatch watch(animation);
  animation->Start();
  // The loop runs only when Start left the animation running; a duration below the timed minimum
  // finishes inside Start.
  if (animation->IsRunning())
    Platform().RunUntil([&] { return watch.Gone() || !animation->IsRunning(); });
  // Deleted here only if it survived the wait; something else may have freed it meanwhile.
  if (!watch.Gone()) delete animation;
}
