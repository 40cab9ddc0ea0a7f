#pragma once
// TlxGradientEdit: edits the points of a gradient along a horizontal strip. Each point shows
// as a round marker under the strip; a press on a marker selects the point and dragging it
// moves it (past its neighbours too), dropping it more than 10 units below the editor removes
// it, and a press on the strip adds a point there in the colour the strip shows. The colour
// of the selected point goes to the linked hue strip (and through it to its quad).

#include <memory>

#include "scene/core/visual_object.h"

class TlxBitmap;
class TlxColorPicker;
class TlxGradient;

class TlxGradientEdit : public TlxVisualObject {
 public:
  explicit TlxGradientEdit(TComponent* Owner);
  ~TlxGradientEdit() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The gradient edited; changing it (Assign) shows the change and raises OnChange.
  TlxGradient* Gradient() const { return GradientValue.get(); }
  // Receives the colour of the selected point; forgotten when it is destroyed.
  TlxColorPicker* ColorPicker() const { return Picker; }
  void SetColorPicker(TlxColorPicker* Value);
  // The index of the selected point.
  int SelectedPoint() const { return Selected; }
  void SelectPoint(int Index);
  const TNotifyEvent& OnChange() const { return ChangeEvent; }
  void SetOnChange(TNotifyEvent Value) { ChangeEvent = std::move(Value); }
  const TNotifyEvent& OnSelectPoint() const { return SelectPointEvent; }
  void SetOnSelectPoint(TNotifyEvent Value) { SelectPointEvent = std::move(Value); }

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void ObjectDestroying(TlxObject* Object) override;

 private:
  // The strip, above the row of markers.
  TlxRect Strip() const;
  TlxRect Marker(int Index) const;
  // The offset under X along the strip, in 0..1.
  float OffsetAt(float X) const;
  int PointCount() const;
  int MarkerAt(float X, float Y) const;
  void AddPointAt(float X);
  void DragSelectedTo(float X, float Y);
  void RemoveSelected();
  void GradientChanged();
  void ShowSelectedColor();
  void PaintMarkers(TlxCanvas& Canvas, float Opacity);

  std::unique_ptr<TlxGradient> GradientValue;
  TlxColorPicker* Picker = nullptr;
  TNotifyEvent ChangeEvent;
  TNotifyEvent SelectPointEvent;
  int Selected = 0;
  bool Pressing = false;
  bool DraggedOff = false;
  std::unique_ptr<TlxBitmap> StripPicture;
};
