// What each effect makes of the bitmap the object was rendered into, without a scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/objects/bevel_effect.h"
#include "scene/objects/blur_effect.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/reflection_effect.h"
#include "scene/objects/shadow_effect.h"

namespace {

std::vector<TlxColor> Pixels(const TlxBitmap& B) {
  return {B.Bits(), B.Bits() + B.Width() * B.Height()};
}

// A transparent bitmap of Size x Size with an opaque square of Color from Inset to Size - Inset.
TlxBitmap& Square(TlxBitmap& B, int Inset, TlxColor Color) {
  B.Clear(0);
  for (int y = Inset; y < B.Height() - Inset; ++y)
    std::fill(B.Scanline(y) + Inset, B.Scanline(y) + B.Width() - Inset, Color);
  return B;
}

// As the painting of effects calls it, with the bitmap's own canvas.
void Process(TlxEffect& Effect, TlxBitmap& Bitmap, float Scale = 1) {
  InstallCairoCanvas();
  Effect.ProcessBitmap(*Bitmap.Canvas(), Bitmap, Scale);
}

TEST(ShadowBitmap, AtDistanceZeroRemainsOnlyBeyondTheObjectsEdges) {
  TlxShadowEffect shadow(nullptr);
  shadow.SetDistance(0);
  TlxBitmap b(40, 40);
  Square(b, 10, 0xFF3060C0);
  Process(shadow, b);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x)
      ASSERT_EQ(b.Scanline(y)[x], 0u) << x << "," << y;
  // Just outside the edge: black at up to 60% (153 of 255), blurred.
  const TlxColor beside = b.Scanline(20)[9];
  EXPECT_GT(ColorAlpha(beside), 40);
  EXPECT_LE(ColorAlpha(beside), 153);
  EXPECT_EQ(beside & 0x00FFFFFF, 0u);
  EXPECT_EQ(b.Scanline(0)[0], 0u);  // farther than the blur reaches
}

TEST(ShadowBitmap, IsErasedWhereTheObjectLandsOnItAtTheScaledDistance) {
  // Moved 5 units to the right at scale 2: the object covers the shadow 10 pixels further on.
  TlxShadowEffect shadow(nullptr);
  shadow.SetDirection(0);
  shadow.SetDistance(5);
  shadow.SetSoftness(0);
  TlxBitmap b(60, 20);
  b.Clear(0);
  for (int y = 0; y < 20; ++y)
    std::fill(b.Scanline(y) + 20, b.Scanline(y) + 40, 0xFF000000u);
  Process(shadow, b, 2);
  // The shadow of pixel x is seen at x + 10: it is erased where pixel x + 10 is the object.
  const TlxColor* row = b.Scanline(10);
  EXPECT_EQ(row[15], 0u);  // its shade is seen at 25, on the object
  EXPECT_EQ(row[29], 0u);
  EXPECT_GT(ColorAlpha(row[32]), 100);  // seen at 42, beyond the object
  EXPECT_EQ(row[55], 0u);               // no shade was cast there
}

TEST(BlurBitmapEffect, WithoutSoftnessLeavesTheBitmapUnchanged) {
  TlxBlurEffect blur(nullptr);
  blur.SetSoftness(0);
  TlxBitmap b(12, 9);
  Square(b, 3, 0xFF102030);
  b.Scanline(0)[0] = 0x80402010;
  const std::vector<TlxColor> before = Pixels(b);
  Process(blur, b);
  EXPECT_EQ(Pixels(b), before);
}

TEST(InnerGlowBitmap, KeepsARimInsideTheObjectsEdgeAndNothingOutside) {
  TlxInnerGlowEffect glow(nullptr);
  glow.SetGlowColor("#FF00FF00");
  glow.SetOpacity(1);
  TlxBitmap b(80, 80);
  Square(b, 8, 0xFF3060C0);
  Process(glow, b);
  for (int x : {0, 7, 72, 79})
    EXPECT_EQ(b.Scanline(40)[x], 0u) << x;  // outside the object
  const TlxColor rim = b.Scanline(40)[8];
  EXPECT_GT(ColorAlpha(rim), 100);
  EXPECT_EQ(rim, ColorPremultiply(0x0000FF00 | TlxColor(ColorAlpha(rim)) << 24));
  // The rim fades inwards and is gone beyond the blur radius (9).
  EXPECT_GT(ColorAlpha(rim), ColorAlpha(b.Scanline(40)[12]));
  EXPECT_EQ(b.Scanline(40)[40], 0u);
}

TEST(BevelBitmap, WithSizeZeroChangesNothing) {
  TlxBevelEffect bevel(nullptr);
  bevel.SetSize(0);
  TlxBitmap b(30, 30);
  Square(b, 5, 0xFF808080);
  const std::vector<TlxColor> before = Pixels(b);
  Process(bevel, b);
  EXPECT_EQ(Pixels(b), before);
}

