/*
 * Tests TlxSelection, a frame that is moved by dragging inside it and resized by its corner grips,
 * using the fixture window's simulated pointer. OnTrack fires on each drag step and OnChange once
 * at the end. The cases cover grip-size and minimum-size limits, keeping the frame inside its
 * parent, proportional resizing, a grabbed grip's offset, hidden painting and hot grips. The last
 * case covers TlxSelectionPoint, which has a fixed size and follows the pointer within its parent.
 */
#include <gtest/gtest.h>

#include "scene/core/position.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/selection.h"

namespace {

class Selections : public SceneFixture {
 protected:
  // Each selection counts its OnTrack and OnChange calls in Tracks and Changes.
  TlxSelection* AddSelection(TlxRect R) {
    auto* selection = new TlxSelection(nullptr);
    selection->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    selection->SetParent(Root);
    selection->SetOnTrack(TNotifyEvent([this](TObject*) { ++Tracks; }));
    selection->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    return selection;
  }
  static TlxRect Placed(TlxVisualObject* Object) { return Object->GetParentRect(); }
  int Tracks = 0, Changes = 0;
};

TEST_F(Selections, GripSizeAndMinSizeStayInRange) {
  TlxSelection selection(nullptr);
  selection.SetGripSize(50);
  // The grip size is clamped to 1..20, and the minimum size cannot go below 1.
  EXPECT_EQ(selection.GripSize(), 20);
  selection.SetGripSize(0.5f);
  EXPECT_EQ(selection.GripSize(), 1);
  selection.SetMinSize(0);
  EXPECT_EQ(selection.MinSize(), 1);
}

TEST_F(Selections, DraggingMovesItAndReportsEveryStepAndTheEndOnce) {
  TlxSelection* selection = AddSelection({20, 20, 60, 60});
  // A drag from the centre by (30, 10) in three steps moves the frame by that amount. It fires
  // OnTrack once per step and OnChange once.
  Window->Drag(40, 40, 70, 50, 3);
  EXPECT_EQ(Placed(selection), (TlxRect{50, 30, 90, 70}));
  EXPECT_EQ(Tracks, 3);
  EXPECT_EQ(Changes, 1);
}

TEST_F(Selections, ParentBoundsKeepMovesAndCornersInsideTheParent) {
  TlxSelection* selection = AddSelection({20, 20, 60, 60});
  Window->Drag(40, 40, 0, 0);
  EXPECT_EQ(Placed(selection), (TlxRect{0, 0, 40, 40}));
  Window->Drag(40, 40, 260, 40);  // the bottom-right grip, dragged far past the right edge
  EXPECT_EQ(Placed(selection).Right, ClientWidth);
  selection->SetParentBounds(false);
  // With ParentBounds off, a drag of 210 units moves the frame past the client width with no
  // clamping.
  Window->Drag(100, 20, 310, 20);
  EXPECT_GT(Placed(selection).Left, ClientWidth);
}

TEST_F(Selections, AProportionalResizeKeepsItSquareAndTheOppositeCornerInPlace) {
  TlxSelection* selection = AddSelection({10, 10, 110, 70});
  selection->SetProportional(true);
  selection->SetParentBounds(false);
  // The new size, 140 × 60, is averaged to a 100 × 100 square, and the top-left corner stays where
  // it was.
  Window->Drag(110, 70, 150, 70);  // 140 x 60 averages to 100 x 100
  EXPECT_EQ(Placed(selection), (TlxRect{10, 10, 110, 110}));
  Window->Drag(10, 10, 30, 50);  // the top-left grip: the bottom-right corner stays
  EXPECT_EQ(Placed(selection).Right, 110);
  EXPECT_EQ(Placed(selection).Bottom, 110);
  EXPECT_EQ(RectWidth(Placed(selection)), RectHeight(Placed(selection)));
}

TEST_F(Selections, AGrabbedCornerGripStaysUnderThePointer) {
  TlxSelection* selection = AddSelection({20, 20, 60, 60});
  // The grip keeps the pointer's 2-unit offset, so a drag of 10 moves the corner from 20 to 30 and
  // does not snap it to the pointer.
  Window->Drag(22, 22, 32, 32);  // grabbed 2 units inside the corner
  EXPECT_EQ(Placed(selection), (TlxRect{30, 30, 60, 60}));
}

TEST_F(Selections, ResizingStopsAtTheMinimumSize) {
  TlxSelection* selection = AddSelection({20, 20, 80, 80});
  // Dragging the right edge to 25 would leave a width of 5, so it stops at 15. The height becomes
  // 70 − 20 = 50.
  Window->Drag(80, 80, 25, 70);
  EXPECT_EQ(selection->Width(), 15);
  EXPECT_EQ(selection->Height(), 50);
}

TEST_F(Selections, AHiddenSelectionPaintsNothingButStillMoves) {
  TlxSelection* selection = AddSelection({20, 20, 60, 60});
  auto framePixels = [this] {
    int count = 0;
    // Counts non-white pixels along the frame's left edge.
    for (int y = 25; y < 55; ++y)
      count += Pixel(20, y) != 0xFFFFFFFFu;
    return count;
  };
  EXPECT_GT(framePixels(), 15);  // the dashed frame on the left edge
  selection->SetHideSelection(true);
  EXPECT_EQ(framePixels(), 0);
  EXPECT_EQ(Pixel(20, 20), 0xFFFFFFFFu);
  Window->Drag(40, 40, 50, 40);
  EXPECT_EQ(Placed(selection).Left, 30);
}

TEST_F(Selections, GripsLightUpUnderThePointer) {
  TlxSelection* selection = AddSelection({20, 20, 60, 60});
  Window->MouseMove(60, 60);
  EXPECT_TRUE(selection->IsGripHot(lxGripBottomRight));
  // The hot grip is painted red.
  EXPECT_EQ(Pixel(60, 60), 0xFFFF0000u);
  Window->MouseMove(150, 140);
  EXPECT_FALSE(selection->IsGripHot(lxGripBottomRight));
}

TEST_F(Selections, APointIsAlwaysSixUnitsAndDragsWithinItsParent) {
  auto* point = new TlxSelectionPoint(nullptr);
  point->SetWidth(40);
  EXPECT_EQ(point->Width(), 6);
  point->Position()->SetPoint({50, 50});
  point->SetParent(Root);
  // The fixed width of 6 gives 3 units either side of the position, so x = 52.9 hits the point and
  // x = 53 does not.
  EXPECT_EQ(Scene->ObjectAtPoint(52.9f, 50), point);
  EXPECT_NE(Scene->ObjectAtPoint(53, 50), point);
  int changes = 0;
  point->SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
  Window->Drag(51, 51, 500, 20);
  // The point ends where the pointer is, with x held to the parent's client width. OnChange fires
  // once.
  EXPECT_EQ(point->Position()->Point(), (TlxPoint{float(ClientWidth), 20}));
  EXPECT_EQ(changes, 1);
}

}  // namespace
