/*
 * Checks the float animation helpers. Each one adds a temporary animation child that runs from the
 * property's current value. Once it finishes, the child leaves both the object and the shared
 * timer's list. Run moves the virtual clock.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "scene/objects/animate_float.h"
#include "scene/objects/animation_fixture.h"

namespace {

class AnimateFloat : public AnimationFixture {};

TEST_F(AnimateFloat, AnimatesFromTheCurrentValueAndFreesItsAnimation) {
  TBrushBox* box = AddBrushBox();
  box->SetLevel(2);
  AnimateFloatTo(*box, "Level", 6);
  EXPECT_EQ(box->ChildrenCount(), 1);
  EXPECT_EQ(box->Level(), 2);
  Run(100);
  // Running linearly from 2 to 6 over the 0.2 s default, 100 ms is halfway, giving 4.
  EXPECT_NEAR(box->Level(), 4, 1e-4);
  Run(150);
  EXPECT_EQ(box->Level(), 6);
  EXPECT_EQ(box->ChildrenCount(), 0);
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(AnimateFloat, EasesAsAsked) {
  TBrushBox* box = AddBrushBox();
  AnimateFloatTo(*box, "Level", 1, 0.4f, lxAnimationIn, lxInterpolationQuadratic);
  Run(200);
  // Halfway through 0.4 s, quadratic easing in gives 0.5 squared, which is 0.25.
  EXPECT_NEAR(box->Level(), 0.25f, 1e-4);
}

TEST_F(AnimateFloat, ANoDurationSwitchIsFreedAtOnce) {
  TBrushBox* box = AddBrushBox();
  AnimateFloatTo(*box, "Opacity", 0.5f, 0);
  EXPECT_EQ(box->Opacity(), 0.5f);
  EXPECT_EQ(box->ChildrenCount(), 0);
}

TEST_F(AnimateFloat, TheWaitingFormReturnsAtTheEnd) {
  TBrushBox* box = AddBrushBox();
  const double before = Backend->NowMilliseconds();
  AnimateFloatToWait(*box, "Level", 3, 0.3f);
  EXPECT_EQ(box->Level(), 3);
  EXPECT_EQ(box->ChildrenCount(), 0);
  // The call returns only after at least 300 ms of virtual time, with the timer no longer ticking.
  EXPECT_GE(Backend->NowMilliseconds() - before, 300);
  EXPECT_FALSE(TimerTicking());
}

TEST_F(AnimateFloat, TheWaitingFormOutsideASceneSwitchesAtOnce) {
  TBrushBox box(nullptr);
  AnimateFloatToWait(box, "Level", 3);
  EXPECT_EQ(box.Level(), 3);
  EXPECT_EQ(box.ChildrenCount(), 0);
}

TEST_F(AnimateFloat, TheWaitEndsWhenTheObjectIsFreedMeanwhile) {
  TBrushBox* box = AddBrushBox();
  uint64_t timer = 0;
  timer = Platform().StartTimer(60, [&] {
    Platform().StopTimer(timer);
    delete box;
  });
  AnimateFloatToWait(*box, "Level", 3, 1);
  EXPECT_EQ(Root->ChildrenCount(), 0);
  // The wait ends when the box is freed at 60 ms rather than running the full second.
  EXPECT_LT(Backend->NowMilliseconds(), 1000);
  EXPECT_EQ(Listed(), 0u);
}

}  // namespace
