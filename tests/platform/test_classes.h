#pragma once
// A small form class with published handlers and a control that paints one colour and logs
// the input it receives, shared by the platform tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/form.h"

// A control filling its dirty areas with one colour (premultiplied 0xAARRGGBB).
class TSwatch : public TCustomControl {
 public:
  explicit TSwatch(TComponent* Owner) : TCustomControl(Owner) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Published as an integer: 0xAARRGGBB.
  int64_t Color() const { return ColorValue; }
  void SetColor(int64_t Value);

  void Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseWheel(TShiftState Shift, int Delta, float X, float Y) override;
  void MouseLeave() override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyUp(TKeyCode& Key, TShiftState Shift) override;
  void CharInput(char16_t Char, TShiftState Shift) override;
  bool DragOver(const TDropData& Data, float X, float Y) override;
  void DragLeave() override;
  void DragDrop(const TDropData& Data, float X, float Y) override;
  void FocusChanged(bool Focused) override;

  // What the control received, one line per event, e.g. "down mbLeft 10,20 [ssLeft]".
  std::vector<std::string> Log;
  // Dirty rectangles of every Paint call, in control coordinates.
  std::vector<TRectI> Painted;
  bool AcceptDrops = true;

 private:
  void Record(const std::string& Line);

  int64_t ColorValue = 0xFF000000;
};

// A form publishing handlers for its own events and for those of its components.
class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* Owner) : TForm(Owner) {}
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void TickTimer(TObject* Sender);
  void ItemClick(TObject* Sender);

  // "FormCreate Form1", "TickTimer Timer1", ... in the order the handlers ran.
  std::vector<std::string> Calls;

 private:
  void Called(const char* Handler, TObject* Sender);
};

// Text for a log line's shift state: "[ssShift, ssLeft]".
std::string ShiftText(TShiftState Shift);
