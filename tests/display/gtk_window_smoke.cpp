// A window for the display test under Xvfb: one control that answers input with colours a
// screenshot can see, and logs every event it receives on standard output. The driver
// (gtk_window_smoke.py) moves the pointer, clicks and types through xdotool, and checks the
// pixels and the log.
//
//   background    blue, green while hovered; yellow after "y" was typed, magenta after a
//                 double click (whichever came last)
//   16 x 16 red   where the left button was pressed (single presses)
//   top left      cyan after a release outside the window (the press kept the events)
//   top right     white after one wheel notch away from the user (+120)
//   bottom left   orange after Ctrl+C arrived as character 3
//   bottom right  dark green after files were dropped
//   M             opens a popup menu and logs the entry chosen ("menu 2", "menu -1")
//   B             asks a yes/no question and logs the answer ("box 6" for mrYes)
//   Escape        closes the window; the program ends

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/gtk/desktop_platform.h"

namespace {

constexpr uint32_t Blue = 0xFF0000FF, Green = 0xFF00FF00, Yellow = 0xFFFFFF00, Magenta = 0xFFFF00FF,
                   Red = 0xFFFF0000, Cyan = 0xFF00FFFF, White = 0xFFFFFFFF, Orange = 0xFFFF8000,
                   DarkGreen = 0xFF008000;
constexpr int Marker = 20, Square = 16;

class TProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

  void Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) override {
    const double scale = ScaleFactor();
    for (const TRectI& r : Dirty) {
      const int x0 = static_cast<int>(std::floor(r.X * scale));
      const int y0 = static_cast<int>(std::floor(r.Y * scale));
      const int width = static_cast<int>(std::ceil((r.X + r.Width) * scale)) - x0;
      const int height = static_cast<int>(std::ceil((r.Y + r.Height) * scale)) - y0;
      std::vector<uint32_t> block(static_cast<size_t>(width) * height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          block[static_cast<size_t>(y) * width + x] =
              ColorAt(static_cast<int>((x0 + x) / scale), static_cast<int>((y0 + y) / scale));
      Sink.DrawPixels(x0, y0, block.data(), width, width, height);
    }
  }

  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override {
    Print("down " + ButtonName(Button) + " " + Point(X, Y) + " " + ShiftText(Shift));
    if (Button != mbLeft) return;
    if (Shift.Contains(ssDouble)) {
      SetBackground(Magenta);
    } else {
      Presses.push_back({static_cast<int>(X), static_cast<int>(Y)});
      Invalidate(
          {static_cast<int>(X) - Square / 2, static_cast<int>(Y) - Square / 2, Square, Square});
    }
  }
  void MouseMove(TShiftState Shift, float X, float Y) override {
    Print("move " + Point(X, Y) + " " + ShiftText(Shift));
    SetHovered(true);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override {
    Print("up " + ButtonName(Button) + " " + Point(X, Y) + " " + ShiftText(Shift));
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) Mark(ReleasedOutside, 0, 0);
  }
  void MouseLeave() override {
    Print("leave");
    SetHovered(false);
  }
  void MouseWheel(TShiftState, int Delta, float, float) override {
    Print("wheel " + std::to_string(Delta));
    if (Delta == 120) Mark(WheelNotch, Width() - Marker, 0);
  }
  bool DragOver(const TDropData& Data, float X, float Y) override {
    Print("dragover " + std::to_string(Data.Files.size()) + " " + Point(X, Y));
    return true;
  }
  void DragLeave() override { Print("dragleave"); }
  void DragDrop(const TDropData& Data, float X, float Y) override {
    for (const std::string& file : Data.Files)
      Print("drop " + file + " " + Point(X, Y));
    Mark(Dropped, Width() - Marker, Height() - Marker);
  }
  void KeyDown(TKeyCode& Key, TShiftState Shift) override {
    Print("keydown " + std::to_string(Key) + " " + ShiftText(Shift));
    if (Key == vk::Escape) ParentForm()->Close();
    if (Key == 'M') Print("menu " + std::to_string(ShowMenu()));
    if (Key == 'B')
      Print("box " +
            std::to_string(MessageDlg("Replace the icon?", mtConfirmation, {mbYes, mbNo})));
  }
  void KeyUp(TKeyCode& Key, TShiftState Shift) override {
    Print("keyup " + std::to_string(Key) + " " + ShiftText(Shift));
  }
  void CharInput(char16_t Char, TShiftState) override {
    Print("char " + std::to_string(static_cast<int>(Char)));
    if (Char == 'y') SetBackground(Yellow);
    if (Char == 3) Mark(CtrlC, 0, Height() - Marker);
  }

 private:
  int ShowMenu() {
    const std::vector<TMenuEntry> entries{
        {"Cut"}, {"-"}, {"Copy", true}, {"Paste", false, false}, {"Grid", true, true, true}};
    return Platform().PopupMenu(ActiveWindow(), entries, ClientToScreen({40, 40}));
  }
  uint32_t ColorAt(int X, int Y) const {
    if (X < Marker && Y < Marker && ReleasedOutside) return Cyan;
    if (X >= Width() - Marker && Y < Marker && WheelNotch) return White;
    if (X < Marker && Y >= Height() - Marker && CtrlC) return Orange;
    if (X >= Width() - Marker && Y >= Height() - Marker && Dropped) return DarkGreen;
    for (const TPointI& p : Presses)
      if (std::abs(X - p.X) <= Square / 2 - 1 && std::abs(Y - p.Y) <= Square / 2 - 1) return Red;
    if (Background) return Background;
    return Hovered ? Green : Blue;
  }
  void SetHovered(bool Value) {
    if (Value == Hovered) return;
    Hovered = Value;
    Invalidate();
  }
  void SetBackground(uint32_t Value) {
    Background = Value;
    Invalidate();
  }
  void Mark(bool& Flag, int X, int Y) {
    Flag = true;
    Invalidate({X, Y, Marker, Marker});
  }
  static std::string ShiftText(TShiftState Shift) {
    std::string text;
    const auto& names = EnumTypeInfo<TShiftStateFlag>().Names;
    for (size_t i = 0; i < names.size(); ++i)
      if (Shift.Contains(static_cast<TShiftStateFlag>(i)))
        text += (text.empty() ? "" : ",") + std::string(names[i]);
    return "[" + text + "]";
  }
  static void Print(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
  }
  static std::string ButtonName(TMouseButton Button) {
    return std::string(EnumTypeInfo<TMouseButton>().Names[Button]);
  }
  static std::string Point(float X, float Y) {
    return std::to_string(std::lround(X)) + "," + std::to_string(std::lround(Y));
  }

  std::vector<TPointI> Presses;
  uint32_t Background = 0;
  bool Hovered = false, ReleasedOutside = false, WheelNotch = false, CtrlC = false, Dropped = false;
};

}  // namespace

int main() {
  if (InstallDesktopPlatform().Name() != "gtk") {
    std::fprintf(stderr, "gtk_window_smoke: no display, the GTK backend did not start\n");
    return 2;
  }
  auto* form = Application().CreateForm<TForm>();
  form->SetCaption("Pictoforge smoke");
  form->SetClientSize(200, 150);
  auto* probe = new TProbe(form);
  probe->SetAlign(alClient);
  probe->SetParentForm(form);
  Application().Run();
  FreeApplication();
  UninstallPlatform();
  return 0;
}
