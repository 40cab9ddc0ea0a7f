// The gradient editor: points added on the strip, selected and dragged by their markers,
// removed by dropping them below the editor; the selected point's colour goes to the hue
// strip and its quad.

#include <vector>

#include "scene/controls/color_classes.h"
#include "scene/controls/color_picker.h"
#include "scene/controls/color_quad.h"
#include "scene/controls/gradient_edit.h"
#include "scene/core/gradient.h"
#include "scene/core/scene_fixture.h"

namespace {

class GradientEditing : public SceneFixture {
 protected:
  // The editor spans the window: its strip runs from x 10 to 190, offsets at 180 per unit.
  static constexpr float EditY = 20, EditWidth = 200, EditHeight = 30;
  static constexpr float MarkerY = EditY + EditHeight - 5;
  // Far enough below the editor to drop a point.
  static constexpr float BelowY = EditY + EditHeight + 15;

  void SetUp() override {
    SceneFixture::SetUp();
    RegisterColorClasses();
    Edit = new TlxGradientEdit(nullptr);
    Edit->SetBounds(0, EditY, EditWidth, EditHeight);
    Edit->SetParent(Root);
    Edit->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Edit->SetOnSelectPoint(TNotifyEvent([this](TObject*) { ++Selections; }));
    Settle();
  }

  static float XOf(float Offset) { return 10 + Offset * 180; }
  TlxGradientPoints& Points() const { return *Edit->Gradient()->Points(); }
  std::vector<float> Offsets() const {
    std::vector<float> offsets;
    for (int i = 0; i < Points().Count(); ++i)
      offsets.push_back(Points()[i]->Offset());
    return offsets;
  }
  void Press(float X, float Y) {
    Window->MouseMove(X, Y);
    Window->MouseDown(mbLeft, X, Y);
  }
  void DragTo(float X, float Y) { Window->MouseMove(X, Y, {ssLeft}); }
  void Release(float X, float Y) { Window->MouseUp(mbLeft, X, Y); }
  // Adds a point at Offset with a click on the strip.
  void AddAt(float Offset) {
    Press(XOf(Offset), EditY + 5);
    Release(XOf(Offset), EditY + 5);
  }

  TlxGradientEdit* Edit = nullptr;
  int Changes = 0;
  int Selections = 0;
};

TEST_F(GradientEditing, AClickOnTheStripAddsAPointInTheColourShownThere) {
  auto* strip = new TlxColorPicker(nullptr);
  auto* quad = new TlxColorQuad(nullptr);
  strip->SetColorQuad(quad);
  Edit->SetColorPicker(strip);
  AddAt(0.5f);
  ASSERT_EQ(Offsets(), (std::vector<float>{0, 0.5f, 1}));
  const TlxColor grey = Points()[1]->IntColor();
  EXPECT_EQ(ColorAlpha(grey), 255);
  EXPECT_NEAR(int(grey & 0xFF), 128, 1);
  EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
  EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
  EXPECT_EQ(Edit->SelectedPoint(), 1);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Selections, 1);
  // The new point's grey reached the quad; the release did not drag the point.
  EXPECT_EQ(quad->Sat(), 0);
  EXPECT_NEAR(quad->Lum(), 0.5f, 0.01f);
  EXPECT_EQ(Points()[1]->Offset(), 0.5f);
  delete strip;
  delete quad;
  EXPECT_EQ(Edit->ColorPicker(), nullptr);
}

TEST_F(GradientEditing, AMarkerPressedSelectsItsPointAndDraggingMovesItPastItsNeighbours) {
  AddAt(0.5f);
  Selections = 0;
  Press(XOf(0), MarkerY);
  EXPECT_EQ(Edit->SelectedPoint(), 0);
  EXPECT_EQ(Selections, 2);  // once for the choice, once for the press
  DragTo(XOf(0.25f), MarkerY);
  EXPECT_EQ(Offsets(), (std::vector<float>{0.25f, 0.5f, 1}));
  DragTo(XOf(0.75f), MarkerY);
  EXPECT_EQ(Offsets(), (std::vector<float>{0.5f, 0.75f, 1}));
  EXPECT_EQ(Edit->SelectedPoint(), 1);
  DragTo(-50, MarkerY);  // beyond the strip's start: held at 0
  Release(-50, MarkerY);
  EXPECT_EQ(Offsets(), (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(Edit->SelectedPoint(), 0);
  // The black point went back to the start: the middle is grey again.
  EXPECT_EQ(Points()[0]->IntColor(), 0xFF000000u);
}

TEST_F(GradientEditing, AnInnerPointDraggedBelowHidesItsMarkerAndIsRemovedThere) {
  AddAt(0.5f);
  const int x = int(XOf(0.5f)), y = int(MarkerY);
  EXPECT_NE(Pixel(x, y), 0xFFFFFFFF);
  Press(XOf(0.5f), MarkerY);
  DragTo(XOf(0.5f), BelowY);
  EXPECT_EQ(Pixel(x, y), 0xFFFFFFFF);
  EXPECT_EQ(Points().Count(), 3);
  Release(XOf(0.5f), BelowY);
  EXPECT_EQ(Offsets(), (std::vector<float>{0, 1}));
  EXPECT_EQ(Edit->SelectedPoint(), 0);
}

TEST_F(GradientEditing, AnEndPointDroppedBelowIsRemovedThoughItsMarkerStayed) {
  Press(XOf(0), MarkerY);
  DragTo(XOf(0), BelowY);
  EXPECT_NE(Pixel(int(XOf(0)), int(MarkerY)), 0xFFFFFFFF);
  Release(XOf(0), BelowY);
  ASSERT_EQ(Points().Count(), 1);
  EXPECT_EQ(Points()[0]->IntColor(), 0xFFFFFFFFu);
  // The last point stays, and a gradient of one point takes no new ones.
  Press(XOf(1), MarkerY);
  DragTo(XOf(1), BelowY);
  Release(XOf(1), BelowY);
  AddAt(0.5f);
  EXPECT_EQ(Points().Count(), 1);
}

TEST_F(GradientEditing, AGradientAssignedWithFewerPointsKeepsTheSelectionOnOne) {
  AddAt(0.5f);
  AddAt(0.75f);
  ASSERT_EQ(Edit->SelectedPoint(), 2);
  TlxGradient plain;
  Edit->Gradient()->Assign(plain);
  EXPECT_EQ(Points().Count(), 2);
  EXPECT_EQ(Edit->SelectedPoint(), 1);
  EXPECT_EQ(Changes, 3);
  Settle();  // and it paints
}

}  // namespace
