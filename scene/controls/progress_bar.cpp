#include "scene/controls/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/core/bounds.h"

namespace {

// An indicator this short or shorter is hidden: it would show as a smudge.
constexpr float ShortestIndicator = 2;

}  // namespace

const TClassInfo& TlxProgressBar::StaticClass() {
  using P = TlxProgressBar;
  static const TClassInfo info = DescribeClass<P, TlxControl>(
      "TlxProgressBar",
      {
          Published<&P::Min, &P::SetMin>("Min"),
          Published<&P::Max, &P::SetMax>("Max").StoredWhen<&P::IsMaxStored>(),
          Published<&P::Value, &P::SetValue>("Value"),
          Published<&P::Orientation, &P::SetOrientation>("Orientation").DefaultValue(lxHorizontal),
      });
  return info;
}

TlxProgressBar::TlxProgressBar(TComponent* Owner) : TlxControl(Owner) {
  SetWidth(100);
  SetHeight(20);
}

void TlxProgressBar::SetValue(float Value) {
  if (std::isnan(Value) || Value == NumberValue) return;
  NumberValue = Value;
  UpdateIndicator();
}

void TlxProgressBar::SetBoundValue(const TVariant& Value) {
  const double number = Value.AsFloat();
  if (std::isnan(number)) return;
  constexpr double largest = std::numeric_limits<float>::max();
  SetValue(static_cast<float>(std::clamp(number, -largest, largest)));
}

void TlxProgressBar::BindStyle() {
  const bool vertical = OrientationValue == lxVertical;
  if (TlxObject* indicator = FindStylePart(vertical ? "vindicator" : "hindicator")) {
    indicator->StartTriggerAnimations(this, "IsVisible");
    indicator->ApplyTriggerEffects(this, "IsVisible");
  }
  UpdateIndicator();
}

// The groove realigns with the bar, so the indicator is measured against its new size.
void TlxProgressBar::Realign() {
  TlxControl::Realign();
  UpdateIndicator();
}

// The indicator covers the share of the groove's inside that the value has reached; a value
// outside Min..Max shows as an empty or a full groove.
void TlxProgressBar::UpdateIndicator() {
  auto* track = StylePart<TlxVisualObject>("Track");
  if (Updating || IsLoading() || !track || !(MaxValue > MinValue)) return;
  Updating = true;
  float share = (NumberValue - MinValue) / (MaxValue - MinValue);
  share = std::isnan(share) ? 0 : std::clamp(share, 0.0f, 1.0f);
  const bool vertical = OrientationValue == lxVertical;
  auto* shown = StylePart<TlxVisualObject>(vertical ? "vindicator" : "hindicator");
  auto* hidden = StylePart<TlxVisualObject>(vertical ? "hindicator" : "vindicator");
  if (hidden) hidden->SetVisible(false);
  if (shown) {
    const TlxRect groove = track->Margins()->Rect(), inset = shown->Padding()->Rect();
    const float length =
        vertical ? (track->Height() - groove.Top - groove.Bottom - inset.Top - inset.Bottom) * share
                 : (track->Width() - groove.Left - groove.Right - inset.Left - inset.Right) * share;
    vertical ? shown->SetHeight(length) : shown->SetWidth(length);
    shown->SetVisible(length > ShortestIndicator);
  }
  Updating = false;
}
