#include "scene/controls/color_paint.h"

#include <algorithm>
#include <cmath>

#include "scene/core/brush.h"
#include "scene/core/canvas.h"

namespace lx::detail {

namespace {

constexpr float CellSize = 10;
constexpr TlxColor CellColor = 0xFFD3D3D3;
constexpr TlxColor Black = 0xFF000000;
constexpr TlxColor White = 0xFFFFFFFF;
// A colour field larger than this is drawn scaled: a field the size of a huge object would
// cost memory and time for detail no screen shows.
constexpr int LargestField = 1024;

void SetFill(TlxCanvas& Canvas, TlxColor Color) {
  Canvas.Fill()->SetStyle(lxBrushSolid);
  Canvas.Fill()->SetSolidColor(Color);
}

void SetStroke(TlxCanvas& Canvas, TlxColor Color) {
  Canvas.Stroke()->SetStyle(lxBrushSolid);
  Canvas.Stroke()->SetSolidColor(Color);
  Canvas.SetStrokeThickness(1);
}

}  // namespace

void PaintCheckerboard(TlxCanvas& Canvas, const TlxRect& Area, float Opacity) {
  if (RectIsEmpty(Area)) return;
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.IntersectClipRect(Area);
  SetFill(Canvas, White);
  Canvas.FillRect(Area, 0, 0, AllCorners, Opacity, lxCornerRound);
  SetFill(Canvas, CellColor);
  const int columns = static_cast<int>(std::trunc(RectWidth(Area) / CellSize)) + 1;
  const int rows = static_cast<int>(std::trunc(RectHeight(Area) / CellSize)) + 1;
  for (int j = 0; j <= rows; ++j)
    for (int i = (j + 1) % 2; i <= columns; i += 2) {
      const float x = Area.Left + CellSize * i, y = Area.Top + CellSize * j;
      Canvas.FillRect({x, y, x + CellSize, y + CellSize}, 0, 0, AllCorners, Opacity, lxCornerRound);
    }
  Canvas.RestoreCanvas(state);
}

void PaintColorMarker(TlxCanvas& Canvas, const TlxRect& R, TlxColor Color, float Opacity) {
  TlxRect ring = R;
  SetStroke(Canvas, Black);
  Canvas.DrawEllipse(ring, Opacity);
  RectInflate(ring, -1, -1);
  SetStroke(Canvas, White);
  Canvas.DrawEllipse(ring, Opacity);
  RectInflate(ring, -1, -1);
  SetFill(Canvas, Color);
  Canvas.FillEllipse(ring, Opacity);
}

int ColorFieldSize(float Size) {
  if (!(Size >= 1)) return 1;
  return static_cast<int>(std::min(std::trunc(Size), float{LargestField}));
}

}  // namespace lx::detail
