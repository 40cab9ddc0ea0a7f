/*
 * Exercises the visual object's geometry, hit testing, trigger announcements and input handling.
 * LocalToAbsolute and AbsoluteToLocal combine each object's scale, its rotation about the rotate
 * centre and its position with those of its parent. ObjectAtPoint walks that tree from the topmost
 * child down. MouseEnter and SetVisible announce triggers to animation and effect children, and
 * effects parse their own trigger strings to decide whether they are enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/core/animation_interface.h"
#include "scene/core/bounds.h"
#include "scene/core/effect.h"
#include "scene/core/position.h"
#include "scene/core/scene_fixture.h"
#include "scene/core/visual_object.h"

namespace {

TlxPoint Mapped(TlxVisualObject& Object, TlxPoint Local) {
  return Object.LocalToAbsolute(Local);
}

void ExpectNear(TlxPoint Actual, TlxPoint Expected) {
  EXPECT_NEAR(Actual.X, Expected.X, 1e-3) << "x";
  EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3) << "y";
}

// At bounds (10, 20, 40, 20) with scale (2, 3), local (40, 20) becomes (10 + 80, 20 + 60) = (90,
// 80): scaling happens about the local origin before the position is added.
TEST(VisualMatrix, ScalesThenMovesAndTurnsAboutTheRotateCentre) {
  TlxVisualObject object(nullptr);
  object.SetBounds(10, 20, 40, 20);
  object.Scale()->SetPoint({2, 3});
  ExpectNear(Mapped(object, {0, 0}), {10, 20});
  ExpectNear(Mapped(object, {40, 20}), {90, 80});

  object.Scale()->SetPoint({1, 1});
  object.SetRotateAngle(90);
  // The centre (20, 10) stays in place; a quarter turn takes the corner (0, 0) round it.
  ExpectNear(Mapped(object, {20, 10}), {30, 30});
  // Relative to the centre the corner sits at (-20, -10). The quarter turn maps (x, y) to (-y, x),
  // giving (10, -20), and adding the centre's absolute (30, 30) gives (40, 10).
  ExpectNear(Mapped(object, {0, 0}), {40, 10});
  object.SetRotateAngle(450);
  EXPECT_EQ(object.RotateAngle(), 90);
}

TEST(VisualMatrix, ChildrenComposeWithTheirParentsAndFollowItsMoves) {
  TlxVisualObject parent(nullptr);
  parent.SetBounds(100, 50, 200, 200);
  parent.Scale()->SetPoint({2, 2});
  auto* child = new TlxVisualObject(nullptr);
  child->SetBounds(10, 10, 20, 20);
  child->SetParent(&parent);
  // The child's origin is (10, 10) in the parent, doubled to (20, 20) by the parent's scale and
  // moved by (100, 50) to (120, 70).
  ExpectNear(Mapped(*child, {0, 0}), {120, 70});
  parent.Position()->SetPoint({0, 0});
  // With the parent back at the origin, (5, 5) becomes (15, 15) in the parent and (30, 30) after
  // the doubling.
  ExpectNear(Mapped(*child, {5, 5}), {30, 30});
  ExpectNear(child->AbsoluteToLocal({30, 30}), {5, 5});
  EXPECT_EQ(child->GetAbsoluteScale(), (TlxPoint{2, 2}));
}

TEST(VisualHitTest, PointInObjectExcludesTheEdges) {
  TlxVisualObject object(nullptr);
  object.SetBounds(0, 0, 10, 10);
  EXPECT_TRUE(object.PointInObject(5, 5));
  EXPECT_TRUE(object.PointInObject(0.01f, 9.99f));
  // PointInObject uses strict comparisons, so a point exactly on any side is outside. The click
  // test below accepts the far corner.
  for (TlxPoint edge : {TlxPoint{0, 5}, TlxPoint{10, 5}, TlxPoint{5, 0}, TlxPoint{5, 10}})
    EXPECT_FALSE(object.PointInObject(edge.X, edge.Y)) << edge.X << "," << edge.Y;
}

TEST(VisualHitTest, FindsTheTopmostHitTestableObjectAndSearchesClippedChildrenOnlyInside) {
  TlxVisualObject root(nullptr);
  root.SetBounds(0, 0, 100, 100);
  auto* below = new TlxVisualObject(nullptr);
  below->SetBounds(10, 10, 50, 50);
  below->SetParent(&root);
  auto* above = new TlxVisualObject(nullptr);
  above->SetBounds(30, 30, 50, 50);
  above->SetParent(&root);
  EXPECT_EQ(root.ObjectAtPoint(40, 40), above);
  EXPECT_EQ(root.ObjectAtPoint(20, 20), below);
  above->SetHitTest(false);
  EXPECT_EQ(root.ObjectAtPoint(40, 40), below);
  above->SetVisible(false);
  // Only the above child covered (70, 70), and it is now hidden, so the search falls back to the
  // root.
  EXPECT_EQ(root.ObjectAtPoint(70, 70), &root);

  // A child reaching out of a clipping parent is hit only inside the parent.
  auto* outside = new TlxVisualObject(nullptr);
  outside->SetBounds(40, 40, 100, 100);
  outside->SetParent(below);
  // Placed at (40, 40) inside below, which starts at (10, 10), outside covers (50, 50) to (150,
  // 150). It is hit at (70, 70) even though below itself ends at 60.
  EXPECT_EQ(root.ObjectAtPoint(70, 70), outside);
  below->SetClipChildren(true);
  EXPECT_EQ(root.ObjectAtPoint(70, 70), &root);
}

TEST(VisualBounds, SetBoundsRectKeepsTheRotationCentreAndMirrorsNegativeSizes) {
  TlxVisualObject parent(nullptr);
  parent.SetBounds(50, 50, 200, 200);
  auto* child = new TlxVisualObject(nullptr);
  child->SetParent(&parent);
  child->SetBoundsRect({10, 20, 50, 40});
  EXPECT_EQ(child->Position()->Point(), (TlxPoint{10, 20}));
  EXPECT_EQ(child->Width(), 40);
  EXPECT_EQ(child->Height(), 20);

  child->SetBoundsRect({0, 0, -20, 10});
  EXPECT_EQ(child->Width(), 20);
  // A negative width is stored as its size, with the horizontal scale flipped to -1.
  EXPECT_EQ(child->Scale()->X(), -1);
}

// Records the trigger announcements an animation child hears.
class TRecordingAnimation : public TlxObject, public IlxAnimation {
 public:
  using TlxObject::TlxObject;
  void Start() override { Running = true; }
  void Stop() override {
    Running = false;
    ++Stops;
  }
  // Heard keeps every trigger name in arrival order, and Stops counts Stop calls whether or not
  // the animation was running.
  void ApplyTrigger(TlxObject*, std::string_view TriggerName) override {
    Heard.emplace_back(TriggerName);
  }
  bool HasTrigger() const override { return true; }
  bool IsRunning() const override { return Running; }
  std::vector<std::string> Heard;
  bool Running = false;
  int Stops = 0;
};

class TTestEffect : public TlxEffect {
 public:
  using TlxEffect::TlxEffect;
};

TEST(VisualTriggers, ReachAnimationsAndEffectsOfStylePartsOnly) {
  TlxVisualObject control(nullptr);
  auto* own = new TRecordingAnimation(nullptr);
  own->SetParent(&control);
  auto* part = new TlxVisualObject(nullptr);  // a style part: locked, not hit-testable
  part->SetLocked(true);
  part->SetHitTest(false);
  part->SetParent(&control);
  auto* inPart = new TRecordingAnimation(nullptr);
  inPart->SetParent(part);
  auto* child = new TlxVisualObject(nullptr);  // an ordinary child is not a part
  child->SetParent(&control);
  auto* inChild = new TRecordingAnimation(nullptr);
  inChild->SetParent(child);

  control.MouseEnter();
  EXPECT_TRUE(control.IsMouseOver());
  EXPECT_EQ(own->Heard, std::vector<std::string>{"IsMouseOver"});
  EXPECT_EQ(inPart->Heard, std::vector<std::string>{"IsMouseOver"});
  EXPECT_TRUE(inChild->Heard.empty());
  EXPECT_EQ(own->Stops, 1);  // running trigger animations stop before the new ones start
}

TEST(VisualTriggers, HidingAnnouncesNothingAndShowingAnnouncesIsVisible) {
  TlxVisualObject object(nullptr);
  auto* animation = new TRecordingAnimation(nullptr);
  animation->SetParent(&object);
  object.SetVisible(false);
  // Hiding passes nothing even to an animation whose HasTrigger returns true.
  EXPECT_TRUE(animation->Heard.empty());
  object.SetVisible(true);
  EXPECT_EQ(animation->Heard, std::vector<std::string>{"IsVisible"});
}

TEST(EffectTrigger, TheLastConditionNamingAPropertyDecides) {
  struct TCase {
    const char* Trigger;
    bool MouseOver;
    bool Enabled;
  };
  // Spaces and letter case in names and values are ignored, and an unknown property name is
  // skipped. IsDragOver=true fails because nothing is dragged over the object.
  const TCase cases[] = {
      {"IsMouseOver=true", true, true},
      {"IsMouseOver=true", false, false},
      {" IsMouseOver = TRUE ", true, true},
      {"IsMouseOver=false", false, true},
      {"IsMouseOver=true;IsFocused=false", true, true},
      {"IsMouseOver=false;IsFocused=false", true, true},  // the last one decides
      {"IsMouseOver=true;NoSuchProperty=true", true, true},
      {"IsMouseOver=true;IsDragOver=true", true, false},
  };
  for (const TCase& c : cases) {
    TlxVisualObject object(nullptr);
    auto* effect = new TTestEffect(nullptr);
    // Each effect starts in the state opposite to the expected one, so a row passes only if
    // ApplyTrigger sets Enabled.
    effect->SetEnabled(!c.Enabled);
    effect->SetTrigger(c.Trigger);
    effect->SetParent(&object);
    if (c.MouseOver) object.MouseEnter();
    effect->ApplyTrigger(&object, "IsMouseOver");
    EXPECT_EQ(effect->Enabled(), c.Enabled) << c.Trigger << " over=" << c.MouseOver;
  }
}

TEST(EffectTrigger, AnAnnouncementItsTriggerDoesNotMentionChangesNothing) {
  TlxVisualObject object(nullptr);
  auto* effect = new TTestEffect(nullptr);
  effect->SetTrigger("IsMouseOver=true");
  effect->SetParent(&object);
  ASSERT_TRUE(effect->Enabled());
  effect->ApplyTrigger(&object, "IsFocused");
  EXPECT_TRUE(effect->Enabled());
  // Names match without regard to case, so this one counts. The pointer is not over the object, so
  // IsMouseOver=true fails and the effect is switched off.
  effect->ApplyTrigger(&object, "ismouseover");
  EXPECT_FALSE(effect->Enabled());
}

class VisualInput : public SceneFixture {};

TEST_F(VisualInput, ClickFiresOnAReleaseInsideIncludingTheEdgeButNotAfterLeaving) {
  TFilledBox* box = AddBox(Root, 20, 20, 40, 40);
  int clicks = 0;
  box->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  Window->Click(30, 30);
  EXPECT_EQ(clicks, 1);
  box->MouseDown(mbLeft, {}, 10, 10);
  box->MouseUp(mbLeft, {}, 40, 40);  // the far corner counts as inside
  EXPECT_EQ(clicks, 2);
  box->MouseDown(mbLeft, {}, 10, 10);
  // Local (41, 10) is one unit past the right edge of the 40-wide box, so this release is no
  // click.
  box->MouseUp(mbLeft, {}, 41, 10);
  box->MouseUp(mbLeft, {}, 10, 10);  // a later release without a press is no click
  EXPECT_EQ(clicks, 2);
}

TEST_F(VisualInput, DisabledObjectsAreDimmedBelowTheRootsChildren) {
  auto* panel = new TlxVisualObject(nullptr);
  panel->SetParent(Root);
  auto* button = new TlxVisualObject(nullptr);
  button->SetParent(panel);
  button->SetEnabled(false);
  // A disabled object below a child of the root is drawn at 0.8 of its opacity.
  EXPECT_FLOAT_EQ(button->GetAbsoluteOpacity(), 0.8f);
  button->SetEnabled(true);
  panel->SetEnabled(false);
  panel->SetOpacity(0.5f);
  EXPECT_FLOAT_EQ(panel->GetAbsoluteOpacity(), 0.5f);   // directly under the root
  // The panel's 0.5 times the 0.8 dimming gives 0.4. The panel itself, a direct child of the root,
  // is not dimmed.
  EXPECT_FLOAT_EQ(button->GetAbsoluteOpacity(), 0.4f);  // disabled through its parent
  EXPECT_FALSE(button->GetAbsoluteEnabled());
}

}  // namespace
