#include "scene/controls/number_box.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/exceptions.h"
#include "runtime/unicode.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/number_text.h"

namespace {

// The bar that shows the axis of a drag: this thick, along the box's inner edge.
constexpr float DragBarThickness = 5;
constexpr float DragBarInset = 1;
constexpr float DragBarRadius = 1;
constexpr TlxColor DragBarColor = 0xAA505050;

// The value as text: the whole number toward zero, or, for a float value with a fraction,
// the shortest text that reads back as the same single. The "." stands whatever the locale.
std::u16string ValueText(float Value, TlxValueType Type) {
  char buffer[64];
  std::to_chars_result written{};
  if (Type == lxValueFloat && std::trunc(Value) != Value)
    written = std::to_chars(buffer, buffer + sizeof buffer, Value);
  else  // adding zero turns a negative zero ("-0") into zero
    written = std::to_chars(buffer, buffer + sizeof buffer, double{std::trunc(Value)} + 0.0,
                            std::chars_format::fixed, 0);
  return Utf8ToUtf16(std::string_view(buffer, written.ptr - buffer));
}

// The number a text holds (blanks around it allowed); nothing for text that holds none.
std::optional<float> NumberOfText(std::u16string_view Text) {
  try {
    return TextToFloat(Utf16ToUtf8(Text));
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

template <>
const TEnumInfo& EnumTypeInfo<TlxValueType>() {
  static const TEnumInfo info{"TlxValueType", {"lxValueInteger", "lxValueFloat"}};
  return info;
}

const TClassInfo& TlxNumberBox::StaticClass() {
  using N = TlxNumberBox;
  static const TClassInfo info = DescribeClass<N, TlxTextBox>(
      "TlxNumberBox",
      {
          Published<&N::Value, &N::SetValue>("Value"),
          Published<&N::Min, &N::SetMin>("Min"),
          Published<&N::Max, &N::SetMax>("Max").StoredWhen<&N::IsMaxStored>(),
          Published<&N::ValueType, &N::SetValueType>("ValueType").DefaultValue(lxValueInteger),
          Published<&N::HorzIncrement, &N::SetHorzIncrement>("HorzIncrement")
              .StoredWhen<&N::IsHorzIncrementStored>(),
          Published<&N::VertIncrement, &N::SetVertIncrement>("VertIncrement")
              .StoredWhen<&N::IsVertIncrementStored>(),
      });
  return info;
}

TlxNumberBox::TlxNumberBox(TComponent* Owner) : TlxTextBox(Owner) {
  ReplaceText(u"0");
}

float TlxNumberBox::Clamped(float Value) const {
  if (Value > MaxValue) Value = MaxValue;
  if (Value < MinValue) Value = MinValue;
  return Value;
}

void TlxNumberBox::SetValue(float Value) {
  if (std::isnan(Value) || Value == NumberValue) return;
  // Min and Max follow Value in a stream: the value is clamped once they are known.
  NumberValue = IsLoading() ? Value : Clamped(Value);
  ShowValue();
}

void TlxNumberBox::Loaded() {
  TlxTextBox::Loaded();
  NumberValue = Clamped(NumberValue);
  ShowValue();
}

void TlxNumberBox::SetValueType(TlxValueType Value) {
  if (Value == ValueTypeValue) return;
  ValueTypeValue = Value;
  ShowValue();
}

void TlxNumberBox::ShowValue() {
  ReplaceText(ValueText(NumberValue, ValueTypeValue));
  SetSelLength(0);
}

void TlxNumberBox::SetBoundValue(const TVariant& Value) {
  const double number = Value.AsFloat();
  if (std::isnan(number)) return;
  constexpr double largest = std::numeric_limits<float>::max();
  SetValue(static_cast<float>(std::clamp(number, -largest, largest)));
}

void TlxNumberBox::Change() {
  if (const std::optional<float> typed = NumberOfText(Text())) NumberValue = Clamped(*typed);
  ShowValue();
  TlxTextBox::Change();
}

// --- Dragging ---

void TlxNumberBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextBox::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Dragging = true;
  LastPointer = {X, Y};
  DragVertical = false;
  SetCaretHidden(true);
  Repaint();
}

void TlxNumberBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxTextBox::MouseMove(Shift, X, Y, Dx, Dy);
  if (!Dragging || !Shift.Contains(ssLeft)) return;
  Step(X - LastPointer.X, Y - LastPointer.Y);
  LastPointer = {X, Y};
}

// One step per movement, whatever its length, along the axis it moved further on. A
// movement that went nowhere (a repeated position) is no step.
void TlxNumberBox::Step(float Dx, float Dy) {
  if (Dx == 0 && Dy == 0) return;
  DragVertical = std::abs(Dy) > std::abs(Dx);
  if (DragVertical)
    SetValue(NumberValue + (Dy < 0 ? VertStep : -VertStep));
  else
    SetValue(NumberValue + (Dx > 0 ? HorzStep : -HorzStep));
  SetTextChanged(true);
  Repaint();
}

void TlxNumberBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextBox::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !Dragging) return;
  Dragging = false;
  SetCaretHidden(false);
  Change();
  Repaint();
}

void TlxNumberBox::PaintChildren() {
  TlxTextBox::PaintChildren();
  if (!Dragging) return;
  TlxCanvas& canvas = *GetCanvas();
  TlxRect bar = GetLocalRect();
  RectInflate(bar, -DragBarInset, -DragBarInset);
  if (DragVertical)
    bar.Left = bar.Right - DragBarThickness;
  else
    bar.Top = bar.Bottom - DragBarThickness;
  canvas.SetMatrix(GetAbsoluteMatrix());
  canvas.Fill()->SetStyle(lxBrushSolid);
  canvas.Fill()->SetSolidColor(DragBarColor);
  canvas.FillRect(bar, DragBarRadius, DragBarRadius, AllCorners, GetAbsoluteOpacity(),
                  lxCornerRound);
}

const TClassInfo& TlxHudNumberBox::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxHudNumberBox, TlxNumberBox>("TlxHudNumberBox");
  return info;
}
