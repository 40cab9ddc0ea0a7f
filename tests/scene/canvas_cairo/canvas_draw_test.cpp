// Geometry, brushes, pens, clipping and transforms of the Cairo canvas, checked on chosen
// pixels of a 64 x 64 bitmap. Tolerances allow for anti-aliasing only where a pixel is
// covered in full.

#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "scene/core/brush_object.h"
#include "scene/core/font.h"
#include "scene/core/gradient.h"
#include "scene/core/path_data.h"

using canvas_test::CanvasFixture;
using canvas_test::ColorNear;

namespace {

// Colours are 0xAARRGGBB. The target starts at 0, so an unpainted pixel reads 0u.
constexpr TlxColor Red = 0xFFFF0000, Blue = 0xFF0000FF, Black = 0xFF000000, White = 0xFFFFFFFF;

// M31 and M32 hold the translation, and M11 and M22 the scale, as Scaling below uses them.
TlxMatrix Translation(float X, float Y) {
  TlxMatrix m = IdentityMatrix;
  m.M31 = X;
  m.M32 = Y;
  return m;
}

TlxMatrix Scaling(float S) {
  TlxMatrix m = IdentityMatrix;
  m.M11 = m.M22 = S;
  return m;
}

void SetGradientPoints(TlxGradient& Gradient,
                       std::initializer_list<std::pair<float, TlxColor>> Points) {
  // The existing points are cleared first, so the gradient ends up with exactly the given offsets
  // and colours.
  TlxGradientPoints& points = *Gradient.Points();
  points.Clear();
  for (auto [offset, color] : Points) {
    auto* point = static_cast<TlxGradientPoint*>(points.Add());
    point->SetOffset(offset);
    point->SetIntColor(color);
  }
}

}  // namespace

// Right and bottom are exclusive: 10 to 20 covers columns 10 to 19, and 10 to 30 covers rows 10 to
// 29.
TEST_F(CanvasFixture, FillRectCoversItsPixelsOnly) {
  SolidFill(Red);
  FillPlain(MakeRect(10, 10, 20, 30));
  EXPECT_EQ(Pixel(10, 10), Red);
  EXPECT_EQ(Pixel(19, 29), Red);
  EXPECT_EQ(Pixel(20, 15), 0u);
  EXPECT_EQ(Pixel(15, 30), 0u);
  EXPECT_EQ(Pixel(9, 15), 0u);
}

TEST_F(CanvasFixture, OpacityScalesTheBrushAlpha) {
  SolidFill(0xFF00FF00);
  FillPlain(MakeRect(0, 0, 10, 10), 0.5f);
  // Colours are premultiplied, so half of opaque green is 0x7F in both alpha and green. Half of
  // 0x80 red gives 0x40 in alpha and red.
  EXPECT_TRUE(ColorNear(Pixel(5, 5), 0x7F007F00, 1));
  SolidFill(0x80FF0000);
  FillPlain(MakeRect(20, 0, 30, 10), 0.5f);
  EXPECT_TRUE(ColorNear(Pixel(25, 5), 0x40400000, 1));
}

TEST_F(CanvasFixture, NoneBrushesDrawNothing) {
  Canvas->Fill()->SetStyle(lxBrushNone);
  Canvas->Stroke()->SetStyle(lxBrushNone);
  Canvas->SetStrokeThickness(4);
  FillPlain(MakeRect(0, 0, 64, 64));
  Canvas->DrawRect(MakeRect(4, 4, 60, 60), 0, 0, AllCorners, 1, lxCornerRound);
  Canvas->FillEllipse(MakeRect(0, 0, 64, 64), 1);
  Canvas->DrawLine({0, 32}, {64, 32}, 1);
  for (int i = 0; i < 64; i += 7)
    EXPECT_EQ(Pixel(i, i), 0u) << i;
}

