/*
 * Tests animations of a single property. Float, colour, gradient, rectangle and bitmap animations
 * find their property by name from their parent, interpolate between a start value and a stop
 * value, and with StartFromCurrent copy the property's present value into the start value when
 * they start. Further cases show that a float animation skips properties of another kind and that
 * colour values are read and written as text. They also show that gradient points are matched by
 * index and that bitmaps are cross-faded, with the stop picture stretched over the start picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/gradient.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/property_animations.h"

namespace {

class PropertyAnimations : public AnimationFixture {
 protected:
  // The default pass is 0.2 s, so each Run(100) below is half way.
  template <class T>
  T* AnimateProperty(TlxObject* Parent, const std::string& Path, float Duration = 0.2f) {
    T* animation = Animate<T>(Parent, Duration);
    animation->SetPropertyName(Path);
    return animation;
  }
  // Shift 24 gives alpha, 16 red, 8 green and 0 blue.
  static int Channel(TlxColor C, int Shift) { return int(C >> Shift & 0xFF); }
};

TEST_F(PropertyAnimations, AFloatCanStartFromTheCurrentValue) {
  TBrushBox* box = AddBrushBox();
  box->SetLevel(3);
  auto* level = AnimateProperty<TlxFloatAnimation>(box, "Level");
  level->SetStartFromCurrent(true);
  level->SetStopValue(5);
  level->Start();
  EXPECT_EQ(level->StartValue(), 3);
  Run(100);
  // Half way from 3 to 5 is 4.
  EXPECT_NEAR(box->Level(), 4, 1e-4);
}

TEST_F(PropertyAnimations, AFloatAnimationLeavesOtherKindsAlone) {
  TBrushBox* box = AddBrushBox();
  box->Fill()->SetColor("#FF123456");
  auto* wrong = AnimateProperty<TlxFloatAnimation>(box, "Fill.Color", 0);
  wrong->SetStartFromCurrent(true);
  wrong->SetStopValue(7);
  // Fill.Color is not a float property. With zero duration any write would show at once, yet the
  // colour stays, and the start value is never read from it.
  wrong->Start();
  EXPECT_EQ(box->Fill()->Color(), "#FF123456");
  EXPECT_EQ(wrong->StartValue(), 0);
}

// A string property takes colour text, an integer property the number.
TEST_F(PropertyAnimations, ColoursAnimateAsTextOrAsNumbers) {
  TBrushBox* box = AddBrushBox();
  box->Fill()->SetColor("#FF000000");
  box->SetTag(0xFF0000FF);
  const struct {
    const char* Path;
    int HalfwayBlue;
  } cases[] = {{"Fill.Color", 0}, {"Tag", 0x80}};
  // From #FF000000 toward #80FF0000, alpha reaches about 0xC0 and red about 0x7F half way. Only
  // Tag starts with blue 0xFF, so only its blue channel is still about 0x80 half way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    auto read = [&] {
      return std::string(c.Path) == "Tag" ? TlxColor(box->Tag()) : box->Fill()->SolidColor();
    };
    auto* color = AnimateProperty<TlxColorAnimation>(box, c.Path);
    color->SetStartFromCurrent(true);
    color->SetStopValue("#80FF0000");
    color->Start();
    Run(100);
    const TlxColor halfway = read();
    EXPECT_NEAR(Channel(halfway, 24), 0xC0, 1);
    EXPECT_NEAR(Channel(halfway, 16), 0x7F, 1);
    EXPECT_NEAR(Channel(halfway, 0), c.HalfwayBlue, 1);
    Run(150);
    EXPECT_EQ(read(), 0x80FF0000u);
  }
}

TEST_F(PropertyAnimations, TheColourStreamsAsTextAndBadTextReadsAsZero) {
  TlxColorAnimation color(nullptr);
  EXPECT_EQ(color.StartValue(), "#FFFFFFFF");
  EXPECT_EQ(color.StopValue(), "#FFFFFFFF");
  // Colour text is stored in upper case, and text that does not parse as a colour reads as
  // #00000000.
  color.SetStopValue("#12ab34CD");
  EXPECT_EQ(color.StopValue(), "#12AB34CD");
  color.SetStartValue("red");
  EXPECT_EQ(color.StartValue(), "#00000000");
}

TEST_F(PropertyAnimations, GradientPointColoursMoveAndPositionsStay) {
  TBrushBox* box = AddBrushBox();
  box->Fill()->SetStyle(lxBrushGradient);
  TlxGradientPoints& target = *box->Fill()->Gradient()->Points();
  TlxGradientPoint* third = target.Add();
  third->SetIntColor(0xFF00FF00);
  third->SetOffset(0.7f);
  auto* gradient = AnimateProperty<TlxGradientAnimation>(box, "Fill.Gradient");
  (*gradient->StopValue()->Points())[0]->SetIntColor(0xFF0000FF);
  (*gradient->StopValue()->Points())[1]->SetIntColor(0xFFFF0000);
  // On Start the target takes the start value's colours for its first two points: opaque black and
  // opaque white.
  gradient->Start();
  EXPECT_EQ(target[0]->IntColor(), 0xFF000000u);
  EXPECT_EQ(target[1]->IntColor(), 0xFFFFFFFFu);
  // Pending paints are settled before counting, so a rise in the count comes from the animation's
  // change.
  Settle();
  const int paints = Window->PaintCount();
  Run(100);
  Settle();
  EXPECT_GT(Window->PaintCount(), paints);  // the brush heard of the change
  // Point 0's blue goes from 00 to FF and point 1's green from FF to 00, so both are about 0x80
  // half way. The third point has no partner in the start and stop values and is left alone, and
  // the offsets stay put.
  EXPECT_NEAR(Channel(target[0]->IntColor(), 0), 0x7F, 1);
  EXPECT_NEAR(Channel(target[1]->IntColor(), 8), 0x80, 1);
  Run(150);
  EXPECT_EQ(target[0]->IntColor(), 0xFF0000FFu);
  EXPECT_EQ(target[1]->IntColor(), 0xFFFF0000u);
  EXPECT_EQ(target[2]->IntColor(), 0xFF00FF00u);  // no partner in the start and stop values
  EXPECT_EQ(target[0]->Offset(), 0);
  EXPECT_EQ(target[1]->Offset(), 1);
}

TEST_F(PropertyAnimations, AGradientCanStartFromTheCurrentOne) {
  TBrushBox* box = AddBrushBox();
  (*box->Fill()->Gradient()->Points())[0]->SetIntColor(0xFF204060);
  auto* gradient = AnimateProperty<TlxGradientAnimation>(box, "Fill.Gradient");
  gradient->SetStartFromCurrent(true);
  // The current gradient is copied into the start value, so the target shows the same colour after
  // Start.
  gradient->Start();
  EXPECT_EQ((*gradient->StartValue()->Points())[0]->IntColor(), 0xFF204060u);
  EXPECT_EQ((*box->Fill()->Gradient()->Points())[0]->IntColor(), 0xFF204060u);
}

TEST_F(PropertyAnimations, RectanglesMoveEachSide) {
  TBrushBox* box = AddBrushBox();
  box->Padding()->SetRect({1, 1, 1, 1});
  auto* padding = AnimateProperty<TlxRectAnimation>(box, "Padding");
  padding->SetStartFromCurrent(true);
  padding->StopValue()->SetRect({5, 9, 13, 17});
  padding->Start();
  EXPECT_EQ(padding->StartValue()->Rect(), (TlxRect{1, 1, 1, 1}));
  // Each side moves half way from 1 to its stop value: 3, 5, 7 and 9.
  Run(100);
  const TlxRect half = box->Padding()->Rect();
  EXPECT_NEAR(half.Left, 3, 1e-4);
  EXPECT_NEAR(half.Top, 5, 1e-4);
  EXPECT_NEAR(half.Right, 7, 1e-4);
  EXPECT_NEAR(half.Bottom, 9, 1e-4);
  Run(150);
  EXPECT_EQ(box->Padding()->Rect(), (TlxRect{5, 9, 13, 17}));
}

class BitmapAnimations : public PropertyAnimations {
 protected:
  // Each test gets a 2 × 2 red start picture and a 2 × 2 blue stop picture, both aimed at the
  // fill's bitmap.
  void SetUp() override {
    PropertyAnimations::SetUp();
    Box = AddBrushBox();
    Fade = AnimateProperty<TlxBitmapAnimation>(Box, "Fill.Bitmap.Bitmap");
    Fade->StartValue()->SetSize(2, 2);
    Fade->StartValue()->Clear(0xFFFF0000);
    Fade->StopValue()->SetSize(2, 2);
    Fade->StopValue()->Clear(0xFF0000FF);
  }
  TlxBitmap& Target() { return *Box->Fill()->Bitmap()->Bitmap(); }

  TBrushBox* Box = nullptr;
  TlxBitmapAnimation* Fade = nullptr;
};

TEST_F(BitmapAnimations, StartsWithTheStartPictureAndCrossFadesToTheStopPicture) {
  EXPECT_EQ(Fade->StartValue()->Width(), 2);
  Fade->Start();
  ASSERT_EQ(Target().Width(), 2);
  EXPECT_EQ(Target().Bits()[0], 0xFFFF0000u);
  Run(100);
  // Half way, pixel 3 is an even blend: red and blue each about 0x80, with alpha still 0xFF.
  const TlxColor mixed = Target().Bits()[3];
  EXPECT_EQ(Channel(mixed, 24), 0xFF);
  EXPECT_NEAR(Channel(mixed, 16), 0x80, 2);
  EXPECT_NEAR(Channel(mixed, 0), 0x80, 2);
  Run(150);
  EXPECT_EQ(Target().Bits()[0], 0xFF0000FFu);
}

TEST_F(BitmapAnimations, TheStopPictureIsStretchedOverTheStartPicture) {
  // A 1 × 1 stop picture over a 2 × 2 start picture. With zero duration the result is final, and
  // all four pixels must be blue.
  Fade->StopValue()->SetSize(1, 1);
  Fade->StopValue()->Clear(0xFF0000FF);
  Fade->SetDuration(0);
  Fade->Start();
  ASSERT_EQ(Target().Width(), 2);
  ASSERT_EQ(Target().Height(), 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(Channel(Target().Bits()[i], 0), 0xFF, 2);
}

TEST_F(BitmapAnimations, PicturesWithoutPixelsDrawNothingOver) {
  // An empty stop picture leaves the start picture in place. An empty start picture empties the
  // target.
  Fade->StopValue()->Assign(*TlxBitmap::CreateEmpty());
  Fade->SetDuration(0);
  Fade->Start();
  EXPECT_EQ(Target().Bits()[0], 0xFFFF0000u);
  Fade->StartValue()->Assign(*TlxBitmap::CreateEmpty());
  Fade->Start();
  EXPECT_EQ(Target().Width(), 0);
}

}  // namespace
