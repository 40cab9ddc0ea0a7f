#pragma once
// TlxScrollBar: a value that scrolls a view of ViewportSize over the range Min .. Max. Its
// look is a style with a track for each orientation ("htrack", "vtrack") and step buttons
// ("leftbutton", "rightbutton", "topbutton", "bottombutton"); the parts of the other
// orientation are hidden.

#include <string_view>

#include "scene/controls/control.h"
#include "scene/controls/orientation.h"
#include "scene/controls/value_range.h"

class TlxScrollBar : public TlxControl {
 public:
  explicit TlxScrollBar(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  // The start of the view: kept within Min .. Max - ViewportSize.
  float Value() const { return ValueField; }
  void SetValue(float Value);
  float Min() const { return Range.Min; }
  void SetMin(float Value);
  // A Max below Min becomes Min + 0.001.
  float Max() const { return Range.Max; }
  void SetMax(float Value);
  // Kept within 0 .. Max - Min.
  float ViewportSize() const { return Range.ViewportSize; }
  void SetViewportSize(float Value);
  TlxOrientation Orientation() const { return OrientationValue; }
  void SetOrientation(TlxOrientation Value);
  // The step of the step buttons.
  float SmallChange() const { return SmallChangeValue; }
  void SetSmallChange(float Value) { SmallChangeValue = Value; }

  // Binds the style's tracks and step buttons to the value, then aligns.
  void Realign() override;
  TVariant GetBoundValue() override { return TVariant(ValueField); }
  void SetBoundValue(const TVariant& Value) override;

 protected:
  void BindStyle() override;

 private:
  void ClampValue();
  void BindTrack(std::string_view Part, TlxOrientation ShownFor);
  // Direction -1 steps back by SmallChange, +1 forward.
  void BindStepButton(std::string_view Part, TlxOrientation ShownFor, float Direction);
  void TrackChanged(TObject* Sender);

  TNotifyEvent ChangeEvent;
  float ValueField = 0;
  lx::detail::TValueRange Range;
  TlxOrientation OrientationValue = lxHorizontal;
  float SmallChangeValue = 0.05f;
  bool Binding = false;
};
