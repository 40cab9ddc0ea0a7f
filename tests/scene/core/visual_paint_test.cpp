/*
 * Checks what the scene puts on screen: child clipping, cut-outs made by clip-parent children,
 * effect bitmaps, PaintTo and the drag frame. Colours are 32-bit values with alpha in the top
 * byte, and Pixel reads the settled window. TBorderEffect grows the painted area by Margin on each
 * side and fills every fully transparent pixel of its bitmap with green. It also records how often
 * it renders, at what scale and at what size.
 */
#include <gtest/gtest.h>

#include "scene/core/bitmap.h"
#include "scene/core/effect.h"
#include "scene/core/scene_fixture.h"

namespace {

constexpr TlxColor Red = 0xFFFF0000, Green = 0xFF00FF00, White = 0xFFFFFFFF;

// An effect that paints a green border of Margin units around whatever the object painted.
class TBorderEffect : public TlxEffect {
 public:
  explicit TBorderEffect(TComponent* Owner, float Margin = 5) : TlxEffect(Owner), Margin(Margin) {}
  TlxRect EffectRect(const TlxRect& R) override {
    return {R.Left - Margin, R.Top - Margin, R.Right + Margin, R.Bottom + Margin};
  }
  TlxPoint EffectOffset() override { return {Margin, Margin}; }
  // Only pixels with zero alpha turn green, so whatever the object painted stays and the added
  // margin becomes a border.
  void ProcessBitmap(TlxCanvas&, TlxBitmap& Bitmap, float Scale) override {
    ++Renders;
    LastScale = Scale;
    LastSize = {float(Bitmap.Width()), float(Bitmap.Height())};
    for (int y = 0; y < Bitmap.Height(); ++y)
      for (int x = 0; x < Bitmap.Width(); ++x)
        if ((Bitmap.Scanline(y)[x] >> 24) == 0) Bitmap.Scanline(y)[x] = Green;
  }
  // Both set flags declared by the effect base class, and the tests call them before the effect is
  // attached.
  void Suppress() { SuppressesObject = true; }
  void After() { PaintsAfter = true; }
  float Margin;
  int Renders = 0;
  float LastScale = 0;
  TlxPoint LastSize;
};

class VisualPaint : public SceneFixture {};

TEST_F(VisualPaint, ClippingParentsCutTheirChildrenAtTheirEdge) {
  TFilledBox* parent = AddBox(Root, 10, 10, 50, 50, Red);
  AddBox(parent, 30, 30, 50, 50, Green);
  // The child spans (40, 40) to (90, 90) in the window, past the parent's edge at 60; (55, 55)
  // lies inside both.
  EXPECT_EQ(Pixel(70, 70), Green);
  parent->SetClipChildren(true);
  EXPECT_EQ(Pixel(70, 70), White);
  EXPECT_EQ(Pixel(55, 55), Green);
}

TEST_F(VisualPaint, AClipParentChildCutsItsRectangleOutOfTheParentsOwnPainting) {
  TFilledBox* parent = AddBox(Root, 10, 10, 60, 60, Red);
  auto* hole = new TlxVisualObject(nullptr);
  hole->SetBounds(20, 20, 20, 20);
  hole->SetParent(parent);
  EXPECT_EQ(Pixel(40, 40), Red);
  hole->SetClipParent(true);
  // The hole covers (30, 30) to (50, 50). (40, 40) now shows the white background, while (25, 25),
  // outside the hole, keeps the parent's red.
  EXPECT_EQ(Pixel(40, 40), White);
  EXPECT_EQ(Pixel(25, 25), Red);
}

TEST_F(VisualPaint, EffectsRenderTheObjectIntoABitmapOnceAndRedrawItUntilItChanges) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 20, Red);
  auto* effect = new TBorderEffect(nullptr);
  effect->SetParent(box);
  EXPECT_EQ(Pixel(47, 60), Green);  // the border lies outside the object
  EXPECT_EQ(Pixel(60, 60), Red);
  // The bitmap is the box's 40 x 20 plus 5 on each side: 50 x 30.
  EXPECT_EQ(effect->LastSize, (TlxPoint{50, 30}));
  const int renders = effect->Renders;
  Scene->AddUpdateRect({0, 0, 200, 150});
  Settle();
  EXPECT_EQ(effect->Renders, renders);  // painted again from the kept bitmap
  box->SetWidth(60);
  Settle();
  EXPECT_EQ(effect->Renders, renders + 1);
  // Now 60 wide, the box ends at 110, and its border reaches 115.
  EXPECT_EQ(Pixel(112, 60), Green);

  box->Scale()->SetPoint({2, 2});
  Settle();
  EXPECT_EQ(effect->LastScale, 2);
  // At scale 2 the box is 120 x 40 and the margin doubles to 10 a side, giving 140 x 60.
  EXPECT_EQ(effect->LastSize, (TlxPoint{140, 60}));
}

