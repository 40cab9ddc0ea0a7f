/*
 * Checks how a transform of position, scale, skew and rotation builds its 3 x 3 matrix and reports
 * its changes. Translation lands in M31 and M32, scale lies on the diagonal and skew sits in M13
 * and M23. The rotate centre is stored but left out of the matrix. A counting fixture hooks
 * OnChange before each change test, so announcements made through setters, property paths and
 * Assign can all be tallied.
 */
#include "scene/core/transform.h"

#include <gtest/gtest.h>

#include "persistence_probe.h"
#include "runtime/exceptions.h"

namespace {

TlxPoint Apply(const TlxTransform& T, TlxPoint P) {
  // The vector carries a third component so that the translation row M31, M32 moves the point, as
  // the (10, 3) result below shows; only X and Y are kept.
  const TlxVector v = VectorTransform(VectorFromPoint(P), T.Matrix());
  return {v.X, v.Y};
}

class TransformChanges : public ::testing::Test {
 protected:
  // This is hooked before each test body runs, so the count starts at zero and covers only the
  // test's own calls.
  void SetUp() override { t.OnChange = changes.Event(); }
  TlxTransform t;
  probe::TChangeCounter changes;
};

}  // namespace

TEST(Transform, StartsAsTheIdentityWithItsPartDefaults) {
  TlxTransform t;
  EXPECT_EQ(t.Matrix(), IdentityMatrix);
  EXPECT_EQ(t.Position()->DefaultValue(), (TlxPoint{0, 0}));
  EXPECT_EQ(t.Scale()->DefaultValue(), (TlxPoint{1, 1}));
  EXPECT_EQ(t.RotateCenter()->DefaultValue(), (TlxPoint{0.5f, 0.5f}));
  EXPECT_EQ(t.Skew()->DefaultValue(), (TlxPoint{0, 0}));
  EXPECT_EQ(t.RotateAngle(), 0);
}

TEST(Transform, PublishesAndWritesItsFourPartsButNotSkew) {
  TlxTransform t;
  EXPECT_EQ(probe::WrittenProperties(t),
            (std::vector<std::string>{"Position", "Scale", "RotateAngle", "RotateCenter"}));
  EXPECT_EQ(t.ClassType().FindProperty("Skew"), nullptr);
}

TEST(Transform, BuildsTranslationScaleAndSkewIntoTheirCells) {
  TlxTransform t;
  t.Position()->SetPoint({10, 20});
  t.Scale()->SetPoint({2, 3});
  t.Skew()->SetPoint({0.25f, 0.5f});
  const TlxMatrix expected{2, 0, 0.25f, 0, 3, 0.5f, 10, 20, 1};
  EXPECT_EQ(t.Matrix(), expected);
}

TEST(Transform, RotatesFirstAboutTheOriginThenScalesAndTranslates) {
  TlxTransform t;
  t.Position()->SetPoint({10, 0});
  t.Scale()->SetPoint({2, 3});
  t.SetRotateAngle(90);
  t.RotateCenter()->SetPoint({5, 5});  // does not enter the matrix
  // (1, 0) rotated by 90 degrees is (0, 1); scaled (0, 3); moved (10, 3).
  const TlxPoint p = Apply(t, {1, 0});
  EXPECT_NEAR(p.X, 10, 1e-5);
  EXPECT_NEAR(p.Y, 3, 1e-5);
  const TlxPoint q = Apply(t, {0, 1});  // rotated to (-1, 0), scaled (-2, 0)
  EXPECT_NEAR(q.X, 8, 1e-5);
  EXPECT_NEAR(q.Y, 0, 1e-5);
}

TEST_F(TransformChanges, AnnouncesEachPartChangeOnce) {
  t.Position()->SetX(1);
  t.Scale()->SetY(2);
  t.Skew()->SetX(0.1f);
  t.RotateCenter()->SetPoint({0, 0});
  t.SetRotateAngle(30);
  // Five calls give five announcements. RotateCenter counts because (0, 0) differs from its
  // default (0.5, 0.5), and Skew counts even though it is not published.
  EXPECT_EQ(changes.Count, 5);
  t.SetRotateAngle(30);
  t.Position()->SetX(1);
  EXPECT_EQ(changes.Count, 5);
  SetFloatProp(t, "Position.Y", 4);
  EXPECT_EQ(t.Matrix().M32, 4);
  EXPECT_EQ(changes.Count, 6);
}

TEST_F(TransformChanges, AssignCopiesEveryPartAndAnnouncesOnce) {
  TlxTransform source;
  source.Position()->SetPoint({3, 4});
  source.Scale()->SetPoint({2, 2});
  source.Skew()->SetPoint({0.5f, 0});
  source.RotateCenter()->SetPoint({0, 1});
  source.SetRotateAngle(45);
  t.Assign(source);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(t.Matrix(), source.Matrix());
  EXPECT_EQ(t.Skew()->Point(), (TlxPoint{0.5f, 0}));
  EXPECT_EQ(t.RotateCenter()->Point(), (TlxPoint{0, 1}));
  EXPECT_EQ(t.RotateAngle(), 45);
  TlxPosition position;
  EXPECT_THROW(t.Assign(position), EConvertError);
}

TEST_F(TransformChanges, AssigningAPartThroughItsPathCopiesIntoTheOwnedOne) {
  TlxPosition* owned = t.Scale();
  TlxPosition value({2, 5});
  // Setting through the path copies (2, 5) into the owned Scale rather than swapping pointers, and
  // that copy announces once.
  SetObjectProp(t, "Scale", &value);
  EXPECT_EQ(t.Scale(), owned);
  EXPECT_EQ(t.Matrix().M22, 5);
  EXPECT_EQ(changes.Count, 1);
}
