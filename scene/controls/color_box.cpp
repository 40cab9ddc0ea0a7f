/*
 * Shows a colour in a rectangle by storing it in the rectangle's own fill. Painting lays a
 * checkerboard under the inherited fill, so a translucent colour lets the cells show through.
 */
#include "scene/controls/color_box.h"

#include "scene/controls/color_paint.h"

const TClassInfo& TlxColorBox::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxColorBox, TlxRectangle>("TlxColorBox");
  return info;
}

TlxColorBox::TlxColorBox(TComponent* Owner) : TlxRectangle(Owner) {}

TlxColor TlxColorBox::Color() const {
  return Fill()->SolidColor();
}

void TlxColorBox::SetColor(TlxColor Value) {
  // The style is made solid before the colour is set, so the colour shows whatever style the fill
  // had.
  Fill()->SetStyle(lxBrushSolid);
  Fill()->SetSolidColor(Value);
}

void TlxColorBox::Paint() {
  lx::detail::PaintCheckerboard(*GetCanvas(), ShapeRect(), GetAbsoluteOpacity());
  TlxRectangle::Paint();
}
