/*
 * Holds a track's value inside a TValueRange and keeps its thumb in step with it. Setters other
 * than SetRange move the value through SetValue, which snaps, clamps and raises the events.
 * Changes to the range, orientation or value end in Realign, which places the "thumb" style part
 * after the base layout. Keys and presses beside the thumb change the value in steps and raise
 * OnChange themselves when Tracking is off; the thumb's drag does the same through Changed.
 */
#include "scene/controls/track.h"

#include <algorithm>
#include <cmath>

#include "scene/controls/thumb.h"
#include "scene/core/bounds.h"
#include "scene/core/position.h"

namespace {

// A thumb never gets shorter than this, however small the viewport is against the range.
constexpr float MinimumThumbLength = 12;
// Without a Frequency the arrow keys move the value by this share of the range.
constexpr float KeyStepShare = 0.01f;

}  // namespace

const TClassInfo& TlxCustomTrack::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxCustomTrack, TlxControl>("TlxCustomTrack");
  return info;
}

const TClassInfo& TlxTrack::StaticClass() {
  using T = TlxTrack;
  static const TClassInfo info = DescribeClass<T, TlxCustomTrack>(
      "TlxTrack",
      {
          Published<&T::CanFocused, &T::SetCanFocused>("CanFocused").DefaultValue(true),
          Published<&T::OnChange, &T::SetOnChange>("OnChange"),
          Published<&T::Value, &T::SetValue>("Value"),
          Published<&T::Min, &T::SetMin>("Min"),
          Published<&T::Max, &T::SetMax>("Max"),
          Published<&T::ViewportSize, &T::SetViewportSize>("ViewportSize"),
          Published<&T::Orientation, &T::SetOrientation>("Orientation").DefaultValue(lxHorizontal),
          Published<&T::Tracking, &T::SetTracking>("Tracking").DefaultValue(true),
          Published<&T::Frequency, &T::SetFrequency>("Frequency"),
      });
  return info;
}

TlxCustomTrack::TlxCustomTrack(TComponent* Owner) : TlxControl(Owner) {
  SetCanFocused(true);
  SetBounds(0, 0, 100, 15);
}

float TlxCustomTrack::Snapped(float Value) const {
  if (FrequencyValue == 0) return Value;
  // Example: a Frequency of 5 and a value of 12 give 5 × nearbyint(2.4) = 10.
  return FrequencyValue * std::nearbyint(Value / FrequencyValue);
}

void TlxCustomTrack::SetValue(float Value) {
  if (!std::isfinite(Value)) return;
  Value = Range.Clamp(Snapped(Value), Range.Max);
  // OnTracking follows every real change, and OnChange only does so under Tracking. An equal
  // result raises nothing and skips the realign.
  if (Value == ValueField) return;
  ValueField = Value;
  OnTracking(this);
  if (TrackingValue) ChangeEvent(this);
  Realign();
}

void TlxCustomTrack::SetMin(float Value) {
  if (!std::isfinite(Value) || Value == Range.Min) return;
  Range.SetMin(Value);
  // Moving a bound re-clamps the current value, which may raise the change events.
  SetValue(ValueField);
  Realign();
}

void TlxCustomTrack::SetMax(float Value) {
  if (!std::isfinite(Value) || Value == Range.Max) return;
  Range.SetMax(Value);
  SetValue(ValueField);
  Realign();
}

void TlxCustomTrack::SetViewportSize(float Value) {
  if (!std::isfinite(Value) || Value == Range.ViewportSize) return;
  // The viewport only resizes the thumb; the value is not re-clamped.
  Range.SetViewportSize(Value);
  Realign();
}

void TlxCustomTrack::SetOrientation(TlxOrientation Value) {
  if (Value == OrientationValue) return;
  OrientationValue = Value;
  Realign();
}

void TlxCustomTrack::SetFrequency(float Value) {
  if (!std::isfinite(Value) || Value == FrequencyValue) return;
  FrequencyValue = std::fabs(Value);
  // Re-snaps the current value to the new step.
  SetValue(ValueField);
}

void TlxCustomTrack::SetRange(float AMin, float AMax, float AViewportSize, float AValue) {
  // Starting from the default range makes the result depend only on the arguments and not on the
  // old bounds. The value is clamped but not snapped.
  Range = {};
  Range.SetMin(AMin);
  Range.SetMax(AMax);
  Range.SetViewportSize(AViewportSize);
  ValueField = Range.Clamp(AValue, Range.Max);
  Realign();
}

void TlxCustomTrack::SetBoundValue(const TVariant& Value) {
  SetValue(static_cast<float>(Value.AsFloat()));
}

