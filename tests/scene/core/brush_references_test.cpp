/*
 * Tests brush references. A resource-style brush resolves its colour through a TlxBrushObject,
 * following chains and ending on loops. A visual brush refers only to painting objects. Each
 * reference is dropped when the referenced object is freed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/properties.h"
#include "scene/core/brush.h"
#include "scene/core/brush_object.h"
#include "scene/core/brush_references.h"
#include "scene/core/visual_object.h"

namespace {

struct ResourceBrush : ::testing::Test {
  ResourceBrush() {
    brush.OnChange = TNotifyEvent([this](TObject*) { ++changes; });
    brush.SetStyle(lxBrushResource);
    named->Brush()->SetColor("#FF282828");
    // Zeroed last, so only the changes a test makes are counted.
    changes = 0;
  }
  TlxBrush brush{lxBrushSolid, 0xFF000000};
  std::unique_ptr<TlxBrushObject> named = std::make_unique<TlxBrushObject>(nullptr);
  int changes = 0;
};

TEST_F(ResourceBrush, ResolvesToTheReferencedBrushAndNotifiesOncePerChange) {
  EXPECT_EQ(brush.ResolvedColor(), 0xFF000000u);
  brush.Resource()->SetResource(named.get());
  // Setting the same resource again fires nothing.
  brush.Resource()->SetResource(named.get());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(brush.ResolvedColor(), 0xFF282828u);
  EXPECT_EQ(brush.Color(), "#FF000000");  // the own colour is unchanged
}

TEST_F(ResourceBrush, ForgetsAFreedBrushObjectAndFallsBackToItsOwnColour) {
  brush.Resource()->SetResource(named.get());
  // Freeing the object clears the reference, and resolution falls back to the brush's own colour.
  named.reset();
  EXPECT_EQ(brush.Resource()->Resource(), nullptr);
  EXPECT_EQ(brush.Resource()->ResourceBrush(), nullptr);
  EXPECT_EQ(brush.ResolvedColor(), 0xFF000000u);
}

TEST_F(ResourceBrush, ChainsResolveAndLoopsEnd) {
  TlxBrushObject middle(nullptr);
  middle.Brush()->SetStyle(lxBrushResource);
  middle.Brush()->Resource()->SetResource(named.get());
  brush.Resource()->SetResource(&middle);
  EXPECT_EQ(brush.ResolvedColor(), 0xFF282828u);
  named->Brush()->SetStyle(lxBrushResource);
  named->Brush()->Resource()->SetResource(&middle);  // middle -> named -> middle
  // The call returns even though the chain loops; its value is not checked.
  brush.ResolvedColor();                             // ends
}

TEST_F(ResourceBrush, AssignCopiesTheReferenceAndStoresOnlyThePartTheStyleUses) {
  brush.Resource()->SetResource(named.get());
  TlxBrush copy(lxBrushSolid, 0xFF000000);
  copy.Assign(brush);
  EXPECT_EQ(copy.Resource()->Resource(), named.get());
  // Assign stores the source's resolved colour as the solid colour. Of the three properties
  // checked, only Resource counts as written for the resource style.
  EXPECT_EQ(copy.SolidColor(), 0xFF282828u);  // the source's resolved colour
  const TClassInfo& c = TlxBrush::StaticClass();
  EXPECT_TRUE(IsPropertyWritten(copy, *c.FindProperty("Resource")));
  EXPECT_FALSE(IsPropertyWritten(copy, *c.FindProperty("Visual")));
  EXPECT_FALSE(IsPropertyWritten(copy, *c.FindProperty("Gradient")));
}

TEST(VisualBrush, RefersOnlyToPaintingObjectsAndForgetsThemWhenFreed) {
  TlxBrush brush(lxBrushVisual, 0);
  TlxObject plain(nullptr);
  const TPropInfo& reference = *TlxVisual::StaticClass().FindProperty("VisualObject");
  // Setting the property to an object that is not a TlxVisualObject leaves the reference null.
  reference.SetObj(*brush.Visual(), &plain);
  EXPECT_EQ(brush.Visual()->VisualObject(), nullptr);
  auto painting = std::make_unique<TlxVisualObject>(nullptr);
  brush.Visual()->SetVisualObject(painting.get());
  EXPECT_EQ(brush.Visual()->VisualObject(), painting.get());
  painting.reset();
  // Freeing the painting object clears the reference.
  EXPECT_EQ(brush.Visual()->VisualObject(), nullptr);
}

}  // namespace