// The resource brush points at a named brush object whose gradient is all red. The fill paints
// red, not the resource brush's own blue.
TEST_F(CanvasFixture, ResourceBrushesPaintWithTheNamedBrushAndNothingOnceItIsGone) {
  auto named = std::make_unique<TlxBrushObject>(nullptr);
  named->Brush()->SetStyle(lxBrushGradient);
  SetGradientPoints(*named->Brush()->Gradient(), {{0, Red}, {1, Red}});
  TlxBrush resource(lxBrushResource, Blue);
  resource.Resource()->SetResource(named.get());
  Canvas->Fill()->Assign(resource);
  FillPlain(MakeRect(0, 0, 10, 10));
  EXPECT_TRUE(ColorNear(Pixel(5, 5), Red, 1));

  named.reset();
  // The fill is assigned again after the named object is freed, and it then paints nothing rather
  // than falling back to blue.
  Canvas->Fill()->Assign(resource);
  FillPlain(MakeRect(20, 0, 30, 10));
  EXPECT_EQ(Pixel(25, 5), 0u);
}

TEST_F(CanvasFixture, DrawLineStrokesItsThicknessAroundTheLine) {
  // A thickness of 4 around y = 20 covers rows 18 to 21, and the line runs from column 10 up to
  // 50, exclusive.
  SolidStroke(Black, 4);
  Canvas->DrawLine({10, 20}, {50, 20}, 1);
  EXPECT_EQ(Pixel(30, 18), Black);
  EXPECT_EQ(Pixel(30, 21), Black);
  EXPECT_EQ(Pixel(30, 22), 0u);
  EXPECT_EQ(Pixel(30, 17), 0u);
  // Flat caps end at the end points.
  EXPECT_EQ(Pixel(9, 20), 0u);
  EXPECT_EQ(Pixel(50, 20), 0u);
}

TEST_F(CanvasFixture, RoundCapsReachBeyondTheEndPoints) {
  SolidStroke(Black, 8);
  Canvas->SetStrokeCap(lxCapRound);
  Canvas->DrawLine({20, 20}, {40, 20}, 1);
  EXPECT_EQ(Pixel(17, 20), Black);
  EXPECT_EQ(Pixel(42, 20), Black);
  // Pixel centre (16.5, 16.5) is 4.95 from the end point (20, 20), beyond the radius of 4. A
  // square cap would still cover it.
  EXPECT_EQ(Pixel(16, 16), 0u);  // a cap is round, not square
}

TEST_F(CanvasFixture, AZeroThicknessPenDrawsOneDevicePixel) {
  SolidStroke(Black, 0);
  Canvas->SetMatrix(Scaling(4));
  // Under the scale of 4, y = 5.125 becomes 20.5, the centre of device row 20, and x runs from 8
  // to 48.
  Canvas->DrawLine({2, 5.125f}, {12, 5.125f}, 1);
  // Row 20 holds the line at y = 20.5 on the device, whatever the scale.
  EXPECT_EQ(Pixel(30, 20), Black);
  EXPECT_EQ(Pixel(30, 19), 0u);
  EXPECT_EQ(Pixel(30, 21), 0u);
}

TEST_F(CanvasFixture, DashesAreInUnitsOfTheThickness) {
  SolidStroke(Black, 2);
  Canvas->SetStrokeDash(lxDashDash);  // 3 on, 1 off: 6 and 2 pixels
  Canvas->DrawLine({0, 10}, {64, 10}, 1);
  for (int x : {0, 5, 8, 13, 16})
    EXPECT_EQ(Pixel(x, 10), Black) << x;
  for (int x : {6, 7, 14, 15})
    EXPECT_EQ(Pixel(x, 10), 0u) << x;
}

TEST_F(CanvasFixture, DashOffsetShiftsThePatternInUnitsOfTheThickness) {
  SolidStroke(Black, 2);
  Canvas->SetDash({3, 1});
  // Dash {3, 1} at thickness 2 is 6 pixels on and 2 off. An offset of 1 unit skips 2 pixels, so
  // the first on-stretch is columns 0 to 3, then off at 4 and 5, then on from 6.
  Canvas->SetDashOffset(1);
  Canvas->SetStrokeDash(lxDashCustom);
  Canvas->DrawLine({0, 10}, {64, 10}, 1);
  EXPECT_EQ(Pixel(3, 10), Black);
  EXPECT_EQ(Pixel(4, 10), 0u);
  EXPECT_EQ(Pixel(5, 10), 0u);
  EXPECT_EQ(Pixel(6, 10), Black);
}