float TlxCustomTrack::TrackLength() const {
  return OrientationValue == lxHorizontal ? Width() : Height();
}

TlxRect TlxCustomTrack::ThumbRect() const {
  const float length = TrackLength();
  const float span = Range.Span();
  // A range with no span gives a thumb that covers the whole track.
  if (span <= 0) return {0, 0, Width(), Height()};
  const float total = span + Range.ViewportSize;
  const float thumb = std::max(Range.ViewportSize / total * length, MinimumThumbLength);
  // Example: width 100, Min 0, Max 90, ViewportSize 10. The total is 100 and the thumb is max(10,
  // 12) = 12. A value of 45 starts at 45; a value of 90 would end at 102, so it is pulled back to
  // 88.
  float start = std::nearbyint((ValueField - Range.Min) / total * length);
  if (start + thumb > length) start = length - thumb;
  if (OrientationValue == lxHorizontal) return {start, 0, start + thumb, Height()};
  return {0, start, Width(), start + thumb};
}

void TlxCustomTrack::BindStyle() {
  Realign();
}

void TlxCustomTrack::Realign() {
  TlxControl::Realign();
  PlaceThumb();
}

void TlxCustomTrack::PlaceThumb() {
  if (IsLoading() || IsDestroying()) return;
  auto* thumb = StylePart<TlxThumb>("thumb");
  if (!thumb) return;
  // Binding the thumb on each placement lets it find its track again after a new style is applied.
  thumb->SetTrack(this);
  TlxRect r = ThumbRect();
  if (thumb->Parent() && thumb->Parent()->IsVisual()) {
    auto& parent = static_cast<TlxVisualObject&>(*thumb->Parent());
    const TlxRect margins = parent.Margins()->Rect();
    const TlxRect padding = thumb->Padding()->Rect();
    // A thumb too short for its insets keeps its length.
    if (RectWidth(r) > margins.Left + margins.Right + padding.Left + padding.Right) {
      r.Left += margins.Left + padding.Left;
      r.Right -= margins.Right + padding.Right;
    }
    // Across the track, the insets are always applied.
    r.Top += margins.Top + padding.Top;
    r.Bottom -= margins.Bottom + padding.Bottom;
    // The style's tree may place the thumb's parent anywhere over the track.
    if (&parent != this) {
      const TlxPoint origin = parent.AbsoluteToLocal(LocalToAbsolute({r.Left, r.Top}));
      RectOffset(r, origin.X - r.Left, origin.Y - r.Top);
    }
  }
  const float width = RectWidth(r), height = RectHeight(r);
  // A side that has collapsed keeps the thumb's current size instead of becoming zero.
  thumb->SetBounds(r.Left, r.Top, width > 0 ? std::nearbyint(width) : thumb->Width(),
                   height > 0 ? std::nearbyint(height) : thumb->Height());
}

float TlxCustomTrack::KeyStep() const {
  // Example: a range of 0..200 with no Frequency steps by 2.
  return FrequencyValue != 0 ? FrequencyValue : Range.Span() * KeyStepShare;
}

void TlxCustomTrack::KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift) {
  TlxControl::KeyDown(Key, KeyChar, Shift);
  switch (Key) {
    case vk::End:
      SetValue(Range.Max);
      break;
    case vk::Home:
      SetValue(Range.Min);
      break;
    case vk::Left:
    case vk::Up:
      SetValue(ValueField - KeyStep());
      break;
    case vk::Right:
    case vk::Down:
      SetValue(ValueField + KeyStep());
      break;
    default:
      return;
  }
  // Under Tracking, SetValue already raised OnChange. Setting Key to 0 marks the key as handled,
  // while other keys return with Key untouched.
  if (!TrackingValue) ChangeEvent(this);
  Key = 0;
}

void TlxCustomTrack::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !GetAbsoluteEnabled()) return;
  const TlxRect thumb = ThumbRect();
  const bool horizontal = OrientationValue == lxHorizontal;
  const float pointer = horizontal ? X : Y;
  const float start = horizontal ? thumb.Left : thumb.Top;
  const float end = horizontal ? thumb.Right : thumb.Bottom;
  // A press before the thumb's start lowers the value by a page, and a press past its end raises
  // it. A press on the thumb changes nothing here and is left to the thumb.
  if (pointer < start)
    SetValue(ValueField - Range.ViewportSize);
  else if (pointer > end)
    SetValue(ValueField + Range.ViewportSize);
  else
    return;
  if (!TrackingValue) ChangeEvent(this);
}
