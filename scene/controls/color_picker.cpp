/*
 * Draws a vertical strip of hues from a cached bitmap, and lets the mouse pick a hue that is
 * passed on to a linked colour quad. Paint rebuilds the bitmap only when its pixel size changes,
 * then draws a marker at the picked hue. SetHue clamps the hue, pushes it to the quad and
 * repaints. SetColor splits a colour into HSL and gives the quad saturation, lightness and
 * opacity. The quad link is watched, and ObjectDestroying clears the pointer when the quad goes.
 */
#include "scene/controls/color_picker.h"

#include <algorithm>
#include <cmath>

#include "scene/controls/color_paint.h"
#include "scene/controls/color_quad.h"

namespace {

constexpr float MarkerSize = 10;
// The strip shows its hues at this saturation and lightness.
constexpr float StripSaturation = 0.9f;
constexpr float StripLightness = 0.5f;

}  // namespace

const TClassInfo& TlxColorPicker::StaticClass() {
  using P = TlxColorPicker;
  static const TClassInfo info = DescribeClass<P, TlxShape>(
      "TlxColorPicker", {
                            Published<&P::Hue, &P::SetHue>("Hue"),
                            Published<&P::ColorQuad, &P::SetColorQuad>("ColorQuad"),
                        });
  return info;
}

TlxColorPicker::TlxColorPicker(TComponent* Owner) : TlxShape(Owner, 0xFFE0E0E0, lxBrushNone) {
  SetStrokeThickness(0);
  AutoCapture = true;
}

TlxColorPicker::~TlxColorPicker() = default;

void TlxColorPicker::SetHue(float Value) {
  // NaN is refused before clamping: clamp would pass it through, and since NaN never equals the
  // stored hue it would be stored.
  if (std::isnan(Value)) return;
  Value = std::clamp(Value, 0.0f, 1.0f);
  if (Value == HueValue) return;
  HueValue = Value;
  if (Quad) Quad->SetHue(Value);
  Repaint();
}

void TlxColorPicker::SetColor(TlxColor Value) {
  float hue = 0, saturation = 0, lightness = 0;
  ColorToHSL(Value, hue, saturation, lightness);
  SetHue(hue);
  // The strip takes the hue even without a quad; the other parts need one.
  if (!Quad) return;
  Quad->SetAlpha(ColorAlpha(Value) / 255.0f);
  // The quad is given the hue again because SetHue returns early when the picker already holds
  // that hue, and then the quad would not be updated.
  Quad->SetHue(hue);
  Quad->SetSat(saturation);
  Quad->SetLum(lightness);
}

void TlxColorPicker::SetColorQuad(TlxColorQuad* Value) {
  SetWatched(Quad, Value);
}

void TlxColorPicker::ObjectDestroying(TlxObject* Object) {
  TlxShape::ObjectDestroying(Object);
  if (Object == Quad) Quad = nullptr;
}

TlxRect TlxColorPicker::GetAbsoluteRect() {
  TlxRect r = TlxShape::GetAbsoluteRect();
  // A marker at hue 0 or 1 is centred on the strip's top or bottom edge, so the rectangle grows up
  // and down to cover its outer half.
  RectInflate(r, 0, MarkerSize / 2);
  return r;
}

void TlxColorPicker::Paint() {
  const float inset = StrokeThickness();
  const TlxRect strip{inset, inset, Width() - inset, Height() - inset};
  const int width = lx::detail::ColorFieldSize(RectWidth(strip));
  const int height = lx::detail::ColorFieldSize(RectHeight(strip));
  // The strip depends only on its integer size, so it is rebuilt just when that changes; for
  // example, a strip 200.6 units tall gives 200 rows.
  if (!Strip || Strip->Width() != width || Strip->Height() != height)
    Strip = lx::detail::ColorField(RectWidth(strip), RectHeight(strip), [](float, float Y) {
      return ColorFromHSL(Y, StripSaturation, StripLightness);
    });
  TlxCanvas& canvas = *GetCanvas();
  const float opacity = GetAbsoluteOpacity();
  canvas.DrawBitmap(*Strip, {0, 0, float(width), float(height)}, strip, opacity, false);
  const float x = Width() / 2 + inset - 1;
  // Example: a strip 200 units tall with inset 0 and hue 0.25 puts the marker at y = 50.
  const float y = RectHeight(strip) * HueValue + inset;
  lx::detail::PaintColorMarker(
      canvas, {x - MarkerSize / 2, y - MarkerSize / 2, x + MarkerSize / 2, y + MarkerSize / 2},
      ColorFromHSL(HueValue, StripSaturation, StripLightness), opacity);
}

void TlxColorPicker::PickAt(float Y) {
  const float inset = StrokeThickness();
  const float height = Height() - 2 * inset;
  // Zero height skips the pick so nothing is divided by zero. A Y outside the strip is clamped by
  // SetHue; for example, Y = -10 gives hue 0.
  if (height != 0) SetHue((Y - inset) / height);
}

void TlxColorPicker::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxShape::MouseMove(Shift, X, Y, Dx, Dy);
  if (Shift.Contains(ssLeft)) PickAt(Y);
}

void TlxColorPicker::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxShape::MouseUp(Button, Shift, X, Y);
  PickAt(Y);
}
