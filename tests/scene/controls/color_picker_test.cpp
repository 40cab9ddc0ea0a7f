// The colour box, the saturation-lightness quad and the hue strip, linked as a picker: a hue
// strip drives its quad, the quad its colour box.

#include <cstdlib>
#include <limits>

#include "scene/controls/color_box.h"
#include "scene/controls/color_classes.h"
#include "scene/controls/color_picker.h"
#include "scene/controls/color_quad.h"
#include "scene/core/scene_fixture.h"

namespace {

// Whether the two colours differ by at most Tolerance in every channel.
bool Near(TlxColor A, TlxColor B, int Tolerance = 1) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > Tolerance) return false;
  return true;
}

class ColorPicking : public SceneFixture {
 protected:
  static constexpr float QuadX = 40, QuadY = 20, QuadSize = 100;
  static constexpr float StripX = 150, StripY = 20, StripWidth = 20, StripHeight = 100;

  void SetUp() override {
    SceneFixture::SetUp();
    RegisterColorClasses();
    Box = Place(new TlxColorBox(nullptr), 5, 20, 30, 30);
    Quad = Place(new TlxColorQuad(nullptr), QuadX, QuadY, QuadSize, QuadSize);
    Strip = Place(new TlxColorPicker(nullptr), StripX, StripY, StripWidth, StripHeight);
    Quad->SetColorBox(Box);
    Strip->SetColorQuad(Quad);
    Quad->SetOnChange(TNotifyEvent([this](TObject*) { ++QuadChanges; }));
    Settle();
  }

  template <class T>
  T* Place(T* Object, float X, float Y, float Width, float Height) {
    Object->SetBounds(X, Y, Width, Height);
    Object->SetParent(Root);
    return Object;
  }

  TlxColorBox* Box = nullptr;
  TlxColorQuad* Quad = nullptr;
  TlxColorPicker* Strip = nullptr;
  int QuadChanges = 0;
};

TEST_F(ColorPicking, TheQuadHandsItsColourWithItsAlphaToTheBox) {
  Quad->SetHue(0);
  Quad->SetSat(1);
  Quad->SetLum(0.5f);
  Quad->SetAlpha(1);
  EXPECT_EQ(Box->Color(), 0xFFFF0000u);
  Quad->SetAlpha(0);
  EXPECT_EQ(Box->Color(), 0x00FF0000u);
  EXPECT_EQ(QuadChanges, 4);  // hue 0 was no change
  // Values outside 0..1 and NaN are kept out.
  Quad->SetAlpha(7);
  Quad->SetLum(-3);
  Quad->SetSat(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Quad->Alpha(), 1);
  EXPECT_EQ(Quad->Lum(), 0);
  EXPECT_EQ(Quad->Sat(), 1);
  EXPECT_EQ(Box->Color(), 0xFF000000u);
}

TEST_F(ColorPicking, DraggingOverTheQuadPicksAndBeyondItsEdgesStopsAtTheEnds) {
  Quad->SetStrokeThickness(10);  // the square lies 10 inside the quad
  const float left = QuadX + 10, top = QuadY + 10, side = QuadSize - 20;
  Window->MouseMove(left + side / 4, top + side / 4);
  Window->MouseDown(mbLeft, left + side / 4, top + side / 4);
  Window->MouseMove(left + side / 2, top + side * 3 / 4, {ssLeft});
  EXPECT_FLOAT_EQ(Quad->Sat(), 0.5f);
  EXPECT_FLOAT_EQ(Quad->Lum(), 0.25f);
  Window->MouseMove(left + side * 2, QuadY - 40, {ssLeft});  // above and right of it
  EXPECT_EQ(Quad->Lum(), 1);
  EXPECT_EQ(Quad->Sat(), 1);
  Window->MouseUp(mbLeft, left - 30, QuadY + QuadSize + 40);  // the release picks too
  EXPECT_EQ(Quad->Lum(), 0);
  EXPECT_EQ(Quad->Sat(), 0);
}

TEST_F(ColorPicking, TheStripPicksAHueAndPassesItToTheQuad) {
  Window->MouseMove(StripX + 10, StripY + 5);
  Window->MouseDown(mbLeft, StripX + 10, StripY + 5);
  Window->MouseMove(StripX + 10, StripY + StripHeight / 3, {ssLeft});
  EXPECT_NEAR(Strip->Hue(), 1.0f / 3, 1e-6);
  EXPECT_EQ(Quad->Hue(), Strip->Hue());
  Window->MouseUp(mbLeft, StripX + 10, StripY + StripHeight + 50);
  EXPECT_EQ(Strip->Hue(), 1);
  EXPECT_EQ(Quad->Hue(), 1);
}

TEST_F(ColorPicking, AColourSetOnTheStripComesBackOutOfTheBox) {
  Strip->SetColor(0x80FF0000);
  EXPECT_FLOAT_EQ(Quad->Alpha(), 128.0f / 255);
  EXPECT_EQ(Quad->Hue(), 0);
  EXPECT_EQ(Quad->Sat(), 1);
  EXPECT_EQ(Quad->Lum(), 0.5f);
  EXPECT_EQ(Box->Color(), 0x80FF0000u);
  // Through hue, saturation and lightness and back, a channel may move by one step.
  for (TlxColor color : {0xFF00FF00u, 0xFF0000FFu, 0xFF123456u, 0x40C0FFEEu, 0xFFFFFFFFu,
                         0x00000000u, 0xFF808080u, 0xC0E07010u, 0x01FEFF00u}) {
    SCOPED_TRACE(color);
    Strip->SetColor(color);
    EXPECT_TRUE(Near(Box->Color(), color)) << std::hex << Box->Color();
  }
}

TEST_F(ColorPicking, TheQuadShowsItsHueAndRepaintsWhenTheHueChanges) {
  // Right edge, half way down: the full colour of the hue.
  const int x = int(QuadX + QuadSize) - 2, y = int(QuadY + QuadSize / 2);
  EXPECT_TRUE(Near(Pixel(x, y), 0xFFFF0000, 12)) << std::hex << Pixel(x, y);
  EXPECT_TRUE(Near(Pixel(int(QuadX) + 50, int(QuadY) + 1), 0xFFFFFFFF, 12));  // top: white
  Strip->SetHue(1.0f / 3);
  EXPECT_TRUE(Near(Pixel(x, y), 0xFF00FF00, 12)) << std::hex << Pixel(x, y);
}

TEST_F(ColorPicking, ABoxWithNoOpacityShowsTheCheckerboardUnchanged) {
  Box->Stroke()->SetStyle(lxBrushNone);
  Box->SetColor(0x00FF0000);
  // Cells of 10 from the box's corner: white, then light grey beside it.
  EXPECT_EQ(Pixel(10, 25), 0xFFFFFFFF);
  EXPECT_EQ(Pixel(20, 25), 0xFFD3D3D3);
  EXPECT_EQ(Pixel(10, 35), 0xFFD3D3D3);
  Box->SetColor(0xFF0000FF);
  EXPECT_EQ(Pixel(20, 25), 0xFF0000FF);
}

TEST_F(ColorPicking, FreedPartnersAreForgotten) {
  delete Box;
  Quad->SetLum(0.7f);
  EXPECT_EQ(Quad->ColorBox(), nullptr);
  delete Quad;
  EXPECT_EQ(Strip->ColorQuad(), nullptr);
  Strip->SetColor(0xFF336699);
  EXPECT_GT(Strip->Hue(), 0);
}

}  // namespace
