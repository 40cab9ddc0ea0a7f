#pragma once
// Shared helpers of the canvas pixel tests: a bitmap with its canvas, pixel reads and
// comparisons with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/color.h"

namespace canvas_test {

// Channels of two premultiplied colours differ by at most Tolerance.
inline ::testing::AssertionResult ColorNear(TlxColor Actual, TlxColor Expected, int Tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (Actual >> shift) & 0xFF, e = (Expected >> shift) & 0xFF;
    if (std::abs(a - e) > Tolerance)
      return ::testing::AssertionFailure() << ColorToText(Actual) << " is not within " << Tolerance
                                           << " of " << ColorToText(Expected);
  }
  return ::testing::AssertionSuccess();
}

// A transparent bitmap and its canvas.
class CanvasFixture : public ::testing::Test {
 protected:
  static constexpr int Size = 64;

  void SetUp() override {
    InstallCairoCanvas();
    Target = std::make_unique<TlxBitmap>(Size, Size);
    Canvas = Target->Canvas();
  }

  TlxColor Pixel(int X, int Y) const { return Target->Scanline(Y)[X]; }
  uint8_t Alpha(int X, int Y) const { return ColorAlpha(Pixel(X, Y)); }
  void SolidFill(TlxColor Color) {
    Canvas->Fill()->SetStyle(lxBrushSolid);
    Canvas->Fill()->SetSolidColor(Color);
  }
  void SolidStroke(TlxColor Color, float Thickness) {
    Canvas->Stroke()->SetStyle(lxBrushSolid);
    Canvas->Stroke()->SetSolidColor(Color);
    Canvas->SetStrokeThickness(Thickness);
  }
  void FillPlain(const TlxRect& R, float Opacity = 1) {
    Canvas->FillRect(R, 0, 0, AllCorners, Opacity, lxCornerRound);
  }

  std::unique_ptr<TlxBitmap> Target;
  TlxCanvas* Canvas = nullptr;
};

}  // namespace canvas_test
