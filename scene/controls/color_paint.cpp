#include "scene/controls/color_paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

// The part of Area that can show on the canvas: the canvas's rectangle mapped back into
// Area's coordinates, around. Cells elsewhere are not worth a call each; a huge box would
// otherwise take hours to paint.
TlxRect ShownPart(const TlxCanvas& Canvas, const TlxRect& Area) {
  TlxMatrix toArea = Canvas.Matrix();
  MatrixInvert(toArea);
  const float width = static_cast<float>(Canvas.Width());
  const float height = static_cast<float>(Canvas.Height());
  TlxRect shown{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const TlxPoint corner :
       {TlxPoint{0, 0}, TlxPoint{width, 0}, TlxPoint{0, height}, TlxPoint{width, height}}) {
    const TlxVector at = VectorTransform(VectorFromPoint(corner), toArea);
    shown = {std::min(shown.Left, at.X), std::min(shown.Top, at.Y), std::max(shown.Right, at.X),
             std::max(shown.Bottom, at.Y)};
  }
  return {std::max(shown.Left, Area.Left), std::max(shown.Top, Area.Top),
          std::min(shown.Right, Area.Right), std::min(shown.Bottom, Area.Bottom)};
}

// The first and last of Count cells of CellSize that the stretch From..To (from the first
// cell's start) touches.
std::pair<int, int> CellsOver(float From, float To, int Count) {
  const auto cell = [Count](float At) {
    const float index = std::floor(At / CellSize);
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(Count)));
  };
  return {cell(From), cell(To)};
}

}  // namespace

void PaintCheckerboard(TlxCanvas& Canvas, const TlxRect& Area, float Opacity) {
  if (RectIsEmpty(Area)) return;
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.IntersectClipRect(Area);
  SetFill(Canvas, White);
  Canvas.FillRect(Area, 0, 0, AllCorners, Opacity, lxCornerRound);
  SetFill(Canvas, CellColor);
  const TlxRect shown = ShownPart(Canvas, Area);
  const int columns = static_cast<int>(std::trunc(RectWidth(Area) / CellSize)) + 1;
  const int rows = static_cast<int>(std::trunc(RectHeight(Area) / CellSize)) + 1;
  const auto [firstColumn, lastColumn] =
      CellsOver(shown.Left - Area.Left, shown.Right - Area.Left, columns);
  const auto [firstRow, lastRow] = CellsOver(shown.Top - Area.Top, shown.Bottom - Area.Top, rows);
  for (int j = firstRow; j <= lastRow; ++j)
    for (int i = firstColumn + (firstColumn + j + 1) % 2; i <= lastColumn; i += 2) {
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
