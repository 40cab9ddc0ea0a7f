/*
 * Paints a vector path, filled and then stroked, into a rectangle chosen by the wrap mode.
 * Original size offsets the path's own bounds to the shape's corner and clips them; fit keeps the
 * path's proportions; stretch covers the shape rectangle; tile repeats the bounds across the
 * object. Edits to the path data call Restyle through its change event. Stretch is the initial
 * mode and the published default.
 */
#include "scene/objects/path_shape.h"

#include <cmath>

#include "scene/core/path_data.h"

namespace {
// A tiny path tiled over a big object would take for ever; beyond this many tiles the object
// shows nothing.
constexpr double MaxTiles = 10000;
}  // namespace

template <>
const TEnumInfo& EnumTypeInfo<TlxPathWrap>() {
  static const TEnumInfo info{"TlxPathWrap",
                              {"lxPathOriginal", "lxPathFit", "lxPathStretch", "lxPathTile"}};
  return info;
}

const TClassInfo& TlxPath::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxPath, TlxShape>(
      "TlxPath", JoinProperties({{Published<&TlxPath::Data>("Data"), ShapeFillProperty()},
                                 ShapeStrokeProperties(),
                                 {Published<&TlxPath::WrapMode, &TlxPath::SetWrapMode>("WrapMode")
                                      .DefaultValue(lxPathStretch)}}));
  return info;
}

TlxPath::TlxPath(TComponent* Owner)
    : TlxShape(Owner, 0xFFE0E0E0, lxBrushSolid), PathData(std::make_unique<TlxPathData>()) {
  PathData->SetOnChange(TNotifyEvent([this](TObject*) { Restyle(); }));
}

TlxPath::~TlxPath() = default;

void TlxPath::SetWrapMode(TlxPathWrap Value) {
  if (Value == Wrap) return;
  Wrap = Value;
  Repaint();
}

void TlxPath::PaintInto(TlxCanvas& Canvas, const TlxRect& R, float Opacity) {
  // The fill comes before the stroke, so the outline lies on top of the fill.
  Canvas.FillPath(*PathData, R, Opacity);
  Canvas.DrawPath(*PathData, R, Opacity);
}

void TlxPath::Paint() {
  // An empty path paints nothing in any mode.
  if (PathData->IsEmpty()) return;
  TlxCanvas& canvas = *GetCanvas();
  const TlxRect r = ShapeRect();
  const float opacity = GetAbsoluteOpacity();
  const TlxRect bounds = PathData->GetBounds();
  switch (Wrap) {
    case lxPathOriginal: {
      const uint32_t state = canvas.SaveCanvas();
      canvas.IntersectClipRect(GetLocalRect());
      // Original size: the path keeps its own bounds, is shifted by the shape rectangle's top-left
      // corner, and is clipped to the object.
      TlxRect placed = bounds;
      RectOffset(placed, r.Left, r.Top);
      PaintInto(canvas, placed, opacity);
      canvas.RestoreCanvas(state);
      break;
    }
    case lxPathFit:
      // Fit places the path in the largest rectangle of the bounds' proportions inside the shape
      // rectangle.
      PaintInto(canvas, RectFitLargest(bounds, r), opacity);
      break;
    case lxPathStretch:
      PaintInto(canvas, r, opacity);
      break;
    case lxPathTile:
      PaintTiles(canvas, r, bounds, opacity);
      break;
  }
}

void TlxPath::PaintTiles(TlxCanvas& Canvas, const TlxRect& Shape, const TlxRect& Bounds,
                         float Opacity) {
  const float w = RectWidth(Bounds), h = RectHeight(Bounds);
  // Bounds without area cannot be tiled, for example a flat horizontal path or NaN sizes; this
  // check also keeps the divisions below away from zero.
  if (!(w > 0 && h > 0)) return;
  const double columns = std::nearbyint(Width() / w), rows = std::nearbyint(Height() / h);
  // Counts are rounded and the loops run one past them. Grids over MaxTiles, or NaN or negative
  // counts, draw nothing.
  if (!(columns >= 0 && rows >= 0) || (columns + 1) * (rows + 1) > MaxTiles) return;
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.IntersectClipRect(GetLocalRect());
  for (int i = 0; i <= columns; ++i)
    for (int j = 0; j <= rows; ++j) {
      TlxRect tile = Bounds;
      // Each step adds the tile size plus twice the shape's left or top inset. With Left 2 and w
      // 10, the columns are offset by 2, 16 and 30.
      RectOffset(tile, Shape.Left + i * (w + 2 * Shape.Left), Shape.Top + j * (h + 2 * Shape.Top));
      PaintInto(Canvas, tile, Opacity);
    }
  Canvas.RestoreCanvas(state);
}
