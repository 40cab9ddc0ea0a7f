/*
 * Implements the shared test classes. TSwatch fills each dirty rectangle with its colour at the
 * window's scale factor, and it writes one text line per input event to Log. TTestForm's published
 * handlers append "Handler SenderName" to Calls. Both classes describe themselves through
 * StaticClass, and the swatch's colour is published as an integer property.
 */
#include "test_classes.h"

#include <cmath>

#include "runtime/component.h"

const TClassInfo& TSwatch::StaticClass() {
  // The description is a function-local static, built once on the first call, so every ClassType
  // call returns the same object.
  static const TClassInfo info = DescribeClass<TSwatch, TCustomControl>(
      "TSwatch", {Published<&TSwatch::Color, &TSwatch::SetColor>("Color")});
  return info;
}

void TSwatch::SetColor(int64_t Value) {
  // Invalidate is called after the store, so the new colour is painted when messages are next
  // processed.
  ColorValue = Value;
  Invalidate();
}

void TSwatch::Paint(std::span<const TRectI> Dirty, IPixelSink& Sink) {
  const double scale = ScaleFactor();
  for (const TRectI& r : Dirty) {
    Painted.push_back(r);
    // The edges are rounded, not the size, so neighbouring rectangles meet without gaps or
    // overlaps. At scale 1.5, X 0 width 1 covers device 0 to 2, and X 1 width 1 covers 2 to 3.
    const int x = static_cast<int>(std::lround(r.X * scale));
    const int y = static_cast<int>(std::lround(r.Y * scale));
    const int width = static_cast<int>(std::lround((r.X + r.Width) * scale)) - x;
    const int height = static_cast<int>(std::lround((r.Y + r.Height) * scale)) - y;
    // The colour is truncated to its low 32 bits and filled into a block of width times height
    // pixels.
    const std::vector<uint32_t> block(static_cast<size_t>(width) * height,
                                      static_cast<uint32_t>(ColorValue));
    Sink.DrawPixels(x, y, block.data(), width, width, height);
  }
}

namespace {
std::string Point(float X, float Y) {
  return std::to_string(std::lround(X)) + "," + std::to_string(std::lround(Y));
}
std::string ButtonName(TMouseButton Button) {
  return std::string(EnumTypeInfo<TMouseButton>().Names[Button]);
}
}  // namespace

std::string ShiftText(TShiftState Shift) {
  std::string text;
  const auto& names = EnumTypeInfo<TShiftStateFlag>().Names;
  // Flags follow the enum's order, joined with ", ". Shift with the left button gives "[ssShift,
  // ssLeft]", and an empty set gives "[]".
  for (size_t i = 0; i < names.size(); ++i)
    if (Shift.Contains(static_cast<TShiftStateFlag>(i)))
      text += (text.empty() ? "" : ", ") + std::string(names[i]);
  return "[" + text + "]";
}

void TSwatch::Record(const std::string& Line) {
  Log.push_back(Line);
}

void TSwatch::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  Record("down " + ButtonName(Button) + " " + Point(X, Y) + " " + ShiftText(Shift));
}

void TSwatch::MouseMove(TShiftState Shift, float X, float Y) {
  Record("move " + Point(X, Y) + " " + ShiftText(Shift));
}

void TSwatch::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  Record("up " + ButtonName(Button) + " " + Point(X, Y) + " " + ShiftText(Shift));
}

void TSwatch::MouseWheel(TShiftState Shift, int Delta, float X, float Y) {
  Record("wheel " + std::to_string(Delta) + " " + Point(X, Y) + " " + ShiftText(Shift));
}

void TSwatch::MouseLeave() {
  Record("leave");
}

void TSwatch::KeyDown(TKeyCode& Key, TShiftState Shift) {
  Record("keydown " + std::to_string(Key) + " " + ShiftText(Shift));
}

void TSwatch::KeyUp(TKeyCode& Key, TShiftState Shift) {
  Record("keyup " + std::to_string(Key) + " " + ShiftText(Shift));
}

void TSwatch::CharInput(char16_t Char, TShiftState) {
  Record("char " + std::to_string(static_cast<int>(Char)));
}

bool TSwatch::DragOver(const TDropData& Data, float X, float Y) {
  Record("dragover " + std::to_string(Data.Files.size()) + " " + Point(X, Y));
  // The test decides acceptance through AcceptDrops. The drop log shows only the first file.
  return AcceptDrops;
}

void TSwatch::DragLeave() {
  Record("dragleave");
}

void TSwatch::DragDrop(const TDropData& Data, float X, float Y) {
  Record("drop " + (Data.Files.empty() ? std::string() : Data.Files.front()) + " " + Point(X, Y));
}

void TSwatch::FocusChanged(bool Focused) {
  Record(Focused ? "focus" : "blur");
}

const TClassInfo& TTestForm::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TTestForm, TForm>("TTestForm", {},
                                      {PublishedMethod<&TTestForm::FormCreate>("FormCreate"),
                                       PublishedMethod<&TTestForm::FormShow>("FormShow"),
                                       PublishedMethod<&TTestForm::TickTimer>("TickTimer"),
                                       PublishedMethod<&TTestForm::ItemClick>("ItemClick")});
  return info;
}

void TTestForm::Called(const char* Handler, TObject* Sender) {
  // A null Sender, or one that is not a component, is logged as "?".
  const auto* component = dynamic_cast<TComponent*>(Sender);
  Calls.push_back(std::string(Handler) + " " + (component ? component->Name() : "?"));
}

void TTestForm::FormCreate(TObject* Sender) {
  Called("FormCreate", Sender);
}

void TTestForm::FormShow(TObject* Sender) {
  Called("FormShow", Sender);
}

void TTestForm::TickTimer(TObject* Sender) {
  Called("TickTimer", Sender);
}

void TTestForm::ItemClick(TObject* Sender) {
  Called("ItemClick", Sender);
}
