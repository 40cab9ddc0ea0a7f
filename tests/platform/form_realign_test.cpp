/*
 * Tests that aligned controls on a form are laid out again whenever the client area changes or one
 * of them is hidden, and that the window repaints after a resize.
 */
#include <gtest/gtest.h>

#include "offscreen_fixture.h"

namespace {

using FormRealign = OffscreenTest;

// One control's alignment with the bounds it starts from. Aligned sides replace the start bounds,
// while an alNone control keeps them.
struct TDock {
  TAlign Align;
  TRectI Bounds;  // as placed before the form knows its window size
};

// At 300 x 150, top takes height 10 and bottom height 15 at y 135. Left and right share the 125
// rows in between, and right sits at 300 - 30 = 270. Client gets the rest, x 20 to 270, which is
// 250 wide. Client's start bounds 5,5,1,1 are discarded.
TEST_F(FormRealign, AlignedControlsFollowTheWindowAsTheUserResizesIt) {
  TTestForm* form = NewForm(200, 100);
  const TDock docks[] = {
      {alTop, {0, 0, 10, 10}},   {alBottom, {0, 0, 10, 15}}, {alLeft, {0, 0, 20, 10}},
      {alRight, {0, 0, 30, 10}}, {alClient, {5, 5, 1, 1}},   {alNone, {7, 8, 9, 10}},
  };
  std::vector<TSwatch*> swatches;
  for (const TDock& dock : docks) {
    swatches.push_back(AddSwatch(*form, dock.Bounds, Red));
    swatches.back()->SetAlign(dock.Align);
  }
  form->Show();
  WindowOf(*form).Resize(300, 150);

  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 150);
  const TRectI expected[] = {
      {0, 0, 300, 10},     // top: the full width
      {0, 135, 300, 15},   // bottom
      {0, 10, 20, 125},    // left: between top and bottom
      {270, 10, 30, 125},  // right
      {20, 10, 250, 125},  // client: what is left
      {7, 8, 9, 10},       // not aligned: where it was
  };
  for (size_t i = 0; i < swatches.size(); ++i)
    EXPECT_EQ(swatches[i]->BoundsRect(), expected[i]) << "control " << i;
}

// The layout already applies before Show. Once the 30 rows of top are hidden, client covers the
// whole 200 x 100.
TEST_F(FormRealign, AHiddenControlGivesUpItsPlace) {
  TTestForm* form = NewForm(200, 100);
  TSwatch* top = AddSwatch(*form, {0, 0, 10, 30}, Red);
  top->SetAlign(alTop);
  TSwatch* client = AddSwatch(*form, {0, 0, 10, 10}, Blue);
  client->SetAlign(alClient);
  EXPECT_EQ(client->BoundsRect(), (TRectI{0, 30, 200, 70}));
  top->SetVisible(false);
  EXPECT_EQ(client->BoundsRect(), (TRectI{0, 0, 200, 100}));
}

// ProcessMessages lets queued work run before the pixel at 159,119 is read. That pixel is the far
// corner of the new 160 x 120 area and lies outside the old 100 x 100.
TEST_F(FormRealign, AResizeRepaintsTheControlsInTheirNewPlaces) {
  TTestForm* form = NewForm(100, 100);
  AddSwatch(*form, {0, 0, 10, 10}, Green)->SetAlign(alClient);
  form->Show();
  TOffscreenWindow& window = WindowOf(*form);
  window.Resize(160, 120);
  Backend->ProcessMessages();
  EXPECT_EQ(window.PixelAt(159, 119), Green);
}

}  // namespace
