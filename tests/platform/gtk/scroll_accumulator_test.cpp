/*
 * Tests TScrollAccumulator, which turns GDK scroll events into wheel deltas of 120 per notch. Step
 * handles discrete clicks. Smooth handles fractional deltas: it turns their sign and carries the
 * unreported remainder until the direction changes, Reset is called or a Step comes.
 */
#include "platform/gtk/scroll_accumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> SmoothDeltas(TScrollAccumulator& Wheel, const std::vector<double>& Deltas) {
  std::vector<int> reported;
  for (double delta : Deltas)
    reported.push_back(Wheel.Smooth(delta));
  return reported;
}

TEST(ScrollAccumulator, ADiscreteStepIsOneNotchAwayFromOrTowardsTheUser) {
  TScrollAccumulator wheel;
  EXPECT_EQ(wheel.Step(true), 120);
  EXPECT_EQ(wheel.Step(false), -120);
}

TEST(ScrollAccumulator, ASmoothWheelNotchIsOneNotchWithGdksSignTurned) {
  TScrollAccumulator wheel;
  EXPECT_EQ(SmoothDeltas(wheel, {1.0, -1.0, -2.0}), (std::vector<int>{-120, 120, 240}));
}

// 0.25 notch gives -30. Each 0.004 is -0.48 units, so the third brings the sum to -1.44; -1 is
// reported and -0.44 is kept. Then -0.1 gives +12 in the other direction, and the remainder is
// dropped.
TEST(ScrollAccumulator, TouchpadDeltasAreProportionalAndCarryTheirFractions) {
  TScrollAccumulator wheel;
  // 0.004 notches is 0.48 units: nothing yet, but three of them make one unit.
  EXPECT_EQ(SmoothDeltas(wheel, {0.25, 0.004, 0.004, 0.004, -0.1}),
            (std::vector<int>{-30, 0, 0, -1, 12}));
}

TEST(ScrollAccumulator, AChangeOfDirectionOrAResetForgetsTheRemainder) {
  TScrollAccumulator wheel;
  EXPECT_EQ(wheel.Smooth(0.008), 0);  // 0.96 units held back
  EXPECT_EQ(wheel.Smooth(-0.004), 0) << "0.48 the other way, not 0.96 - 0.48";
  EXPECT_EQ(wheel.Smooth(-0.005), 1) << "0.48 + 0.6";
  EXPECT_EQ(wheel.Smooth(-0.008), 1) << "0.08 + 0.96";
  wheel.Reset();
  EXPECT_EQ(wheel.Smooth(-0.008), 0);
  EXPECT_EQ(wheel.Step(true), 120);
  EXPECT_EQ(wheel.Smooth(-0.004), 0) << "a discrete step forgets the remainder too";
}

}  // namespace
