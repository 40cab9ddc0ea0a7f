/*
 * Tests for the scene's shape objects. Each case places a shape under the fixture's Root and sets
 * its fill, stroke, wrap mode or text properties. It then checks the result through the fixture's
 * Pixel reads, hit tests, sizes or the saved text stream. The Shapes fixture registers the shape
 * classes after the base setup. Text saves an object to its text form, so a test can search it for
 * property names.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/stream.h"
#include "scene/core/brush.h"
#include "scene/core/path_data.h"
#include "scene/core/position.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/blur_rectangle.h"
#include "scene/objects/ellipse.h"
#include "scene/objects/line.h"
#include "scene/objects/path_shape.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/shape_classes.h"
#include "scene/objects/text.h"

namespace {

// Opaque colours as 32-bit values; Channel with shift 8 reads the green byte of these.
constexpr TlxColor White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000;

// Turns a left-top-right-bottom rect into left, top, width and height: {20,20,80,60} gives
// 20,20,60,40. The shape is created with no owner, sized first, then attached to Parent.
template <class T>
T* Place(TlxObject* Parent, TlxRect R) {
  auto* shape = new T(nullptr);
  shape->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  shape->SetParent(Parent);
  return shape;
}

// One 8-bit channel of a pixel: Channel(0xFFFF8040, 8) is 0x80.
int Channel(uint32_t Pixel, int Shift) {
  return int(Pixel >> Shift & 0xFF);
}

class Shapes : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterShapeClasses();
  }
  // The object's text-stream form as bytes, searched by the streaming test below.
  static std::string Text(TlxObject& Object) {
    TMemoryStream text;
    Object.SaveToTextStream(text);
    return text.Bytes();
  }
};

TEST_F(Shapes, TheShapeRectangleKeepsAVisibleStrokeInside) {
  TlxRectangle rectangle(nullptr);
  rectangle.SetBounds(0, 0, 100, 50);
  rectangle.SetStrokeThickness(4);
  // A thickness of 4 insets each side by half of it, 2, so 100 x 50 gives {2,2,98,48}. With the
  // stroke brush set to none, there is no inset.
  EXPECT_EQ(rectangle.ShapeRect(), (TlxRect{2, 2, 98, 48}));
  rectangle.Stroke()->SetStyle(lxBrushNone);
  EXPECT_EQ(rectangle.ShapeRect(), (TlxRect{0, 0, 100, 50}));
}

TEST_F(Shapes, RectanglesFillAndStrokeInsideTheirBounds) {
  auto* rectangle = Place<TlxRectangle>(Root, {20, 20, 80, 60});
  rectangle->Fill()->SetSolidColor(Red);
  rectangle->SetStrokeThickness(4);
  EXPECT_EQ(Pixel(50, 40), Red);
  // Pixel 21 lies within the 4-pixel stroke that starts at the left edge, 20. Pixel 19 is outside
  // the bounds and shows the white background.
  EXPECT_EQ(Pixel(21, 40), Black);  // the stroke lies inside the object
  EXPECT_EQ(Pixel(19, 40), White);
}

TEST_F(Shapes, AVerticalLineRunsDownTheLeftEdgeHalfAStrokeInside) {
  auto* line = Place<TlxLine>(Root, {10, 10, 32, 55});
  line->SetLineType(lxLineVertical);
  // The line runs at x 10, inside the bounds. Pixel 11 is already clear, and y 56 lies below the
  // bottom at 55.
  EXPECT_EQ(Pixel(10, 30), Black);
  EXPECT_EQ(Pixel(11, 30), White);
  EXPECT_EQ(Pixel(10, 56), White);
  // Switching to horizontal moves the line to the top edge and clears the left edge.
  line->SetLineType(lxLineHorizontal);
  EXPECT_EQ(Pixel(25, 10), Black);
  EXPECT_EQ(Pixel(10, 30), White);
}

TEST_F(Shapes, APillHasHalfCirclesForItsShortSides) {
  // The bounds are 100 x 20, so the corner radius of 10 is half the short side.
  auto* pill = Place<TlxRoundRect>(Root, {10, 10, 110, 30});
  pill->Stroke()->SetStyle(lxBrushNone);
  pill->Fill()->SetSolidColor(Red);
  EXPECT_EQ(Pixel(11, 11), White);  // outside the radius-10 corner
  EXPECT_EQ(Pixel(20, 11), Red);
  EXPECT_EQ(Pixel(100, 28), Red);
  EXPECT_EQ(Pixel(108, 28), White);
}

TEST_F(Shapes, EllipsesAreHitInsideTheInscribedEllipseOnly) {
  auto* ellipse = Place<TlxEllipse>(Root, {0, 0, 40, 20});
  EXPECT_TRUE(ellipse->PointInObject(20, 10));
  EXPECT_TRUE(ellipse->PointInObject(0, 10));  // on the boundary
  EXPECT_FALSE(ellipse->PointInObject(2, 2));
  // With zero width, not even the former boundary point hits.
  ellipse->SetWidth(0);
  EXPECT_FALSE(ellipse->PointInObject(0, 10));
}

TEST_F(Shapes, TiledPathsRepeatTheirBoundsAcrossTheObjectInclusively) {
  auto* path = Place<TlxPath>(Root, {20, 20, 45, 45});
  path->Stroke()->SetStyle(lxBrushNone);
  path->Fill()->SetSolidColor(Red);
  // Bounds of 10 x 10 with only the top-left 4 x 4 filled.
  path->Data()->SetData("M 0,0 L 4,0 L 4,4 L 0,4 Z M 10,10 L 10,10 Z");
  // Tiles are the path's 10 x 10 bounds, set by the degenerate point at 10,10, repeated from the
  // object's left-top. Cells start at 20, 30 and 40, so (22+10i, 22+10j) lands in each cell's
  // filled 4 x 4 corner.
  path->SetWrapMode(lxPathTile);
  for (int i : {0, 1, 2})
    for (int j : {0, 1, 2})
      EXPECT_EQ(Pixel(22 + 10 * i, 22 + 10 * j), Red) << i << "," << j;
  // Pixel 27 is past the 4 x 4 square of the first cell.
  EXPECT_EQ(Pixel(27, 27), White);
  EXPECT_EQ(Pixel(46, 22), White);  // the third column is cut at the object's edge
}

TEST_F(Shapes, PathsKeepTheirSizeFitOrStretch) {
  auto* path = Place<TlxPath>(Root, {10, 10, 110, 50});
  path->Stroke()->SetStyle(lxBrushNone);
  path->Fill()->SetSolidColor(Red);
  path->Data()->SetData("M 0,0 L 20,0 L 20,20 L 0,20 Z");
  // The 20 x 20 path is stretched over the whole 100 x 40 object.
  EXPECT_EQ(Pixel(100, 45), Red);  // stretched over the object
  path->SetWrapMode(lxPathFit);
  // Fit scales to the smaller side, 40, and centres: x runs from 10+(100-40)/2 = 40 to 80.
  EXPECT_EQ(Pixel(60, 30), Red);  // a 40 x 40 square centred
  EXPECT_EQ(Pixel(15, 30), White);
  path->SetWrapMode(lxPathOriginal);
  // Original keeps 20 x 20 at the object's top-left, covering 10 to 30.
  EXPECT_EQ(Pixel(25, 25), Red);
  EXPECT_EQ(Pixel(35, 25), White);
}

TEST_F(Shapes, StretchedTextSwitchesAutoSizeOffAndAutoSizeFitsTheText) {
  auto* text = Place<TlxText>(Root, {10, 10, 20, 20});
  text->SetWordWrap(false);
  text->SetAutoSize(true);
  const float shortWidth = text->Width();
  text->SetText(u"a much longer text");
  EXPECT_GT(text->Width(), shortWidth + 40);
  EXPECT_GT(text->Height(), 4);
  text->SetStretch(true);
  EXPECT_FALSE(text->AutoSize());
}

TEST_F(Shapes, SoftRectanglesDrawThroughTheirBlurredCache) {
  auto* sharp = Place<TlxBlurRectangle>(Root, {10, 10, 70, 70});
  sharp->Fill()->SetSolidColor(Red);
  sharp->SetSoftness(0);
  EXPECT_EQ(Pixel(11, 11), Red);
  EXPECT_EQ(Pixel(68, 68), Red);
  sharp->SetSoftness(0.5f);  // radius 7: the edge fades, the middle stays
  // One pixel inside the edge, the blur mixes in the white background, so green rises above 60
  // while pure red has none.
  const uint32_t edge = Pixel(11, 40);
  EXPECT_GT(Channel(edge, 8), 60);  // the green channel shows white shining through
  EXPECT_EQ(Pixel(40, 40), Red);
}

TEST_F(Shapes, StreamsWriteOnlyWhatDiffersFromTheDefaults) {
  TlxRectangle rectangle(nullptr);
  const std::string plain = Text(rectangle);
  EXPECT_EQ(plain.find("Corners"), std::string::npos);
  EXPECT_EQ(plain.find("StrokeThickness"), std::string::npos);
  EXPECT_NE(plain.find("xRadius = "), std::string::npos);  // floats are always written
  rectangle.SetCorners({lxCornerTopLeft});
  rectangle.SetStrokeThickness(2);
  const std::string changed = Text(rectangle);
  EXPECT_NE(changed.find("Corners = [lxCornerTopLeft]"), std::string::npos) << changed;
  EXPECT_NE(changed.find("StrokeThickness = 2.0"), std::string::npos) << changed;

  TlxText text(nullptr);
  const std::string textStream = Text(text);
  // A text object's default fill and stroke add nothing to its stream.
  EXPECT_EQ(textStream.find("Fill.Color"), std::string::npos) << textStream;
  EXPECT_EQ(textStream.find("Stroke"), std::string::npos) << textStream;
}

}  // namespace