TEST_F(CanvasFixture, ADashPatternCairoCannotUseStrokesSolid) {
  SolidStroke(Black, 2);
  // Dashes of all zeros, and then one with a negative entry, both stroke solid lines.
  Canvas->SetDash({0, 0});
  Canvas->SetStrokeDash(lxDashCustom);
  Canvas->DrawLine({0, 10}, {64, 10}, 1);
  Canvas->SetDash({2, -1});
  Canvas->DrawLine({0, 20}, {64, 20}, 1);
  for (int x = 0; x < 64; x += 3) {
    ASSERT_EQ(Pixel(x, 10), Black) << x;
    ASSERT_EQ(Pixel(x, 20), Black) << x;
  }
  // The context still draws afterwards.
  FillPlain(MakeRect(0, 40, 4, 44));
  EXPECT_EQ(Pixel(1, 41), White);
}

TEST_F(CanvasFixture, RoundedCornersTakeTheShapeOfTheirType) {
  // The top-left corner of (0, 0, 40, 40) with radius 16; pixel centres at +0.5.
  const struct {
    TlxCornerType Type;
    int FilledAt, EmptyAt;  // pixels on the diagonal
  } cases[] = {
      {lxCornerRound, 6, 3},        // the curve passes (5, 5)
      {lxCornerBevel, 9, 6},        // the bevel is x + y = 16
      {lxCornerInnerRound, 11, 8},  // the curve passes (11, 11)
      {lxCornerInnerLine, 12, 10},  // the middle segment is x + y = 24
  };
  for (const auto& c : cases) {
    // The target and the fill are reset for each corner type, and the name is only for the failure
    // messages.
    Target->Clear(0);
    SolidFill(Red);
    Canvas->FillRect(MakeRect(0, 0, 40, 40), 16, 16, AllCorners, 1, c.Type);
    const char* name = EnumTypeInfo<TlxCornerType>().NameOf(c.Type).data();
    EXPECT_EQ(Pixel(c.FilledAt, c.FilledAt), Red) << name;
    EXPECT_EQ(Pixel(c.EmptyAt, c.EmptyAt), 0u) << name;
    EXPECT_EQ(Pixel(20, 1), Red) << name;  // the straight top edge
    EXPECT_EQ(Pixel(38, 38), 0u) << name;  // the other corners are cut as well
  }
}

TEST_F(CanvasFixture, InnerRoundAndInnerLineDifferAtTheCurve) {
  SolidFill(Red);
  // At the pixel centre (11.5, 11.5) the inner-round curve leaves the pixel mostly filled, while
  // the inner-line segment leaves it mostly empty.
  Canvas->FillRect(MakeRect(0, 0, 40, 40), 16, 16, AllCorners, 1, lxCornerInnerRound);
  EXPECT_GT(Alpha(11, 11), 200);
  Target->Clear(0);
  Canvas->FillRect(MakeRect(0, 0, 40, 40), 16, 16, AllCorners, 1, lxCornerInnerLine);
  EXPECT_LT(Alpha(11, 11), 55);
}

TEST_F(CanvasFixture, OnlyTheChosenCornersAreRounded) {
  SolidFill(Red);
  // Only the bottom-right corner is bevelled, so the other three corner pixels stay filled.
  Canvas->FillRect(MakeRect(0, 0, 40, 40), 16, 16, {lxCornerBottomRight}, 1, lxCornerBevel);
  EXPECT_EQ(Pixel(0, 0), Red);
  EXPECT_EQ(Pixel(39, 0), Red);
  EXPECT_EQ(Pixel(0, 39), Red);
  EXPECT_EQ(Pixel(38, 38), 0u);
}

TEST_F(CanvasFixture, FillRectWithRadiiButNoCornersIsPlain) {
  SolidFill(Red);
  // An empty TlxCorners set keeps all four corners square despite the radii.
  Canvas->FillRect(MakeRect(0, 0, 40, 40), 5, 5, TlxCorners{}, 1, lxCornerRound);
  EXPECT_EQ(Pixel(0, 0), Red);
  EXPECT_EQ(Pixel(39, 39), Red);
}

