/*
 * Tests how property animations drive a named property of their parent on the fixture's animation
 * clock, whose ticks here are 0.025 s, so Run(100) advances four ticks. FadeIn builds the common
 * case, a 0.2 s opacity fade whose OnFinish counts into Finished. Each test starts an animation,
 * runs the clock in milliseconds and checks the property, the finish count and how many entries
 * the running list holds. The cases cover passes that switch at once, looping and reversing,
 * design mode, hidden parents, stopping and restarting, handlers that free or start animations or
 * the scene itself, refused values and loading from a stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/stream.h"
#include "runtime/stream_text.h"
#include "scene/core/position.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/property_animations.h"

namespace {

class Animations : public AnimationFixture {
 protected:
  // A linear float animation of the box's Opacity from 0 to 1.
  TlxFloatAnimation* FadeIn(TlxObject* Parent, float Duration = 0.2f) {
    auto* fade = Animate<TlxFloatAnimation>(Parent, Duration);
    fade->SetPropertyName("Opacity");
    fade->SetStartValue(0);
    fade->SetStopValue(1);
    // A later SetOnFinish replaces this counter, so tests that install their own handler count
    // only in that handler, if at all.
    fade->SetOnFinish(TNotifyEvent([this](TObject*) { ++Finished; }));
    return fade;
  }
  // Reset by hand in tests that build several fades and expect one finish from each.
  int Finished = 0;
};

TEST_F(Animations, AFadeFollowsTheClockAndFinishesOnce) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  EXPECT_EQ(box->Opacity(), 0);  // the start value at once
  EXPECT_TRUE(fade->Enabled());
  // Four ticks of 0.025 s are 0.1 of the 0.2 s pass, hence half opacity.
  Run(100);
  EXPECT_NEAR(box->Opacity(), 0.5f, 1e-5);
  EXPECT_NEAR(AnimationFrameTime(), 0.025f, 1e-6);
  // 250 ms in all passes the 0.2 s end; the value stops at the stop value instead of overshooting
  // it.
  Run(150);
  EXPECT_EQ(box->Opacity(), 1);
  EXPECT_EQ(Finished, 1);
  EXPECT_FALSE(fade->IsRunning());
  EXPECT_FALSE(fade->Enabled());
  // Ticks after the finish neither move the value nor report again.
  Run(100);
  EXPECT_EQ(Finished, 1);
}

TEST_F(Animations, TheFadeShowsInTheWindow) {
  TBrushBox* box = AddBrushBox(20, 20);
  box->Fill()->SetSolidColor(0xFF000000);
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  EXPECT_EQ(Pixel(40, 40), 0xFFFFFFFFu);  // transparent box on the white root
  // By 250 ms the fade has ended at full opacity, so the black fill shows.
  Run(250);
  EXPECT_EQ(Pixel(40, 40), 0xFF000000u);
}

TEST_F(Animations, InverseRunsFromTheStopValueBackToTheStartValue) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->SetInverse(true);
  fade->Start();
  EXPECT_EQ(box->Opacity(), 1);
  // Two ticks, 0.05 of 0.2 s, taken off the stop value: 1 − 0.25 = 0.75.
  Run(50);
  EXPECT_NEAR(box->Opacity(), 0.75f, 1e-5);
  Run(200);
  EXPECT_EQ(box->Opacity(), 0);
  EXPECT_EQ(Finished, 1);
}

// Passes of 0.09 s against ticks of 0.025 s: the ends are reached inside a tick, never by a
// sum of floats that happens to land on them.
TEST_F(Animations, LoopWithAutoReverseGoesBackAndForthForever) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box, 0.09f);
  fade->SetLoop(true);
  fade->SetAutoReverse(true);
  fade->Start();
  for (int pass = 0; pass < 3; ++pass) {
    // Four ticks make 0.1 s, past the 0.09 s end: the pass ends at 1 and the direction flips.
    Run(100);
    EXPECT_NEAR(box->Opacity(), 1, 1e-5);
    EXPECT_TRUE(fade->Inverse());
    Run(50);
    // The inverse pass counts from zero at the flip, the 0.01 s overshoot dropped: two ticks give
    // 1 − 0.05/0.09 = 0.04/0.09.
    EXPECT_NEAR(box->Opacity(), 0.04f / 0.09f, 1e-5);
    Run(50);
    EXPECT_NEAR(box->Opacity(), 0, 1e-5);
    EXPECT_FALSE(fade->Inverse());
  }
  // A looping animation never finishes, so OnFinish never ran.
  EXPECT_TRUE(fade->IsRunning());
  EXPECT_EQ(Finished, 0);
}

TEST_F(Animations, LoopAloneWrapsToTheStart) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box, 0.09f);
  fade->SetLoop(true);
  fade->Start();
  Run(75);
  EXPECT_NEAR(box->Opacity(), 0.075f / 0.09f, 1e-5);
  Run(25);  // past the end: the start value
  EXPECT_NEAR(box->Opacity(), 0, 1e-5);
  // The wrapped pass counts from the tick that wrapped: one more tick is 0.025 s into it.
  Run(25);
  EXPECT_NEAR(box->Opacity(), 0.025f / 0.09f, 1e-5);
  EXPECT_FALSE(fade->Inverse());
}

TEST_F(Animations, InverseLoopWrapsToTheEnd) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box, 0.09f);
  fade->SetLoop(true);
  fade->SetInverse(true);
  fade->Start();
  // Past the end of an inverse pass the loop wraps to the stop value, where the inverse pass
  // starts.
  Run(100);
  EXPECT_NEAR(box->Opacity(), 1, 1e-5);
  Run(25);
  // One tick into the new inverse pass: 1 − 0.025/0.09 = 0.065/0.09.
  EXPECT_NEAR(box->Opacity(), 0.065f / 0.09f, 1e-5);
}

// Durations that cannot run on the timer apply the end of the pass at once and finish; the
// property keeps what was set, except values that are not a duration at all.
TEST_F(Animations, ShortAndNonsenseDurationsSwitchAtOnce) {
  const struct {
    float Set;
    float Kept;
  } cases[] = {{0, 0},
               {0.00001f, 0.00001f},
               {0.0001f, 0.0001f},
               {-3, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Set);
    TBrushBox* box = AddBrushBox();
    TlxFloatAnimation* fade = FadeIn(box);
    // Negative, NaN and infinite values are stored as 0; small positive ones are kept as set.
    fade->SetDuration(c.Set);
    Finished = 0;
    fade->Start();
    EXPECT_EQ(box->Opacity(), 1);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(fade->IsRunning());
    EXPECT_FALSE(fade->Enabled());
    EXPECT_EQ(fade->Duration(), c.Kept);
    // Switching at once never puts the animation on the running list.
    EXPECT_EQ(Listed(), 0u);
    // An inverse pass ends at the start value, 0.
    fade->SetInverse(true);
    fade->Start();
    EXPECT_EQ(box->Opacity(), 0);
    delete box;
  }
}

// A tick is lost against such a duration: a forward pass runs on at its start, an inverse one
// stays at its end, which ends it. Either way every value stays finite.
TEST_F(Animations, HugeDurationsKeepValuesFinite) {
  for (TlxInterpolationType curve : {lxInterpolationLinear, lxInterpolationElastic,
                                     lxInterpolationBack, lxInterpolationBounce}) {
    for (bool inverse : {false, true}) {
      // A distinct trace number for each curve and direction.
      SCOPED_TRACE(int(curve) * 2 + inverse);
      TBrushBox* box = AddBrushBox();
      auto* move = Animate<TlxFloatAnimation>(box, 3e38f);
      move->SetPropertyName("Position.X");
      move->SetStopValue(100);
      move->SetInterpolation(curve);
      move->SetInverse(inverse);
      move->Start();
      Run(100);
      EXPECT_EQ(move->IsRunning(), !inverse);
      EXPECT_TRUE(std::isfinite(box->Position()->X()));
      delete box;
    }
  }
}

TEST_F(Animations, WithoutASceneTheEndValueIsAppliedAtOnce) {
  // A box without a parent has no scene to run in.
  TBrushBox box(nullptr);
  TlxFloatAnimation* fade = FadeIn(&box);
  fade->Start();
  EXPECT_EQ(box.Opacity(), 1);
  EXPECT_EQ(Finished, 1);
  // Applying the end at once needs no animation thread, so none is created.
  EXPECT_FALSE(TAniThread::Existing());
}

TEST_F(Animations, InDesignModeTheEndValueIsAppliedAtOnce) {
  TBrushBox* box = AddBrushBox();
  Scene->SetDesigning(true);
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  EXPECT_EQ(box->Opacity(), 1);
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(Animations, InDesignModeARunningAnimationHoldsStill) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  Run(50);
  Scene->SetDesigning(true);
  const float held = box->Opacity();
  // Ticks in design mode neither move the value nor count toward the pass.
  Run(100);
  EXPECT_EQ(box->Opacity(), held);
  fade->SetEnabled(false);  // stored only: the designer edits the property
  EXPECT_TRUE(fade->IsRunning());
  Scene->SetDesigning(false);
  Run(50);
  // Two ticks after design mode ends add 0.05/0.2 = 0.25 to the held value, so the 100 ms in
  // design mode did not count.
  EXPECT_NEAR(box->Opacity(), held + 0.25f, 1e-5);
}

TEST_F(Animations, StopAppliesTheEndOfThePass) {
  for (bool inverse : {false, true}) {
    SCOPED_TRACE(inverse);
    TBrushBox* box = AddBrushBox();
    TlxFloatAnimation* fade = FadeIn(box);
    fade->SetInverse(inverse);
    Finished = 0;
    fade->Start();
    Run(50);
    fade->Stop();
    // Stopping mid-pass jumps to the end of the current direction: 1 forward, 0 inverse.
    EXPECT_EQ(box->Opacity(), inverse ? 0 : 1);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(fade->Enabled());
    EXPECT_EQ(Listed(), 0u);
    fade->Stop();  // nothing more: it no longer runs
    EXPECT_EQ(Finished, 1);
    delete box;
  }
}

TEST_F(Animations, EnabledStartsAndStops) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->SetEnabled(true);
  EXPECT_TRUE(fade->IsRunning());
  Run(100);
  // Clearing Enabled stops the fade, applying the stop value and reporting the finish.
  fade->SetEnabled(false);
  EXPECT_FALSE(fade->IsRunning());
  EXPECT_EQ(box->Opacity(), 1);
  EXPECT_EQ(Finished, 1);
}

TEST_F(Animations, AHiddenParentStopsItsAnimationOnTheNextTick) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  Run(50);
  // Hiding does not stop the animation at once; it notices on its next tick.
  box->SetVisible(false);
  EXPECT_TRUE(fade->IsRunning());
  Run(25);
  EXPECT_FALSE(fade->IsRunning());
  EXPECT_EQ(box->Opacity(), 1);  // stopping applies the end value
  EXPECT_EQ(Finished, 1);
}

TEST_F(Animations, NothingStartsUnderAHiddenParent) {
  TBrushBox* box = AddBrushBox();
  box->SetVisible(false);
  // A zero duration would switch at once, yet under a hidden parent Start applies nothing.
  TlxFloatAnimation* fade = FadeIn(box, 0);
  fade->SetStopValue(0.5f);
  fade->Start();
  EXPECT_EQ(box->Opacity(), 1);  // untouched
  EXPECT_EQ(Finished, 0);
}

TEST_F(Animations, OnFinishMayFreeTheAnimation) {
  TBrushBox* box = AddBrushBox();
  // Duration 0 finishes, and so frees the fade, inside Start; 0.1 s finishes inside a tick.
  for (float duration : {0.0f, 0.1f}) {
    TlxFloatAnimation* fade = FadeIn(box, duration);
    fade->SetOnFinish(TNotifyEvent([](TObject* Sender) { delete Sender; }));
    fade->Start();
    Run(150);
  }
  // Both freed animations have left the box's children and the running list.
  EXPECT_EQ(box->ChildrenCount(), 0);
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(Animations, OnFinishMayStartOtherAnimations) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* first = FadeIn(box, 0.05f);
  auto* second = Animate<TlxFloatAnimation>(box, 0.1f);
  second->SetPropertyName("Level");
  second->SetStopValue(10);
  first->SetOnFinish(TNotifyEvent([second](TObject*) { second->Start(); }));
  first->Start();
  // The 0.05 s fade finishes on the second tick, whose handler starts the second animation.
  Run(50);
  EXPECT_TRUE(second->IsRunning());
  EXPECT_EQ(box->Level(), 0);  // started in the tick, advanced from the next one on
  Run(50);
  // Two ticks of the 0.1 s pass: 0.05/0.1 of 10.
  EXPECT_NEAR(box->Level(), 5, 1e-4);
}

TEST_F(Animations, AnAnimationRestartingItselfFromOnFinishLoops) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box, 0.05f);
  // This handler replaces FadeIn's counter, so Finished counts only here.
  fade->SetOnFinish(TNotifyEvent([&](TObject*) {
    if (++Finished < 3) fade->Start();
  }));
  fade->Start();
  // Each 0.05 s pass takes two ticks; three passes fit in 200 ms and the third does not restart.
  Run(200);
  EXPECT_EQ(Finished, 3);
  EXPECT_FALSE(fade->IsRunning());
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(Animations, RestartingBeginsThePassAnewWithoutASecondEntry) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  fade->Start();
  Run(100);
  // Restarting half way resets the value to the start and keeps the single list entry.
  fade->Start();
  EXPECT_EQ(box->Opacity(), 0);
  EXPECT_EQ(Listed(), 1u);
  Run(50);
  EXPECT_NEAR(box->Opacity(), 0.25f, 1e-5);  // one step per tick, not two
}

TEST_F(Animations, AFreedAnimationLeavesTheTimer) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box);
  TlxFloatAnimation* other = FadeIn(AddBrushBox(60, 10));
  fade->Start();
  other->Start();
  EXPECT_EQ(Listed(), 2u);
  // Deleting a running animation takes it off the list at once.
  delete fade;
  EXPECT_EQ(Listed(), 1u);
  Run(250);
  EXPECT_EQ(Finished, 1);
}

TEST_F(Animations, FreeingTheParentFreesItsRunningAnimations) {
  TBrushBox* box = AddBrushBox();
  FadeIn(box)->Start();
  auto* color = Animate<TlxColorAnimation>(box);
  color->SetPropertyName("Fill.Color");
  color->Start();
  EXPECT_EQ(Listed(), 2u);
  delete box;
  EXPECT_EQ(Listed(), 0u);
  // Ticks after that must meet no trace of the freed entries.
  Run(100);
}

// The walk over the running list meets entries freed behind it and ahead of it.
TEST_F(Animations, AHandlerMayFreeOtherRunningAnimations) {
  std::vector<TBrushBox*> boxes;
  std::vector<TlxFloatAnimation*> fades;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(AddBrushBox(5 + 38 * i, 60));
    // Only the fourth fade is short, 0.09 s, so it finishes in the fourth tick while the others
    // still run.
    fades.push_back(FadeIn(boxes.back(), i == 3 ? 0.09f : 0.4f));
  }
  // One animation is freed directly, the fifth through its box; the handler replaces the counter,
  // so only fades 0 and 2 can count.
  fades[3]->SetOnFinish(TNotifyEvent([&](TObject*) {
    delete fades[1];
    delete boxes[4];
  }));
  for (TlxFloatAnimation* fade : fades)
    fade->Start();
  Run(100);
  // Fades 0 and 2 remain.
  EXPECT_EQ(Listed(), 2u);
  // The survivors advanced once in each tick.
  EXPECT_NEAR(boxes[0]->Opacity(), 0.25f, 1e-5);
  EXPECT_NEAR(boxes[2]->Opacity(), 0.25f, 1e-5);
  Run(400);
  EXPECT_EQ(Finished, 2);
  EXPECT_EQ(Listed(), 0u);
}

TEST_F(Animations, TheTimerSleepsWhileNothingRunsAndRestartsWithoutAJump) {
  TBrushBox* box = AddBrushBox();
  // The first paint may start timers of its own; quiet keeps their count as the baseline.
  Run(1);  // the scene host's first paint
  const int quiet = Backend->ActiveTimerCount();
  TlxFloatAnimation* fade = FadeIn(box, 0.1f);
  fade->Start();
  EXPECT_TRUE(TimerTicking());
  EXPECT_EQ(Backend->ActiveTimerCount(), quiet + 1);
  Run(150);
  EXPECT_FALSE(TimerTicking());
  EXPECT_EQ(Backend->ActiveTimerCount(), quiet);
  // Ten idle seconds pass with the timer stopped.
  Run(10000);
  auto* level = Animate<TlxFloatAnimation>(box, 1);
  level->SetPropertyName("Level");
  level->SetStopValue(1);
  level->Start();
  EXPECT_EQ(Backend->ActiveTimerCount(), quiet + 1);
  // The first tick after the restart advances one frame, 0.025 of 1 s, not the idle time.
  Run(25);
  EXPECT_NEAR(box->Level(), 0.025f, 1e-5);
  EXPECT_NEAR(AnimationFrameTime(), 0.025f, 1e-6);
}

TEST_F(Animations, TheTimerGoesWithTheLastSceneHost) {
  FadeIn(AddBrushBox())->Start();
  ASSERT_TRUE(TAniThread::Existing());
  delete Scene;
  EXPECT_FALSE(TAniThread::Existing());
  EXPECT_EQ(Backend->ActiveTimerCount(), 0);
}

TEST_F(Animations, AHandlerThatFreesTheLastSceneHostEndsTheTickSafely) {
  TBrushBox* box = AddBrushBox();
  TlxFloatAnimation* fade = FadeIn(box, 0.05f);
  // A 1 s fade is still running when the handler frees the scene.
  FadeIn(AddBrushBox(60, 10), 1)->Start();
  fade->SetOnFinish(TNotifyEvent([this](TObject*) { delete Scene; }));
  fade->Start();
  Run(100);
  EXPECT_FALSE(TAniThread::Existing());
  EXPECT_EQ(Backend->ActiveTimerCount(), 0);
}

TEST_F(Animations, AValueTheTargetRefusesEndsTheAnimationWithOneReport) {
  TBrushBox* box = AddBrushBox();
  // Level starts at 1 so that the animation toward −1 soon asks for a negative value.
  box->SetLevel(1);
  auto* level = Animate<TlxFloatAnimation>(box);
  level->SetPropertyName("Level");
  level->SetStartValue(1);
  level->SetStopValue(-1);
  auto* other = FadeIn(box);
  level->Start();
  other->Start();
  // Later ticks add no second error; the refused animation has stopped.
  Run(300);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Level below zero");
  EXPECT_FALSE(level->IsRunning());
  EXPECT_GE(box->Level(), 0);
  EXPECT_EQ(box->Opacity(), 1);  // the other animation went on
}

TEST_F(Animations, AnEnabledAnimationStartsAfterLoading) {
  TMemoryStream text;
  text.WriteString(
      "object TBrushBox\n"
      "  Width = 40\n"
      "  Height = 40\n"
      "  object TlxFloatAnimation\n"
      "    Enabled = True\n"
      "    Duration = 0.4\n"
      "    StopValue = 8\n"
      "    PropertyName = 'Level'\n"
      "  end\n"
      "end\n");
  text.SetPosition(0);
  TlxObject* loaded = CreateObjectFromTextStream(nullptr, text);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->ChildrenCount(), 1);
  auto* level = dynamic_cast<TlxFloatAnimation*>(loaded->Children(0));
  ASSERT_TRUE(level);
  // Loaded outside a scene it cannot run: the end value is applied at once.
  EXPECT_EQ(static_cast<TBrushBox*>(loaded)->Level(), 8);
  EXPECT_FALSE(level->Enabled());
  delete loaded;

  // Loaded into a scene it runs.
  text.SetPosition(0);
  TMemoryStream binary;
  // The rewound text is converted to the binary form LoadFromBinStream reads.
  ObjectTextToBinary(text, binary);
  binary.SetPosition(0);
  TBrushBox* box = AddBrushBox();
  box->LoadFromBinStream(binary);
  level = dynamic_cast<TlxFloatAnimation*>(box->Children(0));
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->IsRunning());
  Run(200);
  // Half of the 0.4 s pass: 4 of 8.
  EXPECT_NEAR(box->Level(), 4, 1e-4);
}

}  // namespace
