/*
 * Keeps a control's caption, font, text colour and both alignments in its own fields and pushes
 * them into the style's "text" part when that part exists. The setters store the value first, so
 * BindStyle can push everything again after a new style is applied. Without a text part, text and
 * alignment changes fall back to a repaint. The font and brush report their edits through OnChange
 * handlers that the constructor installs. The bound value is the text, converted between UTF-16
 * and UTF-8.
 */
#include "scene/controls/text_control.h"

#include "runtime/unicode.h"
#include "scene/core/brush.h"
#include "scene/core/brush_object.h"
#include "scene/core/font.h"
#include "scene/objects/text.h"

const TClassInfo& TlxTextControl::StaticClass() {
  using T = TlxTextControl;
  static const TClassInfo info = DescribeClass<T, TlxControl>(
      "TlxTextControl",
      {
          Published<&T::Font>("Font"),
          Published<&T::TextAlign, &T::SetTextAlign>("TextAlign").DefaultValue(lxTextAlignCenter),
          Published<&T::Text, &T::SetText>("Text"),
      });
  return info;
}

TlxTextControl::TlxTextControl(TComponent* Owner)
    : TlxControl(Owner),
      FontValue(std::make_unique<TlxFont>()),
      TextColorValue(std::make_unique<TlxBrush>(lxBrushSolid, 0xFF000000)) {
  // The handlers capture this; the font and brush are owned by the control and are destroyed with
  // it.
  FontValue->OnChange = TNotifyEvent([this](TObject*) { FontChanged(); });
  TextColorValue->OnChange = TNotifyEvent([this](TObject*) { PushTextColor(); });
}

TlxTextControl::~TlxTextControl() = default;

TlxText* TlxTextControl::TextPart() const {
  return StylePart<TlxText>("text");
}

void TlxTextControl::SetText(const std::u16string& Value) {
  TextValue = Value;
  InvalidateEffects();
  // A style whose root object is itself a TlxText gets the text there.
  if (TlxText* part = TextPart())
    part->SetText(TextValue);
  else if (auto* whole = dynamic_cast<TlxText*>(StyleObject()))
    whole->SetText(TextValue);
  else
    Repaint();
}

void TlxTextControl::FontChanged() {
  if (TlxText* part = TextPart()) part->Font()->Assign(*FontValue);
}

void TlxTextControl::PushTextColor() {
  if (TlxText* part = TextPart()) part->Fill()->Assign(*TextColorValue);
}

void TlxTextControl::SetTextAlign(TlxTextAlign Value) {
  // An unchanged value returns early, so nothing is pushed or repainted.
  if (Value == HorzAlign) return;
  HorzAlign = Value;
  PushHorzAlign();
}

void TlxTextControl::SetVertTextAlign(TlxTextAlign Value) {
  if (Value == VertAlign) return;
  VertAlign = Value;
  PushVertAlign();
}

void TlxTextControl::PushHorzAlign() {
  if (TlxText* part = TextPart())
    part->SetHorzTextAlign(HorzAlign);
  else
    Repaint();
}

void TlxTextControl::PushVertAlign() {
  if (TlxText* part = TextPart())
    part->SetVertTextAlign(VertAlign);
  else
    Repaint();
}

// The style's foreground brush becomes the text colour. The text, alignments and font live in
// fields, so they are pushed again into the parts of the new style.
void TlxTextControl::BindStyle() {
  if (auto* foreground = StylePart<TlxBrushObject>("foreground"))
    TextColorValue->Assign(*foreground->Brush());
  SetText(TextValue);
  PushHorzAlign();
  PushVertAlign();
  FontChanged();
}

TVariant TlxTextControl::GetBoundValue() {
  return TVariant(Utf16ToUtf8(TextValue));
}

void TlxTextControl::SetBoundValue(const TVariant& Value) {
  SetText(Utf8ToUtf16(Value.AsString()));
}