TEST_F(CanvasFixture, DrawRectWithoutRadiiStrokesThePlainRectangle) {
  SolidStroke(Black, 2);
  // The 2 pixel stroke is centred on each side, so x = 10 covers columns 9 and 10, and y = 50
  // covers rows 49 and 50.
  Canvas->DrawRect(MakeRect(10, 10, 50, 50), 0, 0, AllCorners, 1, lxCornerRound);
  EXPECT_EQ(Pixel(10, 10), Black);  // a sharp corner
  EXPECT_EQ(Pixel(9, 30), Black);
  EXPECT_EQ(Pixel(30, 50), Black);
  EXPECT_EQ(Pixel(30, 30), 0u);
  Target->Clear(0);
  // With radii of 12 the rounded corner leaves (10, 10) unpainted, while the straight side at (9,
  // 30) remains.
  Canvas->DrawRect(MakeRect(10, 10, 50, 50), 12, 12, AllCorners, 1, lxCornerRound);
  EXPECT_EQ(Pixel(10, 10), 0u);
  EXPECT_EQ(Pixel(9, 30), Black);
}

TEST_F(CanvasFixture, EllipsesAreInscribedInTheirRectangle) {
  SolidFill(Blue);
  // The ellipse touches the middle of each side of its 64 x 32 rectangle, while the corner pixel
  // (3, 3) lies outside it.
  Canvas->FillEllipse(MakeRect(0, 0, 64, 32), 1);
  EXPECT_EQ(Pixel(32, 16), Blue);
  EXPECT_EQ(Pixel(1, 16), Blue);
  EXPECT_EQ(Pixel(32, 1), Blue);
  EXPECT_EQ(Pixel(3, 3), 0u);
  SolidStroke(Black, 2);
  Canvas->DrawEllipse(MakeRect(0, 32, 64, 64), 1);
  EXPECT_EQ(Pixel(32, 32), Black);
  EXPECT_EQ(Pixel(32, 48), 0u);
}

TEST_F(CanvasFixture, LinearGradientRunsBetweenItsPositionsInTheRectangle) {
  // The fill's default gradient is what the checks below rely on.
  Canvas->Fill()->SetStyle(lxBrushGradient);  // black at the top to white at the bottom
  FillPlain(MakeRect(0, 0, 10, 64));
  EXPECT_TRUE(ColorNear(Pixel(5, 0), Black, 4));
  EXPECT_TRUE(ColorNear(Pixel(5, 32), 0xFF808080, 4));
  EXPECT_TRUE(ColorNear(Pixel(5, 63), White, 4));
  // Positions are fractions of the rectangle wherever it lies.
  FillPlain(MakeRect(20, 32, 30, 64));
  EXPECT_TRUE(ColorNear(Pixel(25, 48), 0xFF808080, 4));
}

TEST_F(CanvasFixture, GradientIsPaddedWithItsEndColours) {
  Canvas->Fill()->SetStyle(lxBrushGradient);
  // Over 60 rows the stops fall at rows 12 and 48. Everything above 12 is padded red, everything
  // from 48 down is blue, and row 30 is midway at 0x80 red and blue.
  SetGradientPoints(*Canvas->Fill()->Gradient(), {{0.2f, Red}, {0.8f, Blue}});
  FillPlain(MakeRect(0, 0, 10, 60));
  EXPECT_EQ(Pixel(5, 3), Red);
  EXPECT_EQ(Pixel(5, 11), Red);
  EXPECT_TRUE(ColorNear(Pixel(5, 30), 0xFF800080, 4));
  EXPECT_EQ(Pixel(5, 50), Blue);
  EXPECT_EQ(Pixel(5, 58), Blue);
}

TEST_F(CanvasFixture, LinearFillGradientReflectsBeyondItsEnd) {
  Canvas->Fill()->SetStyle(lxBrushGradient);
  // The gradient ends halfway down and then reflects, so rows mirrored about the middle must
  // match.
  Canvas->Fill()->Gradient()->StopPosition()->SetY(0.5f);
  FillPlain(MakeRect(0, 0, 10, 64));
  for (int y : {4, 12, 24})
    EXPECT_TRUE(ColorNear(Pixel(5, 63 - y), Pixel(5, y), 3)) << y;
}

