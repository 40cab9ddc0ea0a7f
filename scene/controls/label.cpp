#include "scene/controls/label.h"

#include "scene/core/bounds.h"
#include "scene/core/position.h"
#include "scene/objects/text.h"

const TClassInfo& TlxLabel::StaticClass() {
  using T = TlxLabel;
  static const TClassInfo info = DescribeClass<T, TlxTextControl>(
      "TlxLabel", {
                      Published<&T::AutoSize, &T::SetAutoSize>("AutoSize").DefaultValue(false),
                      Published<&T::HitTest, &T::SetHitTest>("HitTest").DefaultValue(false),
                      Published<&T::WordWrap, &T::SetWordWrap>("WordWrap").DefaultValue(true),
                  });
  return info;
}

TlxLabel::TlxLabel(TComponent* Owner) : TlxTextControl(Owner) {
  SetHeight(15);
  SetHitTest(false);
}

void TlxLabel::SetWordWrap(bool Value) {
  if (Value == WordWrapValue) return;
  WordWrapValue = Value;
  if (TlxText* part = TextPart()) part->SetWordWrap(Value);
  if (AutoSizeValue) SizeToText();
}

void TlxLabel::SetAutoSize(bool Value) {
  if (Value == AutoSizeValue) return;
  AutoSizeValue = Value;
  BindStyle();
}

// An auto-sized label follows its text and font, not only its style.
void TlxLabel::SetText(const std::u16string& Value) {
  TlxTextControl::SetText(Value);
  if (AutoSizeValue) SizeToText();
}

void TlxLabel::FontChanged() {
  TlxTextControl::FontChanged();
  if (AutoSizeValue) SizeToText();
}

void TlxLabel::BindStyle() {
  TlxTextControl::BindStyle();
  if (TlxText* part = TextPart()) part->SetWordWrap(WordWrapValue);
  if (AutoSizeValue) SizeToText();
}

// The part measures itself free of its alignment; the label takes that size with the room
// its alignment keeps around the part (the part's padding, the label's margins), so that the
// part gets exactly its measured size back when it is laid out inside the label again.
void TlxLabel::SizeToText() {
  TlxText* part = TextPart();
  if (!part || IsLoading()) return;
  const TlxAlign align = part->Align();
  part->SetAlign(vaNone);
  part->SetAutoSize(true);
  const TlxRect& padding = part->Padding()->Rect();
  const TlxRect& margins = Margins()->Rect();
  const float width = part->Width() + padding.Left + padding.Right + margins.Left + margins.Right;
  const float height = part->Height() + padding.Top + padding.Bottom + margins.Top + margins.Bottom;
  part->SetAutoSize(false);
  part->SetAlign(align);
  SetBounds(Position()->X(), Position()->Y(), width, height);
}

const TClassInfo& TlxValueLabel::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxValueLabel, TlxLabel>(
      "TlxValueLabel",
      {Published<&TlxLabel::WordWrap, &TlxLabel::SetWordWrap>("WordWrap").DefaultValue(false)});
  return info;
}

TlxValueLabel::TlxValueLabel(TComponent* Owner) : TlxLabel(Owner) {
  SetWordWrap(false);
}
