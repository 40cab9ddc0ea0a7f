/*
 * Shows the saturation-lightness square of one hue as a cached bitmap, lets the mouse pick a point
 * in it, and keeps a linked colour box showing the result. Every setter goes through StoreUnit,
 * which refuses NaN, clamps the value to 0..1 and reports whether it changed. A change runs
 * Changed, which updates the box before raising OnChange. Only a hue change drops the cached
 * field, because the picture depends on nothing else but its size. The box link is watched and
 * cleared in ObjectDestroying.
 */
#include "scene/controls/color_quad.h"

#include <algorithm>
#include <cmath>

#include "scene/controls/color_box.h"
#include "scene/controls/color_paint.h"

namespace {

// Half the size of the marker on the picked position.
constexpr float MarkerReach = 5;

}  // namespace

const TClassInfo& TlxColorQuad::StaticClass() {
  using Q = TlxColorQuad;
  static const TClassInfo info = DescribeClass<Q, TlxShape>(
      "TlxColorQuad", {
                          Published<&Q::Hue, &Q::SetHue>("Hue"),
                          Published<&Q::Sat, &Q::SetSat>("Sat"),
                          Published<&Q::Lum, &Q::SetLum>("Lum"),
                          Published<&Q::Alpha, &Q::SetAlpha>("Alpha"),
                          Published<&Q::ColorBox, &Q::SetColorBox>("ColorBox"),
                          Published<&Q::OnChange, &Q::SetOnChange>("OnChange"),
                      });
  return info;
}

TlxColorQuad::TlxColorQuad(TComponent* Owner) : TlxShape(Owner, 0xFFE0E0E0, lxBrushNone) {
  SetStrokeThickness(0);
  AutoCapture = true;
}

TlxColorQuad::~TlxColorQuad() = default;

bool TlxColorQuad::StoreUnit(float& Field, float Value) {
  // NaN would pass through clamp and never compare equal to the stored value, so it is refused
  // first.
  if (std::isnan(Value)) return false;
  Value = std::clamp(Value, 0.0f, 1.0f);
  if (Value == Field) return false;
  Field = Value;
  return true;
}

void TlxColorQuad::SetHue(float Value) {
  if (!StoreUnit(HueValue, Value)) return;
  // The field bakes the hue into its pixels, so the next paint has to rebuild it.
  Field.reset();
  Changed();
  Repaint();
}

void TlxColorQuad::SetSat(float Value) {
  if (!StoreUnit(SatValue, Value)) return;
  Changed();
  Repaint();
}

void TlxColorQuad::SetLum(float Value) {
  if (!StoreUnit(LumValue, Value)) return;
  Changed();
  Repaint();
}

// Alpha changes only the box colour, not the square, so there is no repaint here.
void TlxColorQuad::SetAlpha(float Value) {
  if (StoreUnit(AlphaValue, Value)) Changed();
}

void TlxColorQuad::Changed() {
  // The box is updated before the event, so a handler that reads the box already sees the new
  // colour.
  UpdateColorBox();
  ChangeEvent(this);
}

TlxColor TlxColorQuad::PickedColor() const {
  return ColorFromHSL(HueValue, SatValue, LumValue);
}

void TlxColorQuad::UpdateColorBox() {
  if (!Box) return;
  // Example: alpha 0.5 gives 127.5, which nearbyint rounds to 128 under the default
  // round-to-nearest-even mode. That byte then replaces the alpha of the opaque picked colour.
  const auto alpha = static_cast<uint32_t>(std::nearbyint(AlphaValue * 255));
  Box->SetColor((PickedColor() & 0x00FFFFFF) | (alpha << 24));
}

void TlxColorQuad::SetColorBox(TlxColorBox* Value) {
  // Setting the same box again returns early, so the box is neither watched again nor updated.
  if (Value == Box) return;
  SetWatched(Box, Value);
  // While loading, the box is left untouched.
  if (!IsLoading()) UpdateColorBox();
}

void TlxColorQuad::ObjectDestroying(TlxObject* Object) {
  TlxShape::ObjectDestroying(Object);
  if (Object == Box) Box = nullptr;
}

TlxRect TlxColorQuad::Square() const {
  const float inset = StrokeThickness();
  return {inset, inset, Width() - inset, Height() - inset};
}

TlxRect TlxColorQuad::GetAbsoluteRect() {
  TlxRect r = TlxShape::GetAbsoluteRect();
  // A marker on the square's edge reaches past it, so the rectangle grows by the marker's half
  // size on every side.
  RectInflate(r, MarkerReach, MarkerReach);
  return r;
}

void TlxColorQuad::Paint() {
  const TlxRect square = Square();
  const int width = lx::detail::ColorFieldSize(RectWidth(square));
  const int height = lx::detail::ColorFieldSize(RectHeight(square));
  // The field is rebuilt when it was dropped by a hue change or when its integer pixel size no
  // longer matches the square.
  if (!Field || Field->Width() != width || Field->Height() != height) {
    // The hue is copied into the lambda, so the field is built from the hue at this moment.
    const float hue = HueValue;
    Field = lx::detail::ColorField(RectWidth(square), RectHeight(square),
                                   [hue](float X, float Y) { return ColorFromHSL(hue, X, 1 - Y); });
  }
  TlxCanvas& canvas = *GetCanvas();
  const float opacity = GetAbsoluteOpacity();
  canvas.DrawBitmap(*Field, {0, 0, float(width), float(height)}, square, opacity, false);
  // Example: Sat 0.5 and Lum 0.25 on a 100 by 100 square with inset 0 place the marker at (50,
  // 75).
  const TlxPoint at{square.Left + SatValue * RectWidth(square),
                    square.Top + (1 - LumValue) * RectHeight(square)};
  lx::detail::PaintColorMarker(
      canvas, {at.X - MarkerReach, at.Y - MarkerReach, at.X + MarkerReach, at.Y + MarkerReach},
      PickedColor(), opacity);
}

void TlxColorQuad::PickAt(float X, float Y) {
  const TlxRect square = Square();
  // Lum is set before Sat, and each setter runs its own Changed, so one pick can raise OnChange
  // twice. A zero-size side skips that value so nothing is divided by zero.
  if (RectHeight(square) != 0) SetLum(1 - (Y - square.Top) / RectHeight(square));
  if (RectWidth(square) != 0) SetSat((X - square.Left) / RectWidth(square));
}

void TlxColorQuad::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxShape::MouseMove(Shift, X, Y, Dx, Dy);
  if (Shift.Contains(ssLeft)) PickAt(X, Y);
}

// A click picks too: its release counts as a movement to where it happened.
void TlxColorQuad::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxShape::MouseUp(Button, Shift, X, Y);
  PickAt(X, Y);
}
