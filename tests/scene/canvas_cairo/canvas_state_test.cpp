// The drawing state, buffer and outline operations every canvas shares, checked through the
// Cairo canvas.

#include <gtest/gtest.h>

#include <vector>

#include "canvas_test_support.h"
#include "scene/core/filter.h"
#include "scene/core/font.h"
#include "scene/core/path_data.h"

using canvas_test::CanvasFixture;

namespace {

// Records what a window canvas copies out of its buffer.
struct RecordingTarget : TlxBufferTarget {
  // One DrawPixels call as received: the target position and size, with the rows packed tightly so
  // that pixel (x, y) of the copy sits at y * Width + x whatever stride the source had.
  struct Copy {
    int X, Y, Width, Height;
    std::vector<TlxColor> Pixels;
  };
  void DrawPixels(int X, int Y, const TlxColor* Pixels, int Stride, int Width,
                  int Height) override {
    Copy copy{X, Y, Width, Height, {}};
    // Each row starts Stride pixels after the previous one but only Width of them are kept, so
    // padding past the copied width never reaches Pixels; for a 40-wide buffer copied 11 wide, row
    // y starts at Pixels + 40 * y.
    for (int y = 0; y < Height; ++y)
      copy.Pixels.insert(copy.Pixels.end(), Pixels + y * Stride, Pixels + y * Stride + Width);
    Copies.push_back(std::move(copy));
  }
  std::vector<Copy> Copies;
};

// A window canvas whose buffer pixel (X, Y) holds the value Y * 1000 + X.
std::unique_ptr<TlxCanvas> NumberedWindowCanvas(int Width, int Height) {
  // InstallCairoCanvas makes the Cairo canvas the default, as the first test checks, so Create
  // gives a buffered window canvas with a buffer to number.
  InstallCairoCanvas();
  auto canvas = DefaultCanvasClass().Create(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      canvas->BufferBits()[y * Width + x] = TlxColor(y * 1000 + x);
  return canvas;
}

}  // namespace

// The window canvas made by Create is buffered, while a bitmap's canvas is not and reports that
// bitmap and its size.
TEST(CanvasInstall, MakesTheCairoCanvasAndThePixbufFilterTheDefaults) {
  InstallCairoCanvas();
  EXPECT_EQ(CreateDefaultFilter()->ClassName(), "TlxFilterPixbuf");
  EXPECT_EQ(DefaultCanvasClass().Name, "TlxCanvasCairo");
  auto window = DefaultCanvasClass().Create(30, 20);
  EXPECT_TRUE(window->Buffered());
  EXPECT_EQ(window->ClassName(), "TlxCanvasCairo");
  TlxBitmap bitmap(5, 6);
  EXPECT_FALSE(bitmap.Canvas()->Buffered());
  EXPECT_EQ(bitmap.Canvas()->Bitmap(), &bitmap);
  EXPECT_EQ(bitmap.Canvas()->Width(), 5);
  EXPECT_EQ(bitmap.Canvas()->Height(), 6);
}

TEST_F(CanvasFixture, StartsWithWhiteFillBlackStrokeSolidThinPenAndTahoma) {
  EXPECT_EQ(Canvas->Fill()->Style(), lxBrushSolid);
  EXPECT_EQ(Canvas->Fill()->SolidColor(), 0xFFFFFFFFu);
  EXPECT_EQ(Canvas->Stroke()->Style(), lxBrushSolid);
  EXPECT_EQ(Canvas->Stroke()->SolidColor(), 0xFF000000u);
  EXPECT_EQ(Canvas->StrokeThickness(), 0);
  EXPECT_EQ(Canvas->StrokeCap(), lxCapFlat);
  EXPECT_EQ(Canvas->StrokeJoin(), lxJoinMiter);
  EXPECT_EQ(Canvas->StrokeDash(), lxDashSolid);
  EXPECT_TRUE(Canvas->Dash().empty());
  EXPECT_EQ(Canvas->Font()->Family(), "Tahoma");
  EXPECT_EQ(Canvas->Font()->Size(), 11);
  EXPECT_EQ(Canvas->Font()->Style(), lxFontRegular);
  EXPECT_EQ(Canvas->Matrix(), IdentityMatrix);
}

TEST_F(CanvasFixture, StrokeDashKindsSetTheirPatternsAndResetTheOffset) {
  // Each named dash kind paired with the pattern it must produce; solid has an empty pattern.
  const struct {
    TlxStrokeDash Kind;
    std::vector<float> Pattern;
  } cases[] = {{lxDashDash, {3, 1}},
               {lxDashDot, {1, 1}},
               {lxDashDashDot, {3, 1, 1, 1}},
               {lxDashDashDotDot, {3, 1, 1, 1, 1, 1}},
               {lxDashSolid, {}}};
  for (const auto& c : cases) {
    // The offset is set to 2 before every kind so that each SetStrokeDash call, solid included, is
    // seen to bring it back to 0.
    Canvas->SetDashOffset(2);
    Canvas->SetStrokeDash(c.Kind);
    // The kind's name is streamed so that a failure tells which case broke.
    EXPECT_EQ(Canvas->Dash(), c.Pattern) << EnumTypeInfo<TlxStrokeDash>().NameOf(c.Kind);
    EXPECT_EQ(Canvas->DashOffset(), 0);
  }
}

TEST_F(CanvasFixture, SettingTheSameDashKindAgainChangesNothing) {
  Canvas->SetStrokeDash(lxDashDashDot);
  Canvas->SetDash({7, 7});
  Canvas->SetDashOffset(3);
  // The kind is already lxDashDashDot, so the pattern {7, 7} and offset 3 set in between survive:
  // the pattern is only rebuilt when the kind actually changes.
  Canvas->SetStrokeDash(lxDashDashDot);
  EXPECT_EQ(Canvas->Dash(), (std::vector<float>{7, 7}));
  EXPECT_EQ(Canvas->DashOffset(), 3);
}

TEST_F(CanvasFixture, CustomDashKeepsThePatternAndOffsetSetBefore) {
  Canvas->SetDash({5, 2});
  Canvas->SetDashOffset(1.5f);
  // Unlike the named kinds, lxDashCustom keeps whatever pattern and offset were set before it.
  Canvas->SetStrokeDash(lxDashCustom);
  EXPECT_EQ(Canvas->Dash(), (std::vector<float>{5, 2}));
  EXPECT_EQ(Canvas->DashOffset(), 1.5f);
}

TEST(CanvasBuffer, NonPositiveSizesGiveAOnePixelBuffer) {
  InstallCairoCanvas();
  auto canvas = DefaultCanvasClass().Create(10, 10);
  // Both 0 and -5 are raised to 1, giving a 1 x 1 buffer rather than none.
  canvas->ResizeBuffer(0, -5);
  EXPECT_EQ(canvas->Width(), 1);
  EXPECT_EQ(canvas->Height(), 1);
  ASSERT_NE(canvas->BufferBits(), nullptr);
  // The new buffer is drawable.
  canvas->FillRect(MakeRect(0, 0, 1, 1), 0, 0, AllCorners, 1, lxCornerRound);
  EXPECT_EQ(canvas->BufferBits()[0], 0xFFFFFFFFu);
}

TEST(CanvasBuffer, FlushBufferCopiesTheWholeBuffer) {
  auto canvas = NumberedWindowCanvas(7, 4);
  RecordingTarget target;
  // The whole buffer goes out in one copy, with (3, 9) used as the target position and not as an
  // offset into the buffer.
  canvas->FlushBuffer(3, 9, target);
  ASSERT_EQ(target.Copies.size(), 1u);
  const auto& copy = target.Copies[0];
  EXPECT_EQ(copy.X, 3);
  EXPECT_EQ(copy.Y, 9);
  EXPECT_EQ(copy.Width, 7);
  EXPECT_EQ(copy.Height, 4);
  // Row 2, column 5 of the copy holds 2005, so the copy is not shifted within the buffer.
  EXPECT_EQ(copy.Pixels[2 * 7 + 5], 2005u);
}

TEST(CanvasBuffer, FlushBufferRectWidensToWholePixelsAndOffsetsTheTarget) {
  auto canvas = NumberedWindowCanvas(40, 20);
  RecordingTarget target;
  // Each edge maps to the pixel it falls in, both ends included: 10.7 and 20.2 give columns 10 to
  // 20 (width 11), 0 and 5 give rows 0 to 5 (height 6), and the target X is 100 + 10 = 110.
  canvas->FlushBufferRect(100, 200, target, MakeRect(10.7f, 0, 20.2f, 5));
  ASSERT_EQ(target.Copies.size(), 1u);
  const auto& copy = target.Copies[0];
  EXPECT_EQ(copy.X, 110);
  EXPECT_EQ(copy.Y, 200);
  EXPECT_EQ(copy.Width, 11);
  EXPECT_EQ(copy.Height, 6);
  EXPECT_EQ(copy.Pixels.front(), 10u);
  EXPECT_EQ(copy.Pixels.back(), 5020u);
}

TEST(CanvasBuffer, FlushBufferRectStaysInsideTheBuffer) {
  auto canvas = NumberedWindowCanvas(8, 8);
  RecordingTarget target;
  // The rectangle is clipped to the buffer: -4..100 becomes columns 0 to 7 and 6..1e30 becomes
  // rows 6 and 7, so the copy is 8 x 2 at (0, 6).
  canvas->FlushBufferRect(0, 0, target, MakeRect(-4, 6, 100, 1e30f));
  ASSERT_EQ(target.Copies.size(), 1u);
  EXPECT_EQ(target.Copies[0].X, 0);
  EXPECT_EQ(target.Copies[0].Y, 6);
  EXPECT_EQ(target.Copies[0].Width, 8);
  EXPECT_EQ(target.Copies[0].Height, 2);
  // A rectangle starting at column 20 of an 8-wide buffer has nothing inside it, so no copy is
  // made and the count stays at 1.
  canvas->FlushBufferRect(0, 0, target, MakeRect(20, 0, 30, 5));
  EXPECT_EQ(target.Copies.size(), 1u);
}

TEST(CanvasBuffer, ClearBufferRectWritesTheColourAsItIsIntoTruncatedPixels) {
  auto canvas = NumberedWindowCanvas(10, 10);
  // Here edges are truncated and the far ones are excluded: 2.9..5.9 gives columns 2 to 4 and
  // 3.2..4.99 gives row 3 only, which is why (5, 3) and (3, 4) keep their numbers.
  canvas->ClearBufferRect(MakeRect(2.9f, 3.2f, 5.9f, 4.99f), 0x80FF0000);
  TlxColor* bits = canvas->BufferBits();
  // Columns 2..4 of row 3: not premultiplied.
  for (int x = 2; x <= 4; ++x)
    EXPECT_EQ(bits[3 * 10 + x], 0x80FF0000u) << x;
  EXPECT_EQ(bits[3 * 10 + 5], 3005u);
  EXPECT_EQ(bits[3 * 10 + 1], 3001u);
  EXPECT_EQ(bits[4 * 10 + 3], 4003u);
}

TEST(CanvasBuffer, ClearBufferRectOutsideTheBufferChangesNothing) {
  auto canvas = NumberedWindowCanvas(10, 10);
  // One rectangle lies entirely left of the buffer and the other entirely below it, and the loop
  // checks that all 100 pixels still hold their numbers.
  canvas->ClearBufferRect(MakeRect(-30, 0, -10, 10), 0);
  canvas->ClearBufferRect(MakeRect(0, 12, 10, 20), 0);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(canvas->BufferBits()[i], TlxColor(i / 10 * 1000 + i % 10));
  // Clipped to the buffer, -5..1 covers only pixel (0, 0), so its neighbour keeps the value 1.
  canvas->ClearBufferRect(MakeRect(-5, -5, 1, 1), 0);
  EXPECT_EQ(canvas->BufferBits()[0], 0u);
  EXPECT_EQ(canvas->BufferBits()[1], 1u);
}

TEST(CanvasBuffer, BitmapCanvasHasNoBufferToFlushOrClear) {
  InstallCairoCanvas();
  TlxBitmap bitmap(4, 4);
  RecordingTarget target;
  // A bitmap canvas has no buffer: the flush hands nothing to the target, and the clear leaves the
  // bitmap's first pixel at 0.
  bitmap.Canvas()->FlushBuffer(0, 0, target);
  bitmap.Canvas()->ClearBufferRect(MakeRect(0, 0, 4, 4), 0xFFFFFFFF);
  EXPECT_TRUE(target.Copies.empty());
  EXPECT_EQ(bitmap.Canvas()->BufferBits(), nullptr);
  EXPECT_EQ(bitmap.Scanline(0)[0], 0u);
}

// The outline of the rectangle (0, 0, 40, 20) with radii 8 x 6, as the path text writes it.
TEST(CanvasRoundRectOutline, FollowsEachCornerTypeClockwise) {
  // The start of the path text for each corner type with radii 8 x 6: round curves out through
  // control points at half the radii, bevel cuts straight across, inner round curves inward
  // through (4,6) and (8,3), and inner line runs through those two points with straight segments.
  const struct {
    TlxCornerType Type;
    const char* TopLeft;  // the figure's start and the top-left corner
  } cases[] = {
      {lxCornerRound, "M 0,6 C 0,3 4,0 8,0 "},
      {lxCornerBevel, "M 0,6 L 8,0 "},
      {lxCornerInnerRound, "M 0,6 C 4,6 8,3 8,0 "},
      {lxCornerInnerLine, "M 0,6 L 4,6 L 8,3 L 8,0 "},
  };
  for (const auto& c : cases) {
    TlxPathData path;
    TlxCanvas::RoundRectOutline(path, MakeRect(0, 0, 40, 20), 8, 6, AllCorners, c.Type);
    const std::string text = path.Data();
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the expected prefix.
    EXPECT_EQ(text.rfind(c.TopLeft, 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "Z ") << text;
  }
  TlxPathData round;
  TlxCanvas::RoundRectOutline(round, MakeRect(0, 0, 40, 20), 8, 6, AllCorners, lxCornerRound);
  // Corners follow clockwise from the top left, joined by straight edges that stop one radius
  // short of each corner: 40 - 8 = 32 across and 20 - 6 = 14 down.
  EXPECT_EQ(round.Data(),
            "M 0,6 C 0,3 4,0 8,0 L 32,0 C 36,0 40,3 40,6 L 40,14 C 40,17 36,20 32,20 "
            "L 8,20 C 4,20 0,17 0,14 Z ");
}

TEST(CanvasRoundRectOutline, CornersOutsideTheSetStaySquare) {
  TlxPathData path;
  // Only the bottom-right corner is bevelled; each other corner adds its own corner point, such as
  // L 0,0, between the two points where a rounded corner would begin and end.
  TlxCanvas::RoundRectOutline(path, MakeRect(0, 0, 40, 20), 8, 6, {lxCornerBottomRight},
                              lxCornerBevel);
  EXPECT_EQ(path.Data(),
            "M 0,6 L 0,0 L 8,0 L 32,0 L 40,0 L 40,6 L 40,14 L 32,20 L 8,20 L 0,20 L 0,14 Z ");
}

TEST(CanvasRoundRectOutline, RadiiBeyondHalfTheSizeAreReduced) {
  TlxPathData path;
  // Radii 30 and 50 are cut to half of 40 and 20, that is 20 and 10, so neighbouring bevels meet
  // at the edge midpoints and each straight edge repeats a point, as in L 20,0 L 20,0.
  TlxCanvas::RoundRectOutline(path, MakeRect(0, 0, 40, 20), 30, 50, AllCorners, lxCornerBevel);
  EXPECT_EQ(path.Data(), "M 0,10 L 20,0 L 20,0 L 40,10 L 40,10 L 20,20 L 20,20 L 0,10 Z ");
}

TEST(CanvasPolygonToPath, MarkersCloseFiguresAndTheFillClosesTheLast) {
  // PolygonCloseMarker ends the first figure, so the polygon holds two triangles.
  const TlxPolygon polygon = {{0, 0},  {10, 0}, {0, 10}, PolygonCloseMarker,
                              {20, 0}, {30, 0}, {20, 10}};
  TlxPathData filled, drawn;
  TlxCanvas::PolygonToPath(filled, polygon, true);
  TlxCanvas::PolygonToPath(drawn, polygon, false);
  // With fill set, the last figure is closed as well; without it, only the figure ended by the
  // marker gets a Z.
  EXPECT_EQ(filled.Data(), "M 0,0 L 10,0 L 0,10 Z M 20,0 L 30,0 L 20,10 Z ");
  EXPECT_EQ(drawn.Data(), "M 0,0 L 10,0 L 0,10 Z M 20,0 L 30,0 L 20,10 ");
}

TEST(CanvasPolygonToPath, AFlattenedPathGetsNoExtraClose) {
  TlxPathData triangle;
  triangle.SetData("M 0,0 L 10,0 L 0,10 Z");
  TlxPolygon polygon;
  // The flattened triangle ends back at its start point, which shows as L 0,0, and the fill still
  // adds only a single Z after it.
  triangle.FlattenToPolygon(polygon, 1);
  TlxPathData path;
  TlxCanvas::PolygonToPath(path, polygon, true);
  EXPECT_EQ(path.Data(), "M 0,0 L 10,0 L 0,10 L 0,0 Z ");
}

TEST_F(CanvasFixture, RestoreBringsBackTheSavedDrawingState) {
  TlxMatrix shifted = IdentityMatrix;
  shifted.M31 = 5;
  Canvas->SetMatrix(shifted);
  Canvas->SetStrokeThickness(3);
  Canvas->SetStrokeDash(lxDashDot);
  Canvas->Font()->SetSize(20);
  // Everything set before this call, the font size of 20 included, belongs to the saved state.
  const uint32_t state = Canvas->SaveCanvas();
  Canvas->SetMatrix(IdentityMatrix);
  Canvas->SetStrokeThickness(1);
  Canvas->SetStrokeCap(lxCapRound);
  Canvas->SetStrokeJoin(lxJoinBevel);
  Canvas->SetStrokeDash(lxDashSolid);
  Canvas->Fill()->SetSolidColor(0xFF00FF00);
  Canvas->Stroke()->SetStyle(lxBrushNone);
  Canvas->Font()->SetFamily("Arial");
  // Matrix, stroke settings, dash pattern, brushes and font family all return to their saved
  // values, whether or not they were changed before the save.
  Canvas->RestoreCanvas(state);
  EXPECT_EQ(Canvas->Matrix(), shifted);
  EXPECT_EQ(Canvas->StrokeThickness(), 3);
  EXPECT_EQ(Canvas->StrokeCap(), lxCapFlat);
  EXPECT_EQ(Canvas->StrokeJoin(), lxJoinMiter);
  EXPECT_EQ(Canvas->StrokeDash(), lxDashDot);
  EXPECT_EQ(Canvas->Dash(), (std::vector<float>{1, 1}));
  EXPECT_EQ(Canvas->Fill()->SolidColor(), 0xFFFFFFFFu);
  EXPECT_EQ(Canvas->Stroke()->Style(), lxBrushSolid);
  EXPECT_EQ(Canvas->Font()->Family(), "Tahoma");
  EXPECT_EQ(Canvas->Font()->Size(), 20);
}

TEST_F(CanvasFixture, RestoringAnOuterStateDiscardsTheInnerOnes) {
  const uint32_t outer = Canvas->SaveCanvas();
  Canvas->SetStrokeThickness(2);
  const uint32_t inner = Canvas->SaveCanvas();
  EXPECT_NE(inner, outer);
  Canvas->SetStrokeThickness(4);
  // Restoring the outer state brings back the thickness from before it, 0, and drops the inner
  // state saved after it.
  Canvas->RestoreCanvas(outer);
  EXPECT_EQ(Canvas->StrokeThickness(), 0);
  // The inner state went with the outer one.
  Canvas->RestoreCanvas(inner);
  EXPECT_EQ(Canvas->StrokeThickness(), 0);
  // Freed slots are reused.
  EXPECT_EQ(Canvas->SaveCanvas(), outer);
}

TEST_F(CanvasFixture, RestoreWithAnUnknownStateDoesNothing) {
  Canvas->SetStrokeThickness(6);
  // Neither 7 nor uint32_t(-1) was ever returned by SaveCanvas, so both calls are ignored and the
  // thickness stays at 6.
  Canvas->RestoreCanvas(7);
  Canvas->RestoreCanvas(uint32_t(-1));
  EXPECT_EQ(Canvas->StrokeThickness(), 6);
}
