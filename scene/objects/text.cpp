/*
 * Implements a text shape. Setters store the text, alignment, wrapping, stretching and auto-size,
 * and those that change the look mark effects stale and repaint. With AutoSize on, FitToText
 * measures the text and resizes the object, then asks the parent to realign. It measures with the
 * scene's canvas, or with a shared fallback canvas outside a scene. Paint either fills the text
 * into the local rectangle or, with Stretch on, scales the canvas so the measured text fills the
 * object.
 */
#include "scene/objects/text.h"

#include "platform/ui_thread.h"
#include "runtime/unicode.h"
#include "scene/core/bitmap.h"
#include "scene/core/font.h"
#include "scene/core/position.h"

namespace {

// Room measured text gets on every side, so that no glyph touches the object's edge.
constexpr float AutoSizeSlack = 4;

// Text is measured with the scene's canvas; an object outside a scene uses this one.
TlxCanvas& MeasuringCanvas() {
  // The fallback canvas is one static object shared by every text, so it is reached only from the
  // UI thread.
  CheckUiThread("the measuring canvas");
  static TlxBitmap bitmap(1, 1);
  return *bitmap.Canvas();
}

}  // namespace

const TClassInfo& TlxText::StaticClass() {
  using T = TlxText;
  static const TClassInfo info = DescribeClass<T, TlxShape>(
      "TlxText", {
                     Published<&T::AutoSize, &T::SetAutoSize>("AutoSize").DefaultValue(false),
                     ShapeFillProperty(),
                     Published<&T::Font>("Font"),
                     Published<&T::HorzTextAlign, &T::SetHorzTextAlign>("HorzTextAlign")
                         .DefaultValue(lxTextAlignCenter),
                     Published<&T::VertTextAlign, &T::SetVertTextAlign>("VertTextAlign")
                         .DefaultValue(lxTextAlignCenter),
                     Published<&T::Text, &T::SetText>("Text"),
                     Published<&T::Stretch, &T::SetStretch>("Stretch").DefaultValue(false),
                     Published<&T::WordWrap, &T::SetWordWrap>("WordWrap").DefaultValue(true),
                 });
  return info;
}

TlxText::TlxText(TComponent* Owner)
    : TlxShape(Owner, 0xFF000000, lxBrushNone), FontValue(std::make_unique<TlxFont>()) {
  FontValue->OnChange = TNotifyEvent([this](TObject*) { FontChanged(); });
}

TlxText::~TlxText() = default;

void TlxText::SetText(const std::u16string& Value) {
  if (Value == TextValue) return;
  TextValue = Value;
  // The size is fitted before Repaint, so the repaint already sees the new bounds.
  InvalidateEffects();
  if (AutoSizeValue) FitToText();
  Repaint();
}

void TlxText::FontChanged() {
  InvalidateEffects();
  if (AutoSizeValue) FitToText();
  Repaint();
}

void TlxText::SetHorzTextAlign(TlxTextAlign Value) {
  if (Value == HorzAlign) return;
  HorzAlign = Value;
  Restyle();
}

void TlxText::SetVertTextAlign(TlxTextAlign Value) {
  if (Value == VertAlign) return;
  VertAlign = Value;
  Restyle();
}

void TlxText::SetWordWrap(bool Value) {
  if (Value == Wrap) return;
  Wrap = Value;
  Repaint();
}

void TlxText::SetAutoSize(bool Value) {
  if (Value == AutoSizeValue) return;
  AutoSizeValue = Value;
  if (Value) FitToText();
}

void TlxText::SetStretch(bool Value) {
  if (Value == StretchValue) return;
  StretchValue = Value;
  // AutoSize is cleared directly and the object keeps its current size.
  if (Value) AutoSizeValue = false;
  Restyle();
}

void TlxText::SetBoundValue(const TVariant& Value) {
  SetText(Utf8ToUtf16(Value.AsString()));
}

TVariant TlxText::GetBoundValue() {
  return TVariant(Utf16ToUtf8(TextValue));
}

void TlxText::Realign() {
  if (AutoSizeValue) FitToText();
  TlxShape::Realign();
}

void TlxText::FitToText() {
  // Fitting blocks re-entry through SetBounds or Realign while a fit is in progress. While the
  // object is loading, nothing is measured.
  if (Fitting || IsLoading()) return;
  Fitting = true;
  TlxCanvas& canvas = GetCanvas() ? *GetCanvas() : MeasuringCanvas();
  // The canvas may be the scene's own, so its state is saved before the font is assigned and
  // restored after measuring.
  const uint32_t state = canvas.SaveCanvas();
  canvas.Font()->Assign(*FontValue);
  // Wrapped text is measured in the object's width with up to 1000 units of height; unwrapped text
  // is measured in a 1000 x 1000 box.
  TlxRect measured = Wrap ? TlxRect{0, 0, Width(), 1000} : TlxRect{0, 0, 1000, 1000};
  canvas.MeasureText(measured, measured, TextValue, Wrap, lxTextAlignNear, lxTextAlignNear);
  canvas.RestoreCanvas(state);
  const TlxRect local = GetLocalRect(), shape = ShapeRect();
  // The stroke inset is added back, plus 4 units of slack. For example, text measured 80 wide in a
  // 100-unit object without a stroke gives 80 + 100 − 100 + 4 = 84. Wrapped text keeps the
  // object's width.
  const float width =
      Wrap ? Width() : RectWidth(measured) + RectWidth(local) - RectWidth(shape) + AutoSizeSlack;
  const float height = RectHeight(measured) + RectHeight(local) - RectHeight(shape) + AutoSizeSlack;
  SetBounds(Position()->X(), Position()->Y(), width, height);
  Fitting = false;
  // The parent realigns only after Fitting is cleared, so a Realign that reaches this object again
  // can fit it.
  if (Parent() && Parent()->IsVisual()) static_cast<TlxVisualObject*>(Parent())->Realign();
}

void TlxText::Paint() {
  TlxCanvas& canvas = *GetCanvas();
  canvas.Font()->Assign(*FontValue);
  const float opacity = GetAbsoluteOpacity();
  if (StretchValue) return PaintStretched(canvas, opacity);
  const TlxRect local = GetLocalRect();
  canvas.FillText(local, local, TextValue, Wrap, opacity, HorzAlign, VertAlign);
}

void TlxText::PaintStretched(TlxCanvas& Canvas, float Opacity) {
  TlxRect measured{0, 0, 1000, 1000};
  Canvas.MeasureText(measured, measured, TextValue, false, HorzAlign, VertAlign);
  // The measured box is moved to the origin so that the scale maps it onto the object: text 100 x
  // 25 in a 200 x 50 object scales by 2 in both directions.
  RectOffset(measured, -measured.Left, -measured.Top);
  if (RectIsEmpty(measured)) return;
  TlxMatrix scale = IdentityMatrix;
  scale.M11 = Width() / RectWidth(measured);
  scale.M22 = Height() / RectHeight(measured);
  Canvas.MultiplyMatrix(scale);
  const float slack = FontValue->Size() / 3;
  RectInflate(measured, slack, slack);
  Canvas.FillText(measured, measured, TextValue, false, Opacity, HorzAlign, VertAlign);
}
