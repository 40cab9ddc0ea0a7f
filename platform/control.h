#pragma once
// TCustomControl: a rectangle of a form's client area that draws itself and receives the
// input over it. The scene host is one.

#include <span>

#include "platform/backend.h"
#include "runtime/component.h"

class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
template <>
const TEnumInfo& EnumTypeInfo<TAlign>();

class TCustomControl : public TComponent {
 public:
  explicit TCustomControl(TComponent* Owner);
  ~TCustomControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Placement in the form's client area (logical pixels).
  int Left() const { return Bounds.X; }
  int Top() const { return Bounds.Y; }
  int Width() const { return Bounds.Width; }
  int Height() const { return Bounds.Height; }
  void SetLeft(int Value) { SetBounds(Value, Bounds.Y, Bounds.Width, Bounds.Height); }
  void SetTop(int Value) { SetBounds(Bounds.X, Value, Bounds.Width, Bounds.Height); }
  void SetWidth(int Value) { SetBounds(Bounds.X, Bounds.Y, Value, Bounds.Height); }
  void SetHeight(int Value) { SetBounds(Bounds.X, Bounds.Y, Bounds.Width, Value); }
  void SetBounds(int X, int Y, int Width, int Height);
  const TRectI& BoundsRect() const { return Bounds; }
  int ClientWidth() const { return Bounds.Width; }
  int ClientHeight() const { return Bounds.Height; }
  TAlign Align() const { return AlignValue; }
  void SetAlign(TAlign Value);
  bool Visible() const { return IsVisible; }
  void SetVisible(bool Value);
  bool TabStop() const { return IsTabStop; }
  void SetTabStop(bool Value) { IsTabStop = Value; }
  TCursor Cursor() const { return CursorValue; }
  void SetCursor(TCursor Value);

  // The form the control sits on; nullptr before it is placed.
  TForm* ParentForm() const { return Form; }
  void SetParentForm(TForm* Value);
  // The form's window exists.
  bool HandleAllocated() const;
  // Device pixels per logical pixel of the form's window (1 without one).
  double ScaleFactor() const;
  // Asks for Paint of R (control coordinates) soon.
  void Invalidate(const TRectI& R);
  void Invalidate();
  void SetMouseCapture(bool Value);
  bool Focused() const;
  void SetFocus();
  TPointI ClientToScreen(TPointI P) const;
  void BeginWindowMove();
  void BeginWindowResize();

  // Events from the form, in control coordinates. Sink takes pixels at control-relative
  // device coordinates.
  virtual void Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) = 0;
  virtual void MouseDown(TMouseButton, TShiftState, float, float) {}
  virtual void MouseMove(TShiftState, float, float) {}
  virtual void MouseUp(TMouseButton, TShiftState, float, float) {}
  virtual void MouseWheel(TShiftState, int, float, float) {}
  virtual void MouseLeave() {}
  virtual void KeyDown(TKeyCode&, TShiftState) {}
  virtual void KeyUp(TKeyCode&, TShiftState) {}
  virtual void CharInput(char16_t, TShiftState) {}
  virtual bool DragOver(const TDropData&, float, float) { return false; }
  virtual void DragLeave() {}
  virtual void DragDrop(const TDropData&, float, float) {}
  // The form's window was created, or its scale factor changed.
  virtual void HandleCreated() {}
  virtual void FocusChanged(bool) {}

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* Value) override;

 protected:
  // Called after the bounds changed.
  virtual void BoundsChanged() {}

 private:
  TRectI Bounds{0, 0, 100, 100};
  TAlign AlignValue = alNone;
  bool IsVisible = true;
  bool IsTabStop = false;
  TCursor CursorValue = cr::Default;
  TForm* Form = nullptr;
};