TEST_F(CanvasFixture, GradientOpacityAppliesToEveryColour) {
  Canvas->Fill()->SetStyle(lxBrushGradient);
  // Red is padded before its first point, so the whole fill is red, and half opacity gives
  // 0x7F7F0000.
  SetGradientPoints(*Canvas->Fill()->Gradient(), {{0.5f, Red}, {1, Red}});
  FillPlain(MakeRect(0, 0, 10, 64), 0.5f);
  EXPECT_TRUE(ColorNear(Pixel(5, 2), 0x7F7F0000, 1));
  EXPECT_TRUE(ColorNear(Pixel(5, 60), 0x7F7F0000, 1));
}

TEST_F(CanvasFixture, RadialGradientRunsFromTheEllipseEdgeToItsCentre) {
  Canvas->Fill()->SetStyle(lxBrushGradient);
  Canvas->Fill()->Gradient()->SetStyle(lxRadialGradient);  // black at the edge, white inside
  FillPlain(MakeRect(0, 0, 64, 64));
  // White at the centre falls to grey at half the radius and black at the edge; the tolerances
  // widen toward the edge.
  EXPECT_TRUE(ColorNear(Pixel(32, 32), White, 8));
  EXPECT_TRUE(ColorNear(Pixel(32, 16), 0xFF808080, 6));
  EXPECT_TRUE(ColorNear(Pixel(32, 1), Black, 12));
  // Outside the ellipse the rectangle stays unpainted.
  EXPECT_EQ(Pixel(2, 2), 0u);
  EXPECT_EQ(Pixel(61, 61), 0u);
}

TEST_F(CanvasFixture, RadialTransformMovesTheEllipse) {
  Canvas->Fill()->SetStyle(lxBrushGradient);
  TlxGradient& gradient = *Canvas->Fill()->Gradient();
  gradient.SetStyle(lxRadialGradient);
  gradient.RadialTransform()->Position()->SetPoint({16, 0});
  FillPlain(MakeRect(0, 0, 32, 32));
  // The ellipse centred at (32, 16) now; its left half shows, the copy to its left too.
  EXPECT_TRUE(ColorNear(Pixel(31, 16), White, 16));
  EXPECT_TRUE(ColorNear(Pixel(0, 16), White, 16));
  // (16, 1) lies between the moved ellipse and the copy to its left, in neither of them.
  EXPECT_EQ(Pixel(16, 1), 0u);  // between the two ellipses
}

TEST_F(CanvasFixture, RadialGradientRepeatsItsEllipseTileByTile) {
  // A scaled-down ellipse repeats over the rectangle: 2 x 2 copies are painted one by one,
  // 5 x 5 through one rendered copy.
  for (float scale : {0.5f, 0.2f}) {
    Target->Clear(0);
    Canvas->Fill()->SetStyle(lxBrushGradient);
    TlxGradient& gradient = *Canvas->Fill()->Gradient();
    gradient.SetStyle(lxRadialGradient);
    gradient.RadialTransform()->Scale()->SetPoint({scale, scale});
    FillPlain(MakeRect(0, 0, 60, 60));
    // tile is the copy's size: 30 for 0.5 and 12 for 0.2. Copies centre at tile / 2 and one and a
    // half tiles.
    const int tile = int(60 * scale);
    for (int centre : {tile / 2, tile + tile / 2}) {
      EXPECT_TRUE(ColorNear(Pixel(centre, centre), White, 40)) << scale << " at " << centre;
    }
    EXPECT_LT(Alpha(tile, tile), 64) << scale;  // where four copies meet
  }
}

TEST_F(CanvasFixture, StrokeGradientIsLinearAndSpansTheRectangle) {
  Canvas->Stroke()->SetStyle(lxBrushGradient);
  // The radial style is ignored by strokes: the stroke along the vertical side x = 10 still runs
  // from black at the top to white at the bottom.
  Canvas->Stroke()->Gradient()->SetStyle(lxRadialGradient);  // ignored by strokes
  Canvas->SetStrokeThickness(4);
  Canvas->DrawRect(MakeRect(10, 0, 20, 64), 0, 0, AllCorners, 1, lxCornerRound);
  EXPECT_TRUE(ColorNear(Pixel(10, 2), Black, 12));
  EXPECT_TRUE(ColorNear(Pixel(10, 32), 0xFF808080, 6));
  EXPECT_TRUE(ColorNear(Pixel(10, 61), White, 12));
}

