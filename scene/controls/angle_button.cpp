/*
 * Implements the dial's behaviour. SetValue is the path every change takes: it snaps the angle to
 * Frequency, turns the tick part, refreshes both texts and fires OnChange, unless a drag is under
 * way with Tracking off. A left press records the angle in PressValue, each move feeds the
 * pointer's angle from the centre into SetValue, and the release reports once if the angle differs
 * from PressValue. Keys step the angle through SetValue, and BindStyle replays the angle into a
 * newly bound style.
 */
#include "scene/controls/angle_button.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/unicode.h"
#include "scene/objects/text.h"

namespace {

// The text of an angle: whole degrees, ties to even, with the degree sign.
std::u16string AngleText(float Value) {
  char buffer[64];
  // Adding 0.0 turns a negative zero into +0, so -0.4 gives "0°" and not "-0°"; nearbyint rounds
  // in the current mode, so 12.5 gives "12°".
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, double{std::nearbyint(Value)} + 0.0,
                    std::chars_format::fixed, 0);
  // written.ptr marks the end of the digits, so the text is exactly what to_chars produced, with
  // the degree sign appended.
  return Utf8ToUtf16(std::string_view(buffer, written.ptr - buffer)) + u"\u00B0";
}

}  // namespace

const TClassInfo& TlxAngleButton::StaticClass() {
  using A = TlxAngleButton;
  // The DefaultValue entries match the constructor and the member initialisers (CanFocused and
  // Tracking true, ShowValue false).
  static const TClassInfo info = DescribeClass<A, TlxControl>(
      "TlxAngleButton",
      {
          Published<&A::CanFocused, &A::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&A::Value, &A::SetValue>("Value"),
          Published<&A::Frequency, &A::SetFrequency>("Frequency"),
          Published<&A::Tracking, &A::SetTracking>("Tracking").DefaultValue(true),
          Published<&A::ShowValue, &A::SetShowValue>("ShowValue").DefaultValue(false),
          Published<&A::OnChange, &A::SetOnChange>("OnChange"),
      });
  return info;
}

TlxAngleButton::TlxAngleButton(TComponent* Owner) : TlxControl(Owner) {
  SetWidth(30);
  SetHeight(30);
  SetCanFocused(true);
  AutoCapture = true;
}

void TlxAngleButton::SetValue(float Value) {
  // Example: Value 47 with Frequency 15 gives 15 * nearbyint(3.13) = 45. The finiteness test comes
  // after snapping, so an infinite input is rejected either way, and an unchanged angle fires
  // nothing.
  if (FrequencyValue != 0) Value = FrequencyValue * std::nearbyint(Value / FrequencyValue);
  if (!std::isfinite(Value) || Value == NumberValue) return;
  NumberValue = Value;
  ShowAngle();
  RefreshTexts();
  // During a drag with Tracking off the report is held back for MouseUp.
  if (!Pressing || TrackingValue) ChangeEvent(this);
}

void TlxAngleButton::SetBoundValue(const TVariant& Value) {
  // A NaN keeps the current angle. Other numbers are clamped into float's range, so 1e40 becomes
  // the largest float and stays finite through the cast, instead of being rejected by SetValue.
  const double number = Value.AsFloat();
  if (std::isnan(number)) return;
  constexpr double largest = std::numeric_limits<float>::max();
  SetValue(static_cast<float>(std::clamp(number, -largest, largest)));
}

void TlxAngleButton::SetShowValue(bool Value) {
  if (Value == ShowValueValue) return;
  ShowValueValue = Value;
  RefreshTexts();
}

void TlxAngleButton::ShowAngle() {
  // A style without a tick part gets a repaint of the whole control instead.
  if (auto* tick = StylePart<TlxVisualObject>("tick"))
    tick->SetRotateAngle(-NumberValue);
  else
    Repaint();
}

// The "text" part shows the angle with ShowValue; the "tracktext" part shows it while a drag
// goes unreported (Tracking off).
void TlxAngleButton::RefreshTexts() {
  const std::u16string text = AngleText(NumberValue);
  if (auto* track = StylePart<TlxText>("tracktext")) {
    const bool shown = Pressing && !TrackingValue;
    track->SetText(text);
    track->SetVisible(shown);
    track->SetOpacity(shown ? 1 : 0);
  }
  if (auto* value = StylePart<TlxText>("text")) {
    value->SetText(text);
    value->SetVisible(ShowValueValue);
    value->SetOpacity(ShowValueValue ? 1 : 0);
  }
}

void TlxAngleButton::BindStyle() {
  // A newly bound style holds none of the current state, so both the tick's turn and the texts are
  // applied again.
  ShowAngle();
  RefreshTexts();
}

void TlxAngleButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  Pressing = true;
  // The angle at the press is what MouseUp compares with to decide whether the drag changed
  // anything.
  PressValue = NumberValue;
  RefreshTexts();
}

// The angle from the centre to the pointer; at the very centre there is none.
void TlxAngleButton::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TlxControl::MouseMove(Shift, X, Y, Dx, Dy);
  // Only left-button drags that began with a press on this control turn the dial.
  if (!Pressing || !Shift.Contains(ssLeft)) return;
  const TlxVector arm = MakeVector(X - Width() / 2, Y - Height() / 2, 0);
  // With the pointer exactly at the centre the arm has no length, and the angle stays as it was.
  if (VectorLength(arm) > 0) SetValue(VectorAngle(MakeVector(1, 0, 0), arm));
  RefreshTexts();
}

void TlxAngleButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseUp(Button, Shift, X, Y);
  // A release whose press did not start here is ignored.
  if (Button != mbLeft || !Pressing) return;
  Pressing = false;
  // Pressing is now false, so this hides the tracktext.
  RefreshTexts();
  // With Tracking off this is the drag's one report. With Tracking on, the moves have reported
  // already, and this adds one more report when the angle differs from PressValue.
  if (NumberValue != PressValue) ChangeEvent(this);
}

void TlxAngleButton::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxControl::KeyDown(Key, KeyChar, Shift);
  // The step is the absolute Frequency, so Up always raises the angle: at 30 with Frequency -15,
  // Up gives 45.
  const float step = FrequencyValue != 0 ? std::abs(FrequencyValue) : 1;
  switch (Key) {
    case vk::Up:
    case vk::Right:
      SetValue(NumberValue + step);
      break;
    case vk::Down:
    case vk::Left:
      SetValue(NumberValue - step);
      break;
    case vk::Home:
      SetValue(0);
      break;
    default:
      return;
  }
  // Only handled keys are cleared; the default case returns first and leaves other keys for
  // further handlers.
  Key = 0;
}
