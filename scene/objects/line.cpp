/*
 * Paints a straight line from the top-left corner of the shape rectangle to its bottom-right
 * corner. The horizontal and vertical types move the end point back to the top or left edge. Only
 * the stroke properties and the line type are published.
 */
#include "scene/objects/line.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxLineType>() {
  static const TEnumInfo info{"TlxLineType",
                              {"lxLineNormal", "lxLineHorizontal", "lxLineVertical"}};
  return info;
}

const TClassInfo& TlxLine::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxLine, TlxShape>(
      "TlxLine",
      JoinProperties({ShapeStrokeProperties(),
                      {Published<&TlxLine::LineType, &TlxLine::SetLineType>("LineType")}}));
  return info;
}

TlxLine::TlxLine(TComponent* Owner) : TlxShape(Owner, 0xFFE0E0E0, lxBrushSolid) {}

void TlxLine::SetLineType(TlxLineType Value) {
  if (Value == Type) return;
  Type = Value;
  Repaint();
}

void TlxLine::Paint() {
  const TlxRect r = ShapeRect();
  TlxPoint end{r.Right, r.Bottom};
  // Horizontal keeps the end's X and takes the top Y; vertical keeps the Y and takes the left X.
  if (Type == lxLineHorizontal) end.Y = r.Top;
  if (Type == lxLineVertical) end.X = r.Left;
  GetCanvas()->DrawLine({r.Left, r.Top}, end, GetAbsoluteOpacity());
}