class BitmapBrushTest : public CanvasFixture {
 protected:
  // Eight columns: four red, then four blue.
  void SetUp() override {
    CanvasFixture::SetUp();
    Canvas->Fill()->SetStyle(lxBrushBitmap);
    // The brush's own bitmap is resized and filled in place. Fill then paints 32 x 8, four bitmap
    // widths.
    TlxBitmap& picture = *Canvas->Fill()->Bitmap()->Bitmap();
    picture.SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        picture.Scanline(y)[x] = x < 4 ? Red : Blue;
  }
  void Fill(TlxWrapMode Mode) {
    Canvas->Fill()->Bitmap()->SetWrapMode(Mode);
    FillPlain(MakeRect(0, 0, 32, 8));
  }
};

TEST_F(BitmapBrushTest, TileRepeatsFromTheOrigin) {
  Fill(lxWrapTile);
  for (int x : {1, 9, 17})
    EXPECT_EQ(Pixel(x, 4), Red) << x;
  for (int x : {5, 13, 21})
    EXPECT_EQ(Pixel(x, 4), Blue) << x;
}

// The copy at 8 to 15 is mirrored: blue at 9 and red at 13. The copy at 16 is upright again, red
// at 17.
TEST_F(BitmapBrushTest, TileOriginalMirrorsEveryOtherCopyHorizontally) {
  Fill(lxWrapTileOriginal);
  EXPECT_EQ(Pixel(1, 4), Red);
  EXPECT_EQ(Pixel(9, 4), Blue);
  EXPECT_EQ(Pixel(13, 4), Red);
  EXPECT_EQ(Pixel(17, 4), Red);
}

TEST_F(BitmapBrushTest, TileStretchCoversTheRectangleOnce) {
  // Stretching 8 onto 32 widens each column four times, so red covers 0 to 15 and blue covers 16
  // to 31.
  Fill(lxWrapTileStretch);
  EXPECT_EQ(Pixel(2, 4), Red);
  EXPECT_EQ(Pixel(13, 4), Red);
  EXPECT_EQ(Pixel(19, 4), Blue);
  EXPECT_EQ(Pixel(28, 4), Blue);
}

TEST_F(BitmapBrushTest, OpacityAppliesToTheBitmap) {
  Canvas->Fill()->Bitmap()->SetWrapMode(lxWrapTile);
  FillPlain(MakeRect(0, 0, 8, 8), 0.5f);
  EXPECT_TRUE(ColorNear(Pixel(1, 1), 0x80800000, 1));
}

TEST_F(CanvasFixture, IntersectClipLimitsDrawing) {
  Canvas->IntersectClipRect(MakeRect(10, 10, 30, 30));
  // Two intersections leave only columns 20 to 29 and rows 10 to 29.
  Canvas->IntersectClipRect(MakeRect(20, 0, 64, 64));
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(25, 15), White);
  EXPECT_EQ(Pixel(15, 15), 0u);
  EXPECT_EQ(Pixel(35, 15), 0u);
}

TEST_F(CanvasFixture, SetClipRectsClipsToTheirUnion) {
  const TlxRect rects[] = {MakeRect(0, 0, 10, 10), MakeRect(5, 5, 20, 20),
                           MakeRect(60, 0, 40, 10)};    // right of left: still a rectangle
  // SetClipRects replaces this earlier clip, so (35, 35) inside it ends up unpainted.
  Canvas->IntersectClipRect(MakeRect(30, 30, 40, 40));  // replaced, not intersected
  Canvas->SetClipRects(rects);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(2, 2), White);
  EXPECT_EQ(Pixel(7, 7), White);
  EXPECT_EQ(Pixel(18, 18), White);
  EXPECT_EQ(Pixel(50, 5), White);
  EXPECT_EQ(Pixel(18, 2), 0u);
  EXPECT_EQ(Pixel(35, 35), 0u);
}

TEST_F(CanvasFixture, ExcludeClipCutsAHole) {
  Canvas->ExcludeClipRect(MakeRect(10, 10, 20, 20));
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(15, 15), 0u);
  EXPECT_EQ(Pixel(5, 15), White);
  EXPECT_EQ(Pixel(25, 25), White);
}

