/*
 * Tests TlxSpline and TlxPathAnimation. TlxSpline is a natural cubic spline through a list of
 * points, parametrised so that Evaluate(i) returns point i. TlxPathAnimation moves its parent
 * along a path, adding the path's points to the position the parent had at Start, and can turn the
 * parent to face the direction of travel. The spline tests cover interpolation at integer
 * parameters, known values between and beyond the ends, degenerate lists and precision far along a
 * long list. The animation tests cover offsets, Stop, rotation angles, zero duration, several
 * subpaths, broken paths and a parent freed while detached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scene/core/path_data.h"
#include "scene/core/position.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/path_animation.h"
#include "scene/objects/spline.h"

namespace {

TEST(Spline, PassesThroughEveryPoint) {
  const std::vector<std::vector<TlxPoint>> sets = {
      {{3, 4}, {7, -2}},
      {{0, 0}, {1, 1}, {2, 0}},
      {{0, 0}, {10, 50}, {-20, 5}, {40, 40}, {41, -8}, {0, 0}},
  };
  // The sets include a two-point line and a six-point list that closes on its first point.
  for (const auto& points : sets) {
    const TlxSpline spline(points);
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      const TlxPoint p = spline.Evaluate(float(i));
      EXPECT_NEAR(p.X, points[i].X, 1e-4);
      EXPECT_NEAR(p.Y, points[i].Y, 1e-4);
    }
  }
}

// Through (0,0), (1,1), (2,0) the natural spline has the tangents 1.5, 0, −1.5, so its first
// segment is 1.5r − 0.5r³ and the second 1 − 1.5r² + 0.5r³; beyond the ends they continue.
TEST(Spline, IsTheNaturalSplineAndContinuesBeyondTheEnds) {
  const TlxSpline spline({{0, 0}, {1, 1}, {2, 0}});
  const struct {
    float S, Y;
  } cases[] = {{0.5f, 0.6875f}, {1.5f, 0.6875f}, {-0.5f, -0.6875f}, {2.5f, -0.6875f}};
  // At s = −0.5 the first segment's polynomial gives −0.75 + 0.0625 = −0.6875, so the end segments
  // are extended rather than clamped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.S);
    EXPECT_NEAR(spline.Evaluate(c.S).Y, c.Y, 1e-6);
    EXPECT_NEAR(spline.Evaluate(c.S).X, c.S, 1e-6);  // x runs evenly along evenly spaced x
  }
}

TEST(Spline, DegenerateListsGiveFixedPoints) {
  // An empty list gives the origin, a single point gives that point for any parameter, and a NaN
  // parameter on a line gives its first point.
  EXPECT_EQ(TlxSpline({}).Evaluate(0.5f), (TlxPoint{0, 0}));
  EXPECT_EQ(TlxSpline({{4, 5}}).Evaluate(0.7f), (TlxPoint{4, 5}));
  const TlxSpline line({{0, 0}, {10, 20}});
  EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), (TlxPoint{0, 0}));
  EXPECT_NEAR(line.Evaluate(0.5f).Y, 10, 1e-5);
}

TEST(Spline, StaysPreciseFarAlongALongPath) {
  std::vector<TlxPoint> points;
  for (int i = 0; i < 5000; ++i)
    points.push_back({0.25f * i, 300 + 0.5f * i});
  // The points lie on a straight line, so the expected point at 4998.5 is that line's: x = 0.25 ×
  // 4998.5 = 1249.625 and y = 300 + 0.5 × 4998.5 = 2799.25.
  const TlxSpline spline(points);
  const TlxPoint p = spline.Evaluate(4998.5f);
  EXPECT_NEAR(p.X, 1249.625f, 1e-3);
  EXPECT_NEAR(p.Y, 2799.25f, 1e-3);
}

class PathAnimations : public AnimationFixture {
 protected:
  // The default pass is 0.2 s, so Run(100) is half way.
  TlxPathAnimation* Follow(TlxObject* Parent, const std::string& Path, float Duration = 0.2f) {
    auto* animation = Animate<TlxPathAnimation>(Parent, Duration);
    animation->Path()->SetData(Path);
    return animation;
  }
  static TlxPoint At(TlxVisualObject* Object) { return Object->Position()->Point(); }
};

TEST_F(PathAnimations, TheParentTravelsAlongThePathFromWhereItStood) {
  TBrushBox* box = AddBrushBox(10, 20);
  TlxPathAnimation* path = Follow(box, "M 0,0 L 100,0 L 100,50");
  // The box starts at (10, 20), and the path's points are added to it.
  path->Start();
  EXPECT_EQ(At(box), (TlxPoint{10, 20}));
  Run(100);  // half way in time is the middle point of three
  EXPECT_NEAR(At(box).X, 110, 0.05);
  EXPECT_NEAR(At(box).Y, 20, 0.05);
  Run(150);
  EXPECT_EQ(At(box), (TlxPoint{110, 70}));
  EXPECT_EQ(box->RotateAngle(), 0);  // no turning unless asked

  // The second pass starts from (110, 70), and Stop puts the box straight onto the end: (110 +
  // 100, 70 + 50) = (210, 120).
  path->Start();  // again, from where it stands now
  path->Stop();
  EXPECT_EQ(At(box), (TlxPoint{210, 120}));
}

TEST_F(PathAnimations, RotateTurnsTheParentAlongThePath) {
  const struct {
    const char* Path;
    bool Inverse;
    float Angle;
  } cases[] = {
      {"M 0,0 L 100,100", false, 45},
      {"M 0,0 L 100,100", true, 45},  // backwards it still faces along the path
      {"M 0,0 L 0,100", false, 90},
      {"M 0,0 L -100,0", false, -180},
      {"M 0,0 L 0,-100", false, -90},
      {"M 0,0 L 100,0", true, 0},
  };
  // The expected angles are the segment directions in degrees, with y growing downward: a downward
  // path gives 90, a leftward one −180 and an upward one −90. Each box is deleted so that the next
  // case starts fresh.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + (c.Inverse ? " inverse" : ""));
    TBrushBox* box = AddBrushBox(50, 50);
    TlxPathAnimation* path = Follow(box, c.Path);
    path->SetRotate(true);
    path->SetInverse(c.Inverse);
    path->Start();
    Run(100);
    EXPECT_NEAR(box->RotateAngle(), c.Angle, 1e-3);
    delete box;
  }
}

TEST_F(PathAnimations, ASwitchOfZeroDurationLandsOnThePathsEnd) {
  TBrushBox* box = AddBrushBox(10, 10);
  // With zero duration, Start lands on the path's end at once: 10 + 30 = 40.
  Follow(box, "M 0,0 L 30,0", 0)->Start();
  EXPECT_EQ(At(box), (TlxPoint{40, 10}));
}

TEST_F(PathAnimations, ClosedSubpathsContinueFromWhereTheyEnded) {
  TBrushBox* box = AddBrushBox(0, 0);
  TlxPathAnimation* path = Follow(box, "M 0,0 L 10,0 L 10,10 Z M 50,50 L 60,60");
  path->Start();
  // The box must never stray more than 100 units from the origin during the run, and it must end
  // at the last subpath's end point.
  for (int tick = 0; tick < 10; ++tick) {
    Run(25);
    EXPECT_LT(std::fabs(At(box).X), 100);
    EXPECT_LT(std::fabs(At(box).Y), 100);
  }
  EXPECT_EQ(At(box), (TlxPoint{60, 60}));
}

TEST_F(PathAnimations, DegeneratePathsAreHarmless) {
  TBrushBox* box = AddBrushBox(10, 10);
  // An empty path leaves the box where it was. A path of a single move point still shifts the box
  // by that point, from (10, 10) to (40, 50).
  Follow(box, "")->Start();
  Run(250);
  EXPECT_EQ(At(box), (TlxPoint{10, 10}));
  Follow(box, "M 30,40")->Start();
  Run(100);
  EXPECT_EQ(At(box), (TlxPoint{40, 50}));

  TBrushBox* other = AddBrushBox(0, 0);
  TlxPathAnimation* broken = Follow(other, "M 0,0");
  broken->Path()->LineTo({std::numeric_limits<float>::quiet_NaN(), 5});
  broken->Path()->LineTo({10, 10});
  // With zero duration, the NaN point is passed over and the box lands on the end, (10, 10).
  broken->SetDuration(0);
  broken->Start();
  EXPECT_EQ(At(other), (TlxPoint{10, 10}));
}

TEST_F(PathAnimations, AParentFreedWhileTheAnimationWasDetachedIsNotTouched) {
  TBrushBox* box = AddBrushBox();
  TlxPathAnimation* path = Follow(box, "M 0,0 L 100,0");
  path->Start();
  path->SetParent(nullptr);
  delete box;
  Run(300);
  EXPECT_FALSE(path->IsRunning());
  // The test frees the animation itself because it was detached from its parent.
  delete path;
}

}  // namespace