TEST(BevelBitmap, KeepsTheLastColumnAndRowAndTheFlatInside) {
  TlxBevelEffect bevel(nullptr);
  TlxBitmap b(30, 30);
  b.Clear(0xFF808080);
  std::mt19937 random(3);
  for (int i = 0; i < 30; ++i) {  // bumps, so that the slopes reach the borders
    const int x = int(random() % 30), y = int(random() % 30);
    b.Scanline(y)[x] = 0;
  }
  std::vector<TlxColor> lastColumn, lastRow(b.Scanline(29), b.Scanline(29) + 30);
  for (int y = 0; y < 30; ++y)
    lastColumn.push_back(b.Scanline(y)[29]);
  const std::vector<TlxColor> before = Pixels(b);
  Process(bevel, b);
  EXPECT_NE(Pixels(b), before);
  EXPECT_EQ(std::vector<TlxColor>(b.Scanline(29), b.Scanline(29) + 30), lastRow);
  for (int y = 0; y < 30; ++y)
    EXPECT_EQ(b.Scanline(y)[29], lastColumn[y]) << y;

  TlxBitmap flat(20, 20);
  flat.Clear(0xFF808080);
  Process(bevel, flat);
  EXPECT_EQ(Pixels(flat), std::vector<TlxColor>(400, 0xFF808080u));
}

// A translucent pixel of the object keeps its alpha and its own colour: the lighting changes
// the straight colour's lightness, not the premultiplied one's.
TEST(BevelBitmap, LightsTranslucentPixelsWithoutDarkeningThem) {
  TlxBevelEffect bevel(nullptr);
  bevel.SetSize(1);  // a gentle light, far from saturating
  TlxBitmap b(9, 9);
  b.Clear(0x80808080);
  Process(bevel, b);
  // A uniform area is flat everywhere: nothing changes, whatever its alpha.
  EXPECT_EQ(b.Scanline(4)[4], ColorPremultiply(0x80808080));

  TlxBitmap edge(30, 30);
  Square(edge, 10, ColorPremultiply(0x80808080));
  Process(bevel, edge);
  const TlxColor lit = edge.Scanline(10)[15];  // the top slope, lit at 45 degrees
  EXPECT_EQ(ColorAlpha(lit), 0x80);
  const TlxColor straight = ColorUnpremultiply(lit);
  EXPECT_GT(ColorRed(straight), 0x80);
  EXPECT_EQ(ColorRed(straight), ColorGreen(straight));
  EXPECT_EQ(ColorRed(straight), ColorBlue(straight));
}

TEST(ReflectionBitmap, OfOneRowIsCleared) {
  TlxReflectionEffect reflection(nullptr);
  TlxBitmap b(5, 1);
  b.Clear(0xFFFF0000);
  Process(reflection, b);
  EXPECT_EQ(Pixels(b), std::vector<TlxColor>(5, 0u));
}

TEST(ReflectionBitmap, MirrorsTheRowsAndFadesThemOverLength) {
  TlxReflectionEffect reflection(nullptr);  // Opacity 0.5, Length 0.5
  TlxBitmap b(2, 9);
  for (int y = 0; y < 9; ++y)
    std::fill_n(b.Scanline(y), 2, MakeColor(0, y * 20, 0, 255));
  Process(reflection, b);
  // n = Round(8 × 0.5) = 4 rows remain: row r shows source row 8 - r at alpha
  // Trunc((4 - r) / 4 × 0.5 × 255), its straight colour kept.
  for (int r = 0; r < 9; ++r) {
    const TlxColor p = b.Scanline(r)[0];
    if (r >= 4) {
      EXPECT_EQ(p, 0u) << r;
      continue;
    }
    const int alpha = int((4 - r) / 4.0f * 0.5f * 255);
    EXPECT_EQ(p, ColorPremultiply(MakeColor(0, (8 - r) * 20, 0, alpha))) << r;
  }
}

// The straight colour of a translucent pixel survives the fade; alpha is kept within a byte
// when Opacity is above 1.
TEST(ReflectionBitmap, FadesTranslucentPixelsByTheirStraightColourAndSaturatesAlpha) {
  TlxReflectionEffect reflection(nullptr);
  reflection.SetLength(1);
  TlxBitmap b(1, 5);
  b.Clear(0x80FF0000);
  Process(reflection, b);
  // Row 1: factor (4 - 1) / 4 × 0.5, alpha Trunc(0.375 × 128) = 48, straight red (255, give
  // or take the unpremultiplying) premultiplied by it: 48, not 24.
  const TlxColor faded = b.Scanline(1)[0];
  EXPECT_EQ(ColorAlpha(faded), 48);
  EXPECT_NEAR(ColorRed(faded), 48, 1);

  reflection.SetOpacity(3);
  b.Clear(0xC0FF0000);
  Process(reflection, b);
  const TlxColor saturated = b.Scanline(0)[0];  // 3 × 192 stops at 255
  EXPECT_EQ(ColorAlpha(saturated), 255);
  EXPECT_NEAR(ColorRed(saturated), 255, 1);
}

}  // namespace
