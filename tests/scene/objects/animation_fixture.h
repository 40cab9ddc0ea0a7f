#pragma once
// The stage of the animation tests: a scene in an offscreen window whose virtual clock drives
// the shared animation timer, and a box that publishes what animations change: a fill brush,
// a float that refuses negative values, and a pressed state it announces as a trigger.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/exceptions.h"
#include "scene/core/brush.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/animation_classes.h"
#include "scene/objects/animation_timer.h"

class TBrushBox : public TlxVisualObject {
 public:
  explicit TBrushBox(TComponent* Owner)
      : TlxVisualObject(Owner), FillBrush(std::make_unique<TlxBrush>(lxBrushSolid, 0xFF000000)) {
    FillBrush->OnChange = TNotifyEvent(this, &TBrushBox::FillChanged);
  }

  static const TClassInfo& StaticClass() {
    static const TClassInfo info = DescribeClass<TBrushBox, TlxVisualObject>(
        "TBrushBox", {
                         Published<&TBrushBox::Fill>("Fill"),
                         Published<&TBrushBox::IsPressed>("IsPressed").NotStored(),
                         Published<&TBrushBox::Level, &TBrushBox::SetLevel>("Level"),
                     });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBrush* Fill() const { return FillBrush.get(); }
  bool IsPressed() const { return PressedState; }
  // Stores the state and announces it, as a button does.
  void SetPressed(bool Value) {
    PressedState = Value;
    Trigger("IsPressed");
  }
  // The hover state without a pointer, announcing nothing.
  void SetHovered(bool Value) { SetIsMouseOver(Value); }
  float Level() const { return LevelValue; }
  void SetLevel(float Value) {
    if (Value < 0) throw EInvalidOperation("Level below zero");
    LevelValue = Value;
  }

  void Paint() override {
    TlxCanvas* canvas = GetCanvas();
    canvas->Fill()->Assign(*FillBrush);
    canvas->FillRect(GetLocalRect(), 0, 0, AllCorners, GetAbsoluteOpacity(), lxCornerRound);
  }

 private:
  void FillChanged(TObject*) { Repaint(); }

  std::unique_ptr<TlxBrush> FillBrush;
  bool PressedState = false;
  float LevelValue = 0;
};

class AnimationFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterAnimationClasses();
    RegisterClass(TBrushBox::StaticClass());
    Application().OnException = [this](const std::exception& E) { Errors.push_back(E.what()); };
  }

  // A box at (X, Y) of 40 x 40 under the root.
  TBrushBox* AddBrushBox(float X = 10, float Y = 10) {
    auto* box = new TBrushBox(nullptr);
    box->SetBounds(X, Y, 40, 40);
    box->SetParent(Root);
    return box;
  }
  // An animation of class T under Parent.
  template <class T>
  static T* Animate(TlxObject* Parent, float Duration = 0.2f) {
    auto* animation = new T(nullptr);
    animation->SetParent(Parent);
    animation->SetDuration(Duration);
    return animation;
  }
  // Moves the virtual clock; the shared timer ticks every 25 ms of it.
  void Run(double Milliseconds) { Backend->AdvanceTime(Milliseconds); }
  static size_t Listed() {
    TAniThread* timer = TAniThread::Existing();
    return timer ? timer->Animations().size() : 0;
  }
  static bool TimerTicking() {
    TAniThread* timer = TAniThread::Existing();
    return timer && timer->Ticking();
  }

  std::vector<std::string> Errors;
};
