/*
 * Tests how an animation's property path is resolved. The parts are separated by dots and matched
 * without regard to case. Parent climbs one level up the object tree, and parts that name no
 * object property are passed over. A path that reaches no property gives no target. A new name or
 * parent is resolved again on the next Start, and a target whose object is freed is dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/menus.h"
#include "scene/core/bounds.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/property_animations.h"

namespace {

class PropertyPaths : public AnimationFixture {
 protected:
  // Resolves Path from Parent as a start does; a colour animation writes nothing into the
  // float properties that most cases name.
  static TPropertyRef Resolve(TlxObject* Parent, const std::string& Path) {
    auto* probe = Animate<TlxColorAnimation>(Parent, 0);
    probe->SetPropertyName(Path);
    probe->Start();
    const TPropertyRef target = probe->Target();
    delete probe;
    return target;
  }
};

TEST_F(PropertyPaths, PathsStepThroughObjectPropertiesWithoutRegardToCase) {
  TBrushBox* outer = AddBrushBox();
  auto* box = new TBrushBox(nullptr);
  box->SetParent(outer);
  const struct {
    const char* Path;
    TPersistent* Instance;
    const char* Property;
  } cases[] = {
      {"Fill.Color", box->Fill(), "Color"},
      {"fill.COLOR", box->Fill(), "Color"},
      {"Position.x", box->Position(), "X"},
      {"Margins.Top", box->Margins(), "top"},
      {"Fill.Gradient", box->Fill(), "Gradient"},
      {"Opacity", box, "Opacity"},
      {"Parent.Opacity", outer, "Opacity"},
      {"Parent.Position.Y", outer->Position(), "Y"},
      {"parent.parent.Width", Root, "Width"},
      // Parts naming no object property are passed over.
      {"Nothing.Opacity", box, "Opacity"},
      {"Opacity.Fill.Color", box->Fill(), "Color"},
      {".Level", box, "Level"},
      {"Position.X.Y", box->Position(), "Y"},
  };
  // Skipped parts: in "Opacity.Fill.Color", Opacity is not an object and is passed over, so the
  // path reaches Fill.Color. In "Position.X.Y", X is skipped and Y is read on Position.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    const TPropertyRef target = Resolve(box, c.Path);
    ASSERT_TRUE(target);
    EXPECT_EQ(target.Instance, c.Instance);
    EXPECT_EQ(target.Info->Name, c.Property);
  }
}

TEST_F(PropertyPaths, PathsNamingNothingResolveToNothing) {
  TBrushBox* box = AddBrushBox();
  // The cases are an empty path, an unknown name, an empty or unknown last part, a Parent chain
  // that reaches no Width, and a lone dot.
  for (const char* path :
       {"", "NoSuch", "Fill.", "Fill.NoSuch", "Parent.Parent.Parent.Width", "."}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Resolve(box, path));
  }
}

TEST_F(PropertyPaths, AnAnimationWithoutTargetStillRunsItsCourse) {
  TBrushBox* box = AddBrushBox();
  auto* level = Animate<TlxFloatAnimation>(box);
  level->SetPropertyName("NoSuch.Thing");
  int finished = 0;
  // Without a target the animation still finishes, and OnFinish fires exactly once.
  level->SetOnFinish(TNotifyEvent([&](TObject*) { ++finished; }));
  level->Start();
  Run(300);
  EXPECT_EQ(finished, 1);
  auto* loose = new TlxFloatAnimation(nullptr);  // no parent at all
  loose->SetPropertyName("Opacity");
  loose->Start();
  EXPECT_FALSE(loose->Target());
  delete loose;
}

TEST_F(PropertyPaths, AnimatingThroughThePathChangesTheReachedObject) {
  TBrushBox* outer = AddBrushBox();
  auto* box = new TBrushBox(nullptr);
  box->SetParent(outer);
  auto* move = Animate<TlxFloatAnimation>(box, 0);
  move->SetPropertyName("Parent.Position.Y");
  move->SetStopValue(33);
  // With zero duration Start writes the stop value at once into the object reached through Parent.
  move->Start();
  EXPECT_EQ(outer->Position()->Y(), 33);

  auto* margins = Animate<TlxRectAnimation>(box, 0);
  margins->SetPropertyName("Margins");
  margins->StopValue()->SetRect({1, 2, 3, 4});
  margins->Start();
  EXPECT_EQ(box->Margins()->Rect(), (TlxRect{1, 2, 3, 4}));
}

TEST_F(PropertyPaths, ANewPropertyNameOrParentIsResolvedAgain) {
  TBrushBox* box = AddBrushBox();
  auto* level = Animate<TlxFloatAnimation>(box, 0);
  level->SetStopValue(0.5f);
  level->SetPropertyName("Level");
  level->Start();
  EXPECT_EQ(box->Level(), 0.5f);
  // Setting a new name makes the next Start resolve again, this time to Opacity.
  level->SetPropertyName("Opacity");
  level->Start();
  EXPECT_EQ(box->Opacity(), 0.5f);

  TBrushBox* other = AddBrushBox(60, 10);
  // After a new parent, only the new box changes, and the old box keeps 0.5.
  level->SetParent(other);
  level->SetStopValue(0.25f);
  level->Start();
  EXPECT_EQ(other->Opacity(), 0.25f);
  EXPECT_EQ(box->Opacity(), 0.5f);
}

TEST_F(PropertyPaths, AReferencedComponentFreedWhileAnimatedIsLeftAlone) {
  TBrushBox* box = AddBrushBox();
  auto* menu = new TPopupMenu(nullptr);
  box->SetPopupMenu(menu);
  auto* tag = Animate<TlxColorAnimation>(box);
  tag->SetPropertyName("PopupMenu.Tag");
  tag->SetStartValue("#00000000");
  tag->SetStopValue("#FF000000");
  tag->Start();
  Run(100);
  // Half way from 0 to #FF000000 the menu's Tag is positive. Freeing the menu drops the target,
  // and the animation then runs to its end.
  EXPECT_GT(menu->Tag(), 0);
  delete menu;
  EXPECT_FALSE(tag->Target());
  Run(200);
  EXPECT_FALSE(tag->IsRunning());
}

TEST_F(PropertyPaths, AnAnimationTakenFromItsParentNeverWritesIntoItAfterItIsFreed) {
  TBrushBox* box = AddBrushBox();
  auto* fill = Animate<TlxColorAnimation>(box);
  fill->SetPropertyName("Fill.Color");
  fill->Start();
  // Detached and then freed, the old parent is no longer a target, so the run cannot write into
  // freed memory.
  fill->SetParent(nullptr);
  delete box;
  Run(300);
  EXPECT_FALSE(fill->Target());
  delete fill;
}

}  // namespace
