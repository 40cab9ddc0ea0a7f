/*
 * Covers the scene's layout containers. A plain TlxLayout paints nothing and lets hits pass to
 * what lies below it. A TlxScaledLayout draws and hit-tests its children through the ratio of its
 * bounds to its design size, OriginalWidth x OriginalHeight. A TlxGrid places its visible children
 * one after another in cells of ItemWidth x ItemHeight and starts a new row or column when the
 * next cell would pass the edge. The grid cases are table-driven through GridFlow and checked
 * after an explicit Realign.
 */
#include <memory>
#include <vector>

#include "runtime/stream.h"
#include "scene/controls/grid.h"
#include "scene/controls/layout.h"
#include "scene/controls/layout_fixture.h"
#include "scene/controls/scaled_layout.h"
#include "scene/core/bounds.h"

namespace {

// Colours are written as 0xAARRGGBB, the form Pixel returns.
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Red = 0xFFFF0000;

using Layouts = LayoutFixture;

// `below` covers 10..60, the layout covers 0..100, and `inside` covers 70..90. At (65, 65) the
// point is inside the layout but outside both boxes, so the hit falls to Root and the pixel stays
// white.
TEST_F(Layouts, ALayoutPaintsNothingAndLetsThePointerThroughToWhatLiesBelow) {
  TFilledBox* below = AddBox(Root, 10, 10, 50, 50, Red);
  auto* layout = Add<TlxLayout>(Root, 0, 0, 100, 100);
  TFilledBox* inside = AddBox(layout, 70, 70, 20, 20, Red);
  EXPECT_EQ(Scene->ObjectAtPoint(30, 30), below);
  EXPECT_EQ(Scene->ObjectAtPoint(80, 80), inside);
  EXPECT_EQ(Scene->ObjectAtPoint(65, 65), Root);
  EXPECT_EQ(Pixel(65, 65), White);
  EXPECT_EQ(Pixel(30, 30), Red);
  // Passing the pointer through is the layout's default, which streams leave out.
  TMemoryStream text;
  // Saving writes only non-default properties, so the absence of HitTest shows that letting hits
  // through is the default.
  layout->SaveToTextStream(text);
  EXPECT_EQ(text.Bytes().find("HitTest"), std::string::npos) << text.Bytes();
}

// The 50 x 50 design is stretched to 100 x 60, a scale of 2 across and 1.2 down. The 25 x 25 child
// is therefore drawn as 50 x 30 over window x 10..60 and y 10..40. That puts (65, 35) right of the
// child and (55, 45) below it.
TEST_F(Layouts, AScaledLayoutDrawsAndHitsItsChildrenThroughItsScale) {
  auto* layout = Add<TlxScaledLayout>(Root, 10, 10, 50, 50);
  // A new scaled layout takes its design width from its first bounds.
  EXPECT_EQ(layout->OriginalWidth(), 50);
  TFilledBox* child = AddBox(layout, 0, 0, 25, 25, Red);
  layout->SetBounds(10, 10, 100, 60);
  // The 25 x 25 child of the 50 x 50 design covers half the layout's width and height.
  EXPECT_EQ(Pixel(55, 35), Red);
  EXPECT_EQ(Pixel(65, 35), White);
  EXPECT_EQ(Pixel(55, 45), White);
  EXPECT_EQ(Scene->ObjectAtPoint(55, 35), child);
  EXPECT_EQ(Scene->ObjectAtPoint(65, 35), layout);

  // A design width of 100 against a real width of 100 gives a horizontal scale of 1. The child
  // then spans window x 10..35, which puts x 30 inside it and x 40 outside.
  layout->SetOriginalWidth(100);
  EXPECT_EQ(Pixel(30, 35), Red);
  EXPECT_EQ(Pixel(40, 35), White);
  // A design height of 0.25 is read back as 1.
  layout->SetOriginalHeight(0.25f);
  EXPECT_EQ(layout->OriginalHeight(), 1);
}

// A vaClient child is sized to the 50 x 50 design, not to the 200 x 100 bounds. It is then drawn
// scaled by 4 and 2, so it covers the layout from corner to corner.
TEST_F(Layouts, AScaledLayoutAlignsItsChildrenInsideItsDesignSize) {
  auto* layout = Add<TlxScaledLayout>(Root, 0, 0, 50, 50);
  TFilledBox* client = AddBox(layout, 0, 0, 10, 10, Red);
  client->SetAlign(vaClient);
  layout->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(client->Width(), 50);
  EXPECT_EQ(client->Height(), 50);
  // Scaled, the client child covers the whole layout.
  EXPECT_EQ(Pixel(195, 95), Red);
  EXPECT_EQ(Pixel(2, 2), Red);
}

// The loaded child keeps the streamed width of 20 and x of 10. It is not multiplied by the 2x
// ratio between the layout's 100 x 100 size and its 50 x 50 design.
TEST_F(Layouts, AScaledLayoutReadFromAStreamScalesItsScaleAlignedChildrenFromItsDesignSize) {
  TMemoryStream text(
      std::string("object TlxScaledLayout\n"
                  "  Width = 100\n  Height = 100\n  OriginalWidth = 50\n  OriginalHeight = 50\n"
                  "  object TlxLayout\n    Align = vaScale\n    Position.Point = '(10,10)'\n"
                  "    Width = 20\n    Height = 20\n  end\n"
                  "end\n"));
  std::unique_ptr<TlxObject> loaded(CreateObjectFromTextStream(nullptr, text));
  ASSERT_NE(loaded, nullptr);
  auto* child = static_cast<TlxVisualObject*>(loaded->Children(0));
  EXPECT_EQ(child->Width(), 20);
  EXPECT_EQ(child->Position()->X(), 10);
}

// Expected holds cell origins. Each child is checked at its cell origin moved in by ChildPadding,
// with a size equal to the cell less ChildPadding on both sides.
struct GridCase {
  const char* Name;
  TlxOrientation Orientation;
  float Width, Height;
  TlxRect Margins;
  float ChildPadding;
  // Index among all the children added. That child is made invisible and is left out of Expected.
  int HiddenChild;                 // -1: none
  std::vector<TlxPoint> Expected;  // the cells of the visible children, in child order
};

class GridFlow : public LayoutFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridFlow, PlacesEachVisibleChildInTheNextCell) {
  const GridCase& c = GetParam();
  auto* grid = Add<TlxGrid>(Root, 0, 0, c.Width, c.Height);
  grid->SetOrientation(c.Orientation);
  grid->Margins()->SetRect(c.Margins);
  std::vector<TFilledBox*> children;
  // Adds one more child than Expected lists when a child is to be hidden, so the visible ones
  // match Expected one for one.
  for (size_t i = 0; i < c.Expected.size() + (c.HiddenChild >= 0 ? 1 : 0); ++i) {
    TFilledBox* box = AddBox(grid, 0, 0, 5, 5);
    box->Padding()->SetRect({c.ChildPadding, c.ChildPadding, c.ChildPadding, c.ChildPadding});
    if (static_cast<int>(i) == c.HiddenChild)
      box->SetVisible(false);
    else
      children.push_back(box);
  }
  // Forces the grid to lay out before the positions are read.
  grid->Realign();
  ASSERT_EQ(children.size(), c.Expected.size());
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(children[i]->Position()->X(), c.Expected[i].X + c.ChildPadding);
    EXPECT_EQ(children[i]->Position()->Y(), c.Expected[i].Y + c.ChildPadding);
    EXPECT_EQ(children[i]->Width(), grid->ItemWidth() - 2 * c.ChildPadding);
    EXPECT_EQ(children[i]->Height(), grid->ItemHeight() - 2 * c.ChildPadding);
  }
}

