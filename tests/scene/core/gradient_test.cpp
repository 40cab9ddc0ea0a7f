/*
 * Tests TlxGradient and TlxGradientPoint: default stops, colour interpolation across stops, which
 * properties are written per style, change notifications, and Assign. SetStops rebuilds a
 * gradient's point list from a short table, so each case controls its stops exactly. The
 * GradientChanges fixture gives each test a fresh gradient whose OnChange feeds a fresh counter.
 */
#include "scene/core/gradient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "persistence_probe.h"
#include "runtime/exceptions.h"

namespace {

std::string Hex(TlxColor C) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", C);
  return text;
}

struct TStop {
  TlxColor Color;
  float Offset;
};

// Clears first, so an empty list leaves the gradient with no points at all.
void SetStops(TlxGradient& G, std::initializer_list<TStop> Stops) {
  G.Points()->Clear();
  for (const TStop& s : Stops) {
    TlxGradientPoint* p = G.Points()->Add();
    p->SetIntColor(s.Color);
    p->SetOffset(s.Offset);
  }
}

// SetUp runs before each test body, so every test starts with a count of 0 on an unchanged
// gradient.
class GradientChanges : public ::testing::Test {
 protected:
  void SetUp() override { g.OnChange = changes.Event(); }
  TlxGradient g;
  probe::TChangeCounter changes;
};

}  // namespace

// Colour text is read and written like ColorFromText and ColorToText: bad text gives 0, and six
// digits leave alpha 0.
TEST(GradientPoint, ReadsAndWritesItsColourAsText) {
  TlxGradientPoint p;
  p.SetColor("#ff282828");
  EXPECT_EQ(p.IntColor(), 0xFF282828u);
  EXPECT_EQ(p.Color(), "#FF282828");
  p.SetColor("#XYZ");
  EXPECT_EQ(p.IntColor(), 0u);
  p.SetColor("#FF0000");  // six digits: alpha 0
  EXPECT_EQ(p.Color(), "#00FF0000");
}

TEST(Gradient, DefaultsToBlackAtTheTopAndWhiteAtTheBottom) {
  TlxGradient g;
  ASSERT_EQ(g.Points()->Count(), 2);
  EXPECT_EQ((*g.Points())[0]->IntColor(), 0xFF000000u);
  EXPECT_EQ((*g.Points())[0]->Offset(), 0);
  EXPECT_EQ((*g.Points())[1]->IntColor(), 0xFFFFFFFFu);
  EXPECT_EQ((*g.Points())[1]->Offset(), 1);
  EXPECT_EQ(g.Style(), lxLinearGradient);
  EXPECT_EQ(g.StartPosition()->Point(), (TlxPoint{0, 0}));
  EXPECT_EQ(g.StopPosition()->Point(), (TlxPoint{0, 1}));
  EXPECT_EQ(g.RadialTransform()->Matrix(), IdentityMatrix);
}

// The offset is clamped to 0..1 and held at the end colours outside the stops. Inside, it is
// interpolated in the segment that contains it. Worked, inner segment: t = (0.75 − 0.5) / 0.5 =
// 0.5, so alpha is 255 + Trunc(−127.5) = 0x80 and red is Trunc(127.5) = 0x7F. Fewer than two stops
// give 0.
TEST(GradientInterpolateColor, FollowsTheSegmentContainingTheClampedOffset) {
  struct Case {
    const char* name;
    std::initializer_list<TStop> stops;
    float offset;
    TlxColor expected;
  };
  const TStop black{0xFF000000, 0}, white{0xFFFFFFFF, 1};
  const Case cases[] = {
      {"default middle", {black, white}, 0.5f, 0xFF7F7F7F},
      {"below the range", {black, white}, -1, 0xFF000000},
      {"above the range", {black, white}, 2, 0xFFFFFFFF},
      {"at the start", {black, white}, 0, 0xFF000000},
      {"at the end", {black, white}, 1, 0xFFFFFFFF},
      {"before the first stop", {{0xFF0000FF, 0.2f}, {0xFFFF0000, 0.8f}}, 0.1f, 0xFF0000FF},
      {"after the last stop", {{0xFF0000FF, 0.2f}, {0xFFFF0000, 0.8f}}, 0.9f, 0xFFFF0000},
      {"inside an inner segment",
       {{0xFF000000, 0}, {0xFF000000, 0.5f}, {0x00FF0000, 1}},
       0.75f,
       0x807F0000},  // the falling alpha truncates toward zero: 255 - 127
      // The zero-length segment gives its end, then the next one starts from the third stop.
      {"zero-length segment",
       {{0xFF000000, 0}, {0xFF00FF00, 0.5f}, {0xFFFF0000, 0.5f}, {0xFFFFFFFF, 1}},
       0.5f,
       0xFFFF0000},
      {"one stop", {white}, 0.5f, 0},
      {"no stops", {}, 0.5f, 0},
  };
  for (const Case& c : cases) {
    TlxGradient g;
    SetStops(g, c.stops);
    EXPECT_EQ(Hex(g.InterpolateColor(c.offset)), Hex(c.expected)) << c.name;
  }
}