TEST_F(VisualPaint, AnEffectThatSuppressesTheObjectStandsInForItsPainting) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 20, Red);
  auto* effect = new TBorderEffect(nullptr);
  effect->Suppress();
  effect->SetParent(box);
  Settle();
  const int paints = box->Paints;
  Scene->AddUpdateRect({0, 0, 200, 150});
  Settle();
  // The object is painted only into the effect bitmap, which is rendered on every paint.
  EXPECT_EQ(box->Paints, paints + 1);
  EXPECT_EQ(Pixel(60, 60), Red);
  effect->SetEnabled(false);
  EXPECT_EQ(Pixel(47, 60), White);  // switching it off repaints its margin too
}

TEST_F(VisualPaint, AnEffectTooLargeToRenderLeavesTheObjectToPaintItself) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 20, Red);
  auto* effect = new TBorderEffect(nullptr, 5000);  // a bitmap of some 10000 x 10000
  effect->Suppress();
  effect->SetParent(box);
  EXPECT_EQ(Pixel(60, 60), Red);
}

TEST_F(VisualPaint, AnEffectPaintedAfterTheObjectCoversIt) {
  TFilledBox* box = AddBox(Root, 50, 50, 40, 20, Red);
  auto* effect = new TBorderEffect(nullptr);
  effect->After();
  effect->SetParent(box);
  auto* child = AddBox(box, 0, 0, 10, 10, 0xFF0000FF);
  EXPECT_EQ(Pixel(55, 55), 0xFF0000FFu);  // the effect bitmap holds the child as well
  EXPECT_EQ(Pixel(47, 60), Green);
  (void)child;
}

TEST_F(VisualPaint, PaintToRendersTheSubtreeIntoAnyRectangleAndRestoresThePlacement) {
  TFilledBox* box = AddBox(Root, 30, 40, 20, 10, Red);
  AddBox(box, 10, 0, 10, 10, Green);
  box->SetRotateAngle(30);
  TlxBitmap picture(80, 40);
  picture.Clear(0);
  box->PaintTo(*picture.Canvas(), {0, 0, 80, 40}, nullptr);
  // The 20 x 10 box is drawn into 80 x 40, four times larger and without the rotation. Row 20 is
  // the middle row. Column 10 is local 2.5 on the red half, and column 70 is local 17.5 on the
  // green child.
  EXPECT_EQ(picture.Scanline(20)[10], Red);
  EXPECT_EQ(picture.Scanline(20)[70], Green);
  EXPECT_EQ(box->Position()->Point(), (TlxPoint{30, 40}));
  EXPECT_EQ(box->RotateAngle(), 30);
  EXPECT_EQ(box->Parent(), Root);
  // Local (10, 5) is the rotate centre, so it maps to 30 + 10 = 40 whatever the angle, which shows
  // the placement is back.
  EXPECT_NEAR(box->LocalToAbsolute({10, 5}).X, 40, 1e-3);
}

TEST_F(VisualPaint, ADragOverAnObjectFramesItUnlessItAsksNotTo) {
  TFilledBox* box = AddBox(Root, 20, 20, 60, 60, White);
  box->SetOnDragOver(TlxDragOverEvent(
      [](TObject*, const TlxDragObject&, TlxPoint, bool& Accept) { Accept = true; }));
  Window->DragFilesOver({"/tmp/x.png"}, 50, 50);
  // The 3-unit frame in #B2005ACC on the rectangle shrunk by 1, over white: about 4D 8B DB.
  const uint32_t framed = Pixel(21, 50);
  EXPECT_NEAR(int(framed >> 16 & 0xFF), 0x4D, 2);
  EXPECT_NEAR(int(framed >> 8 & 0xFF), 0x8B, 2);
  EXPECT_NEAR(int(framed & 0xFF), 0xDB, 2);
  // The frame runs only along the edges; the middle stays white.
  EXPECT_EQ(Pixel(50, 50), White);
  Window->DragFilesLeave();
  EXPECT_EQ(Pixel(21, 50), White);
  box->SetDragDisableHighlight(true);
  Window->DragFilesOver({"/tmp/x.png"}, 50, 50);
  EXPECT_EQ(Pixel(21, 50), White);
}

}  // namespace