TEST_F(CanvasFixture, ResetClipRemovesTheClip) {
  Canvas->IntersectClipRect(MakeRect(0, 0, 5, 5));
  Canvas->ResetClipRect();
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(40, 40), White);
}

TEST_F(CanvasFixture, ClipsFollowTheMatrix) {
  // The clip is mapped when it is set, so it stays at device columns 20 to 29 after the matrix is
  // reset.
  Canvas->SetMatrix(Translation(20, 0));
  Canvas->IntersectClipRect(MakeRect(0, 0, 10, 10));
  Canvas->SetMatrix(IdentityMatrix);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(25, 5), White);
  EXPECT_EQ(Pixel(5, 5), 0u);
}

TEST_F(CanvasFixture, SaveAndRestoreNestClipsAndState) {
  // SaveCanvas returns a handle that RestoreCanvas takes. Restoring brings back the fill colour as
  // well as the clip.
  const uint32_t outer = Canvas->SaveCanvas();
  Canvas->IntersectClipRect(MakeRect(0, 0, 32, 64));
  const uint32_t inner = Canvas->SaveCanvas();
  Canvas->IntersectClipRect(MakeRect(0, 0, 64, 32));
  SolidFill(Red);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(10, 10), Red);
  EXPECT_EQ(Pixel(10, 40), 0u);
  Canvas->RestoreCanvas(inner);
  EXPECT_EQ(Canvas->Fill()->SolidColor(), White);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(10, 40), White);
  EXPECT_EQ(Pixel(40, 10), 0u);
  Canvas->RestoreCanvas(outer);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(40, 10), White);
}

TEST_F(CanvasFixture, RestoringTheOuterStateUndoesInnerClips) {
  const uint32_t outer = Canvas->SaveCanvas();
  Canvas->IntersectClipRect(MakeRect(0, 0, 10, 10));
  Canvas->SaveCanvas();
  Canvas->IntersectClipRect(MakeRect(0, 0, 5, 5));
  // Restoring the outer handle also drops the inner state saved after it, so neither clip remains.
  Canvas->RestoreCanvas(outer);
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(40, 40), White);
}

TEST_F(CanvasFixture, MatrixTranslatesAndShearsWithM13AndM23) {
  TlxMatrix m = Translation(10, 0);
  Canvas->SetMatrix(m);
  FillPlain(MakeRect(0, 0, 5, 5));
  EXPECT_EQ(Pixel(12, 2), White);
  EXPECT_EQ(Pixel(2, 2), 0u);
  Target->Clear(0);
  m = IdentityMatrix;
  m.M13 = 1;  // x' = x + y
  Canvas->SetMatrix(m);
  FillPlain(MakeRect(0, 40, 10, 50));
  EXPECT_EQ(Pixel(50, 45), White);
  EXPECT_EQ(Pixel(5, 45), 0u);
  Target->Clear(0);
  m = IdentityMatrix;
  m.M23 = 1;  // y' = y + x
  Canvas->SetMatrix(m);
  FillPlain(MakeRect(40, 0, 50, 10));
  EXPECT_EQ(Pixel(45, 50), White);
  EXPECT_EQ(Pixel(45, 5), 0u);
}

TEST_F(CanvasFixture, MultiplyMatrixAppliesBeforeTheMatrixAndKeepsIt) {
  Canvas->SetMatrix(Translation(10, 10));
  // The scale applies before the translation: 0 to 5 becomes 0 to 10, then 10 to 20. Matrix()
  // still reports the translation alone.
  Canvas->MultiplyMatrix(Scaling(2));
  EXPECT_EQ(Canvas->Matrix(), Translation(10, 10));
  FillPlain(MakeRect(0, 0, 5, 5));
  EXPECT_EQ(Pixel(19, 19), White);
  EXPECT_EQ(Pixel(21, 21), 0u);
  EXPECT_EQ(Pixel(9, 9), 0u);
}

