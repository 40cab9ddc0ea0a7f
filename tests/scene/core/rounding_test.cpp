#include "scene/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The colour conversions were specified with nearbyint: the fast form must agree with it
// everywhere the conversions use it, ties and negatives included.
TEST(RoundHalfEven, AgreesWithNearbyint) {
  for (int k = -2000; k <= 2000; ++k) {
    const double half = k / 2.0, near = k / 2.0 + 1e-9;
    EXPECT_EQ(RoundHalfEven(half), std::nearbyint(half)) << half;
    EXPECT_EQ(RoundHalfEven(near), std::nearbyint(near)) << near;
  }
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> channel(-10, 300);
  for (int i = 0; i < 100000; ++i) {
    const double v = channel(random);
    ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
  }
  EXPECT_EQ(RoundHalfEven(0.49999999999999994), 0);
  EXPECT_EQ(RoundHalfEven(254.5), 254);
  EXPECT_EQ(RoundHalfEven(255.5), 256);
}
