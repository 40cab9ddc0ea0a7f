/*
 * Implements a point property that fires OnChange when it is set and streams as one text value. X
 * and Y are published but not stored; the whole point is written as the defined property "Point"
 * only when it differs from the default, and reading it goes through SetPoint, so listeners see
 * each loaded value.
 */
#include "scene/core/position.h"

#include "scene/core/number_text.h"

const TClassInfo& TlxPosition::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxPosition, TPersistent>(
      "TlxPosition", {
                         Published<&TlxPosition::X, &TlxPosition::SetX>("X").NotStored(),
                         Published<&TlxPosition::Y, &TlxPosition::SetY>("Y").NotStored(),
                     });
  return info;
}

TlxPosition::TlxPosition(TlxPoint DefaultValue) : Default(DefaultValue), Value(DefaultValue) {}

void TlxPosition::SetX(float X) {
  if (X == Value.X) return;
  Value.X = X;
  OnChange(this);
}

void TlxPosition::SetY(float Y) {
  if (Y == Value.Y) return;
  Value.Y = Y;
  OnChange(this);
}

void TlxPosition::SetPoint(const TlxPoint& P) {
  Value = P;
  OnChange(this);
}

void TlxPosition::Assign(const TPersistent& Source) {
  // Another position is copied through SetPoint, so OnChange fires even when the value is equal;
  // any other source goes to the base class.
  if (auto* source = dynamic_cast<const TlxPosition*>(&Source)) return SetPoint(source->Value);
  TPersistent::Assign(Source);
}

void TlxPosition::DefineProperties(TFiler& Filer) {
  Filer.DefineProperty(
      "Point", [this](TReader& Reader) { SetPoint(TextToPoint(Reader.ReadString())); },
      [this](TWriter& Writer) { Writer.WriteString(PointToText(Value)); }, Value != Default);
}