// A linear gradient writes its start and stop positions, while a radial one writes RadialTransform
// in their place.
TEST(Gradient, WritesThePositionsOfLinearAndTheTransformOfRadialGradients) {
  TlxGradient g;
  EXPECT_EQ(probe::WrittenProperties(g),
            (std::vector<std::string>{"Points", "Style", "StartPosition", "StopPosition"}));
  g.SetStyle(lxRadialGradient);
  EXPECT_EQ(probe::WrittenProperties(g),
            (std::vector<std::string>{"Points", "Style", "RadialTransform"}));
  EXPECT_EQ(GetEnumProp(g, "Style"), "lxRadialGradient");
}

// Both are written even at their default values.
TEST(GradientPoint, WritesColourAndOffsetAlways) {
  TlxGradient g;
  EXPECT_EQ(probe::WrittenProperties(*(*g.Points())[0]),
            (std::vector<std::string>{"Color", "Offset"}));
}

// The count of 5 is one style change plus four position or transform edits. Edits to points do not
// reach the gradient's OnChange.
TEST_F(GradientChanges, AnnouncesStyleAndPositionChangesOnceAndPointEditsNever) {
  g.SetStyle(lxLinearGradient);
  EXPECT_EQ(changes.Count, 0);
  g.SetStyle(lxRadialGradient);
  EXPECT_EQ(changes.Count, 1);
  g.StartPosition()->SetX(0.5f);
  g.StopPosition()->SetPoint({1, 1});
  g.RadialTransform()->Scale()->SetX(2);
  g.RadialTransform()->SetRotateAngle(10);
  EXPECT_EQ(changes.Count, 5);
  (*g.Points())[0]->SetColor("#FFFF0000");
  (*g.Points())[0]->SetOffset(0.25f);
  EXPECT_EQ(changes.Count, 5);
}

// SetObjectProp copies into the gradient's existing position rather than swapping the pointer, and
// raises one notification.
TEST_F(GradientChanges, AssigningAPositionThroughItsPathCopiesIntoTheOwnedOne) {
  TlxPosition* owned = g.StopPosition();
  TlxPosition value({1, 0});
  SetObjectProp(g, "StopPosition", &value);
  EXPECT_EQ(g.StopPosition(), owned);
  EXPECT_EQ(owned->Point(), (TlxPoint{1, 0}));
  EXPECT_EQ(changes.Count, 1);
}

// A linear source contributes its points and both positions, but not its transform, whose angle
// stays 0. All of this raises one notification.
TEST_F(GradientChanges, AssignOfALinearGradientCopiesPointsAndPositionsOnly) {
  TlxGradient source;
  SetStops(source, {{0xFFFF0000, 0}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 1}});
  source.StartPosition()->SetPoint({1, 0});
  source.StopPosition()->SetPoint({0, 0});
  source.RadialTransform()->SetRotateAngle(45);
  g.Assign(source);
  EXPECT_EQ(changes.Count, 1);
  ASSERT_EQ(g.Points()->Count(), 3);
  EXPECT_EQ((*g.Points())[1]->IntColor(), 0xFF00FF00u);
  EXPECT_EQ((*g.Points())[1]->Offset(), 0.5f);
  EXPECT_EQ(g.StartPosition()->Point(), (TlxPoint{1, 0}));
  EXPECT_EQ(g.StopPosition()->Point(), (TlxPoint{0, 0}));
  EXPECT_EQ(g.RadialTransform()->RotateAngle(), 0);
}

// A radial source contributes its style and transform, while the target keeps its own positions.
// The counter is reset so only the Assign is counted. A non-gradient source throws EConvertError.
TEST_F(GradientChanges, AssignOfARadialGradientCopiesTheTransformAndKeepsPositions) {
  TlxGradient source;
  source.SetStyle(lxRadialGradient);
  source.StartPosition()->SetPoint({1, 0});
  source.RadialTransform()->Position()->SetPoint({0.25f, 0.5f});
  g.StopPosition()->SetPoint({1, 1});
  changes.Count = 0;
  g.Assign(source);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(g.Style(), lxRadialGradient);
  EXPECT_EQ(g.RadialTransform()->Matrix(), source.RadialTransform()->Matrix());
  EXPECT_EQ(g.StartPosition()->Point(), (TlxPoint{0, 0}));
  EXPECT_EQ(g.StopPosition()->Point(), (TlxPoint{1, 1}));
  TlxPosition position;
  EXPECT_THROW(g.Assign(position), EConvertError);
}