TEST_F(CanvasFixture, ACollapsedMatrixDrawsNothingUntilReplaced) {
  Canvas->SetMatrix(Scaling(0));
  FillPlain(MakeRect(0, 0, 64, 64));
  // A clip set under the collapsed matrix must not keep later drawing out once the matrix is
  // replaced and the clip reset.
  Canvas->IntersectClipRect(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(0, 0), 0u);
  Canvas->SetMatrix(IdentityMatrix);
  Canvas->ResetClipRect();
  FillPlain(MakeRect(0, 0, 64, 64));
  EXPECT_EQ(Pixel(32, 32), White);
}

TEST_F(CanvasFixture, FillPathStretchesThePathBoundsOntoTheRectangle) {
  TlxPathData triangle;
  triangle.SetData("M 100,100 L 200,100 L 100,200 Z");
  SolidFill(Red);
  // The triangle's bounds, 100 to 200, map onto columns 20 to 60 and rows 20 to 40. The long side
  // runs from (60, 20) to (20, 40), so (55, 35) is outside.
  Canvas->FillPath(triangle, MakeRect(20, 20, 60, 40), 1);
  EXPECT_EQ(Pixel(22, 22), Red);
  EXPECT_EQ(Pixel(50, 22), Red);
  EXPECT_EQ(Pixel(22, 35), Red);
  EXPECT_EQ(Pixel(55, 35), 0u);
  EXPECT_EQ(Pixel(10, 10), 0u);
  SolidStroke(Black, 2);
  // Stroked into 0 to 10, the triangle's top side lies along row 0.
  Canvas->DrawPath(triangle, MakeRect(0, 0, 10, 10), 1);
  EXPECT_EQ(Pixel(5, 0), Black);
}

TEST_F(CanvasFixture, PathsWithoutAreaDrawNothing) {
  TlxPathData line;
  line.SetData("M 0,5 L 50,5");
  SolidStroke(Black, 4);
  // The line's bounds have no height, so neither its fill nor its stroke draws anything, and an
  // empty path fills nothing either.
  Canvas->FillPath(line, MakeRect(0, 0, 64, 64), 1);
  Canvas->DrawPath(line, MakeRect(0, 0, 64, 64), 1);
  TlxPathData empty;
  Canvas->FillPath(empty, MakeRect(0, 0, 64, 64), 1);
  for (int x = 0; x < 64; x += 5)
    EXPECT_EQ(Pixel(x, 5), 0u) << x;
}

TEST_F(CanvasFixture, PathsFillByAlternation) {
  TlxPathData ring;
  ring.SetData("M 0,0 L 40,0 L 40,40 L 0,40 Z M 10,10 L 30,10 L 30,30 L 10,30 Z");
  // The inner square lies inside the outer one, so it is a hole.
  Canvas->FillPath(ring, MakeRect(0, 0, 40, 40), 1);
  EXPECT_EQ(Pixel(5, 5), White);
  EXPECT_EQ(Pixel(20, 20), 0u);
}

TEST_F(CanvasFixture, PtInPathTestsTheMappedPath) {
  TlxPathData triangle;
  triangle.SetData("M 0,0 L 10,0 L 0,10 Z");
  const TlxRect r = MakeRect(100, 100, 200, 200);
  // The point is tested against the triangle mapped onto the rectangle, so (5, 5), inside the
  // unmapped triangle, is outside.
  EXPECT_TRUE(Canvas->PtInPath({110, 110}, r, triangle));
  EXPECT_FALSE(Canvas->PtInPath({190, 190}, r, triangle));
  EXPECT_FALSE(Canvas->PtInPath({5, 5}, r, triangle));
}

TEST_F(CanvasFixture, FillPolygonFillsAtTheOwnCoordinates) {
  SolidFill(Blue);
  // Polygon points are used as they are, with no rectangle to stretch them onto.
  Canvas->FillPolygon({{10, 10}, {40, 10}, {10, 40}}, 1);
  EXPECT_EQ(Pixel(12, 12), Blue);
  EXPECT_EQ(Pixel(35, 35), 0u);
  SolidStroke(Black, 2);
  Canvas->DrawPolygon({{0, 50}, {60, 50}, {60, 60}}, 1);
  EXPECT_EQ(Pixel(30, 50), Black);
  EXPECT_EQ(Pixel(30, 55), 0u);  // the last side stays open
}
