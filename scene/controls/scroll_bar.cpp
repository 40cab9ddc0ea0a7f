/*
 * Implements a scroll bar that pushes its value, range and orientation into the parts of its style
 * on each Realign. The range setters re-clamp the value through SetValue, which raises OnChange
 * only on a real change and then realigns. Realign binds both tracks and all four step buttons and
 * shows only those of the current orientation. Track changes and button clicks feed back into
 * SetValue. Binding stops a Realign reached during binding from binding again.
 */
#include "scene/controls/scroll_bar.h"

#include <cmath>

#include "scene/controls/button.h"
#include "scene/controls/track.h"

const TClassInfo& TlxScrollBar::StaticClass() {
  using S = TlxScrollBar;
  static const TClassInfo info = DescribeClass<S, TlxControl>(
      "TlxScrollBar",
      {
          Published<&S::OnChange, &S::SetOnChange>("OnChange"),
          Published<&S::Value, &S::SetValue>("Value"),
          Published<&S::Min, &S::SetMin>("Min"),
          Published<&S::Max, &S::SetMax>("Max"),
          Published<&S::ViewportSize, &S::SetViewportSize>("ViewportSize"),
          Published<&S::Orientation, &S::SetOrientation>("Orientation").DefaultValue(lxHorizontal),
          Published<&S::SmallChange, &S::SetSmallChange>("SmallChange"),
      });
  return info;
}

TlxScrollBar::TlxScrollBar(TComponent* Owner) : TlxControl(Owner) {}

void TlxScrollBar::SetValue(float Value) {
  // Infinite and NaN values are dropped before they reach the clamp or the track.
  if (!std::isfinite(Value)) return;
  // Example: with Min 0, Max 100 and ViewportSize 20, a value of 90 becomes 80, so the view ends
  // at Max.
  Value = Range.Clamp(Value, Range.Max - Range.ViewportSize);
  if (Value == ValueField) return;
  ValueField = Value;
  // OnChange runs before the parts are rebound, and a handler already reads the new Value.
  ChangeEvent(this);
  Realign();
}

// A range that shrinks under the value takes the value with it, so the view never lies
// beyond the end.
void TlxScrollBar::ClampValue() {
  SetValue(ValueField);
}

void TlxScrollBar::SetMin(float Value) {
  if (!std::isfinite(Value) || Value == Range.Min) return;
  Range.SetMin(Value);
  ClampValue();
  Realign();
}

void TlxScrollBar::SetMax(float Value) {
  if (!std::isfinite(Value) || Value == Range.Max) return;
  Range.SetMax(Value);
  ClampValue();
  Realign();
}

void TlxScrollBar::SetViewportSize(float Value) {
  if (!std::isfinite(Value) || Value == Range.ViewportSize) return;
  Range.SetViewportSize(Value);
  ClampValue();
  Realign();
}

void TlxScrollBar::SetOrientation(TlxOrientation Value) {
  if (Value == OrientationValue) return;
  OrientationValue = Value;
  Realign();
}

void TlxScrollBar::SetBoundValue(const TVariant& Value) {
  SetValue(static_cast<float>(Value.AsFloat()));
}

void TlxScrollBar::BindStyle() {
  Realign();
}

void TlxScrollBar::Realign() {
  if (!Binding && !IsLoading() && !IsDestroying()) {
    Binding = true;
    BindTrack("htrack", lxHorizontal);
    BindTrack("vtrack", lxVertical);
    BindStepButton("leftbutton", lxHorizontal, -1);
    BindStepButton("topbutton", lxVertical, -1);
    BindStepButton("rightbutton", lxHorizontal, 1);
    BindStepButton("bottombutton", lxVertical, 1);
    Binding = false;
  }
  TlxControl::Realign();
}

void TlxScrollBar::BindTrack(std::string_view Part, TlxOrientation ShownFor) {
  auto* track = StylePart<TlxCustomTrack>(Part);
  if (!track) return;
  const bool shown = OrientationValue == ShownFor;
  track->SetOrientation(ShownFor);
  // The track gets the same bounds that SetValue clamps to, so the track's value and the bar's
  // stay in step.
  track->SetRange(Range.Min, Range.Max - Range.ViewportSize, Range.ViewportSize, ValueField);
  track->SetVisible(shown);
  track->SetCanFocused(false);
  // The handler is set again on each realignment. A track move returns through TrackChanged into
  // SetValue, where an unchanged value ends the round trip.
  track->SetOnChange(TNotifyEvent(this, &TlxScrollBar::TrackChanged));
  if (shown) track->Realign();
}

void TlxScrollBar::TrackChanged(TObject* Sender) {
  SetValue(static_cast<TlxCustomTrack*>(Sender)->Value());
}

void TlxScrollBar::BindStepButton(std::string_view Part, TlxOrientation ShownFor, float Direction) {
  auto* button = StylePart<TlxButton>(Part);
  if (!button) return;
  button->SetVisible(OrientationValue == ShownFor);
  button->SetCanFocused(false);
  // The lambda reads ValueField and SmallChangeValue at click time, so a later SmallChange applies
  // without rebinding, and SetValue clamps a step past either end.
  button->SetOnClick(TNotifyEvent(
      [this, Direction](TObject*) { SetValue(ValueField + Direction * SmallChangeValue); }));
}
