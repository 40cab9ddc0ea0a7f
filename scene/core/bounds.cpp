/*
 * Holds a margin rectangle together with its default value. It publishes the four sides as
 * properties that are never stored singly, and streams the whole rectangle as the one text
 * property "Rect" when it differs from the default. Every setter compares first, so OnChange fires
 * only on a real change.
 */
#include "scene/core/bounds.h"

#include "scene/core/number_text.h"

const TClassInfo& TlxBounds::StaticClass() {
  // The sides are NotStored, so they reach a stream only as the combined "Rect" text written by
  // DefineProperties.
  static const TClassInfo info = DescribeClass<TlxBounds, TPersistent>(
      "TlxBounds", {
                       Published<&TlxBounds::Left, &TlxBounds::SetLeft>("left").NotStored(),
                       Published<&TlxBounds::Top, &TlxBounds::SetTop>("top").NotStored(),
                       Published<&TlxBounds::Right, &TlxBounds::SetRight>("right").NotStored(),
                       Published<&TlxBounds::Bottom, &TlxBounds::SetBottom>("bottom").NotStored(),
                   });
  return info;
}

TlxBounds::TlxBounds(TlxRect DefaultValue) : Default(DefaultValue), Value(DefaultValue) {}

// Side points at one TlxRect member, so all four side setters share this compare, store and notify
// path. A NaN never compares equal, so setting NaN notifies every time.
void TlxBounds::SetSide(float TlxRect::*Side, float V) {
  if (Value.*Side == V) return;
  Value.*Side = V;
  OnChange(this);
}

void TlxBounds::SetLeft(float V) {
  SetSide(&TlxRect::Left, V);
}
void TlxBounds::SetTop(float V) {
  SetSide(&TlxRect::Top, V);
}
void TlxBounds::SetRight(float V) {
  SetSide(&TlxRect::Right, V);
}
void TlxBounds::SetBottom(float V) {
  SetSide(&TlxRect::Bottom, V);
}

void TlxBounds::SetRect(const TlxRect& R) {
  if (R == Value) return;
  Value = R;
  OnChange(this);
}

bool TlxBounds::empty() const {
  return RectIsEmpty(Value);
}

bool TlxBounds::marginEmpty() const {
  return Value == TlxRect{};
}

// Left and top move inward by adding, right and bottom by subtracting. R {0,0,100,50} with margins
// {5,2,5,2} gives {5,2,95,48}. Nothing clamps the result.
TlxRect TlxBounds::MarginRect(const TlxRect& R) const {
  return {R.Left + Value.Left, R.Top + Value.Top, R.Right - Value.Right, R.Bottom - Value.Bottom};
}

void TlxBounds::Assign(const TPersistent& Source) {
  // Only Value is copied, through SetRect, so OnChange fires at most once. The source's Default is
  // not taken.
  if (auto* source = dynamic_cast<const TlxBounds*>(&Source)) return SetRect(source->Value);
  TPersistent::Assign(Source);
}

void TlxBounds::DefineProperties(TFiler& Filer) {
  // The last argument writes "Rect" only when Value differs from Default. Reading parses the text
  // and applies it through SetRect, so loading notifies like any other change.
  Filer.DefineProperty(
      "Rect", [this](TReader& Reader) { SetRect(TextToRect(Reader.ReadString())); },
      [this](TWriter& Writer) { Writer.WriteString(RectToText(Value)); }, Value != Default);
}
