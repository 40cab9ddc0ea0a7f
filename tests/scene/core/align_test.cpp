/*
 * Checks how a visual object places children according to each child's Align value, mostly inside
 * a 100 × 100 parent. It covers edge stacking, margins against contents, padding, centring, fit,
 * scale and corner following, hidden children and collapsed parents. Child converts a
 * Left/Top/Right/Bottom rect into bounds and applies padding before attaching and aligning the
 * child. Each result is read back as a parent-relative rect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "scene/core/bounds.h"
#include "scene/core/position.h"
#include "scene/core/visual_object.h"

namespace {

class Alignment : public ::testing::Test {
 protected:
  Alignment() { Parent.SetBounds(0, 0, 100, 100); }

  TlxVisualObject* Child(TlxAlign Align, TlxRect Bounds = {0, 0, 20, 20}, TlxRect Padding = {}) {
    auto* child = new TlxVisualObject(nullptr);
    child->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left,
                     Bounds.Bottom - Bounds.Top);
    child->Padding()->SetRect(Padding);
    child->SetParent(&Parent);
    child->SetAlign(Align);
    return child;
  }
  static TlxRect Placed(TlxVisualObject* Object) { return Object->GetParentRect(); }

  TlxVisualObject Parent{nullptr};
};

TEST_F(Alignment, TopChildrenStackByPositionAndMostLeftTakesTheFullHeight) {
  // As read from a stream: all placed, then laid out once.
  Parent.BeginLoading();
  // The top children are added lower one first, yet their Top values decide the stacking order
  // once Loaded runs the layout.
  TlxVisualObject* lower = Child(vaTop, {0, 10, 10, 20});
  TlxVisualObject* upper = Child(vaTop, {0, 5, 10, 15});
  TlxVisualObject* mostLeft = Child(vaMostLeft, {0, 0, 15, 10});
  TlxVisualObject* left = Child(vaLeft, {0, 0, 5, 10});
  Parent.Loaded();
  // The most-left child takes the full height, 0..15. The two top children stack at x = 15, upper
  // at 0..10 and lower at 10..20. The left child gets what remains: 15..20 wide and 20..100 high.
  EXPECT_EQ(Placed(mostLeft), (TlxRect{0, 0, 15, 100}));
  EXPECT_EQ(Placed(upper), (TlxRect{15, 0, 100, 10}));
  EXPECT_EQ(Placed(lower), (TlxRect{15, 10, 100, 20}));
  EXPECT_EQ(Placed(left), (TlxRect{15, 20, 20, 100}));
}

TEST_F(Alignment, RightChildrenWithTheSameEdgePlaceTheLaterOneOutermost) {
  TlxVisualObject* first = Child(vaRight, {80, 0, 100, 10});
  TlxVisualObject* second = Child(vaRight, {90, 0, 100, 10});
  // Both children share the right edge of 100. The later one stays outermost and pushes the first
  // in to 90.
  EXPECT_EQ(Placed(second).Right, 100);
  EXPECT_EQ(Placed(first).Right, 90);
}

TEST_F(Alignment, ClientAndContentsDifferOnMargins) {
  Parent.Margins()->SetRect({10, 10, 10, 10});
  TlxVisualObject* client = Child(vaClient);
  TlxVisualObject* contents = Child(vaContents);
  // Client respects the parent's margins of 10, while contents ignores them and fills the parent.
  EXPECT_EQ(Placed(client), (TlxRect{10, 10, 90, 90}));
  EXPECT_EQ(Placed(contents), (TlxRect{0, 0, 100, 100}));
}

TEST_F(Alignment, PaddingSpacesAChildAndUsesUpItsRoom) {
  Child(vaTop, {0, 0, 10, 20}, {0, 5, 0, 5});
  TlxVisualObject* next = Child(vaTop, {0, 50, 10, 60});
  TlxVisualObject* padded =
      Parent.Children(0)->IsVisual() ? static_cast<TlxVisualObject*>(Parent.Children(0)) : nullptr;
  // The padding of 5 above and below moves the 20-high child down to 5..25, so the next top child
  // starts at 25 + 5 = 30.
  EXPECT_EQ(Placed(padded), (TlxRect{0, 5, 100, 25}));
  EXPECT_EQ(Placed(next).Top, 30);
}

TEST_F(Alignment, CentringCutsTheOffsetToWholeUnits) {
  Parent.SetBounds(0, 0, 25, 100);
  TlxVisualObject* centred = Child(vaCenter, {0, 0, 10, 10});
  // The free width is (25 - 10) / 2 = 7.5, which is cut to 7. The height gives (100 - 10) / 2 =
  // 45.
  EXPECT_EQ(centred->Position()->X(), 7);
  EXPECT_EQ(centred->Position()->Y(), 45);
}

TEST_F(Alignment, FitScalesUpOrDownKeepingTheAspectRatio) {
  Parent.SetBounds(0, 0, 200, 200);
  TlxVisualObject* small = Child(vaFit, {0, 0, 50, 25});
  // A 50 × 25 child scales by 4 to 200 × 100 and is centred at 50..150. A 400 × 100 child halves
  // to 200 × 50, centred at 75..125.
  EXPECT_EQ(Placed(small), (TlxRect{0, 50, 200, 150}));
  TlxVisualObject* large = Child(vaFit, {0, 0, 400, 100});
  EXPECT_EQ(Placed(large), (TlxRect{0, 75, 200, 125}));
}

TEST_F(Alignment, ScaleAndCornerChildrenFollowTheParentsResize) {
  // The parent's last aligned size is its size at construction (50 x 50), as after loading.
  TlxVisualObject parent(nullptr);
  auto add = [&parent](TlxAlign Align, TlxRect R) {
    auto* child = new TlxVisualObject(nullptr);
    child->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    child->SetParent(&parent);
    child->SetAlign(Align);
    return child;
  };
  TlxVisualObject* scaled = add(vaScale, {10, 10, 30, 30});
  TlxVisualObject* corner = add(vaBottomRight, {30, 30, 40, 40});
  parent.SetBounds(0, 0, 100, 60);
  // Growing from 50 × 50 to 100 × 60 scales by 2 and 1.2, so 10..30 becomes 20..60 across and
  // 12..36 down. The corner child keeps its 10-unit gap to the right and bottom edges.
  EXPECT_EQ(Placed(scaled), (TlxRect{20, 12, 60, 36}));
  EXPECT_EQ(Placed(corner), (TlxRect{80, 40, 90, 50}));
}

TEST_F(Alignment, HorizontalKeepsItsOwnVerticalPlaceOverRealignments) {
  TlxVisualObject* bar = Child(vaHorizontal, {0, 33, 10, 43}, {4, 0, 0, 0});
  for (int i = 0; i < 3; ++i)
    Parent.Realign();
  // The left padding of 4 insets the bar, and its own Top of 33 survives three realignments.
  EXPECT_EQ(Placed(bar), (TlxRect{4, 33, 100, 43}));
}

TEST_F(Alignment, HiddenChildrenTakeNoRoomUntilShown) {
  TlxVisualObject* hidden = Child(vaTop, {0, 0, 10, 20});
  hidden->SetVisible(false);
  TlxVisualObject* client = Child(vaClient);
  EXPECT_EQ(Placed(client).Top, 0);
  hidden->SetVisible(true);
  EXPECT_EQ(Placed(client).Top, 20);
  hidden->SetVisible(false);  // and give it back when hidden again
  EXPECT_EQ(Placed(client).Top, 0);
}

TEST_F(Alignment, CollapsedParentsAndUnalignedChildrenStayAsTheyAre) {
  TlxVisualObject* client = Child(vaClient);
  // A width of 1.5 leaves the client at 100, while a width of 2 realigns it.
  Parent.SetBounds(0, 0, 1.5f, 100);
  EXPECT_EQ(client->Width(), 100);
  Parent.SetBounds(0, 0, 2, 100);
  EXPECT_EQ(client->Width(), 2);

  TlxVisualObject plain(nullptr);
  plain.SetBounds(0, 0, 100, 100);
  auto* free = new TlxVisualObject(nullptr);
  free->SetParent(&plain);
  plain.SetBounds(0, 0, 300, 300);
  // Only an unaligned child is attached, so resizing the parent never updates its last aligned
  // size.
  EXPECT_EQ(plain.LastAlignedSize(), (TlxPoint{50, 50}));
}

TEST_F(Alignment, ContentRealignsItsParentBeforeItsOwnChildren) {
  auto* content = new TlxContent(nullptr);
  content->SetParent(&Parent);
  content->SetAlign(vaClient);
  auto* inner = new TlxVisualObject(nullptr);
  inner->SetParent(content);
  inner->SetAlign(vaClient);
  Parent.Margins()->SetRect({5, 5, 5, 5});
  // Realigning only the content still picks up the parent's new margins of 5, giving 5..95. The
  // inner child then fills the content's 90 units.
  content->Realign();
  EXPECT_EQ(Placed(content), (TlxRect{5, 5, 95, 95}));
  EXPECT_EQ(Placed(inner), (TlxRect{0, 0, 90, 90}));
}

}  // namespace