// The default cells are 64 x 64. At width 200, three cells reach 192 and a fourth would reach 256,
// so it wraps to y 64. With 10 margins at width 212, the third cell ends at 202, the right margin,
// and stays in the row. Vertically at height 150, a third cell would end at 192, so it starts
// column x 64. With padding 2, a child sits at (2, 2) and is 60 x 60. A hidden child at index 1
// leaves the other three in consecutive cells.
INSTANTIATE_TEST_SUITE_P(Cases, GridFlow,
                         ::testing::Values(GridCase{"RowsWrapWhenTheNextCellWouldPassTheEdge",
                                                    lxHorizontal,
                                                    200,
                                                    200,
                                                    {},
                                                    0,
                                                    -1,
                                                    {{0, 0}, {64, 0}, {128, 0}, {0, 64}}},
                                           GridCase{
                                               "ACellThatFitsBeforeTheRightMarginStaysInTheRow",
                                               lxHorizontal,
                                               212,
                                               200,
                                               {10, 10, 10, 10},
                                               0,
                                               -1,
                                               {{10, 10}, {74, 10}, {138, 10}, {10, 74}}},
                                           GridCase{"ColumnsWrapAtTheBottom",
                                                    lxVertical,
                                                    200,
                                                    150,
                                                    {},
                                                    0,
                                                    -1,
                                                    {{0, 0}, {0, 64}, {64, 0}, {64, 64}}},
                                           GridCase{"PaddingShrinksTheChildInsideItsCell",
                                                    lxHorizontal,
                                                    200,
                                                    200,
                                                    {},
                                                    2,
                                                    -1,
                                                    {{0, 0}, {64, 0}}},
                                           GridCase{"AHiddenChildLeavesNoHole",
                                                    lxHorizontal,
                                                    200,
                                                    200,
                                                    {},
                                                    0,
                                                    1,
                                                    {{0, 0}, {64, 0}, {128, 0}}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// In the 100-wide grid a second 64 cell would reach 128, so it wraps to (0, 64). With 50-wide
// cells two fit in a row, so the second moves to (50, 0). Made vertical with 40-high cells, the
// second goes to (0, 40). Each change re-flows the grid and resizes the children to the cell.
TEST_F(Layouts, AGridFlowsAgainWhenItsCellsOrItsDirectionChange) {
  auto* grid = Add<TlxGrid>(Root, 0, 0, 100, 100);
  TFilledBox* first = AddBox(grid, 0, 0, 5, 5);
  TFilledBox* second = AddBox(grid, 0, 0, 5, 5);
  EXPECT_EQ(second->Position()->Point(), (TlxPoint{0, 64}));
  grid->SetItemWidth(50);
  EXPECT_EQ(second->Position()->Point(), (TlxPoint{50, 0}));
  grid->SetOrientation(lxVertical);
  grid->SetItemHeight(40);
  EXPECT_EQ(second->Position()->Point(), (TlxPoint{0, 40}));
  EXPECT_EQ(first->Width(), 50);
  EXPECT_EQ(first->Height(), 40);
}

}  // namespace
