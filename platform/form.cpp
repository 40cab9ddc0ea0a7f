/*
 * Implements the form: it creates its backend window on first need, keeps its controls in z-order
 * in ControlList, lays out the aligned ones, and turns each IWindowEvents call into a call on one
 * control in that control's coordinates. Mouse events go to the capturing control, else the
 * topmost visible control under the point, and a press captures its target until no button is
 * held. Keys go to the active control, else the first visible one. Active, Captured, Hovered and
 * DragTarget are plain pointers that RemoveControl clears, and Notification calls it when a
 * control is freed. Handler calls run inside GuardedCall.
 */
#include "platform/form.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/control.h"
#include "runtime/exceptions.h"
#include "runtime/object_reader.h"
#include "runtime/stream.h"
#include "runtime/stream_text.h"

namespace {

// Moves painted blocks by a control's offset in the window.
class TOffsetSink final : public IPixelSink {
 public:
  // Dx and Dy are in device pixels; WindowPaint scales the control's logical position before
  // building the sink.
  TOffsetSink(IPixelSink& Target, int Dx, int Dy) : Target(Target), Dx(Dx), Dy(Dy) {}
  void DrawPixels(int X, int Y, const uint32_t* Pixels, int Stride, int Width,
                  int Height) override {
    Target.DrawPixels(X + Dx, Y + Dy, Pixels, Stride, Width, Height);
  }

 private:
  IPixelSink& Target;
  int Dx, Dy;
};

// Example: A {0,0,10,10} and B {5,5,10,10} give Out {5,5,5,5}. Out is written even without
// overlap, so callers read it only when this returns true.
bool Intersect(const TRectI& A, const TRectI& B, TRectI& Out) {
  const int left = std::max(A.X, B.X), top = std::max(A.Y, B.Y);
  const int right = std::min(A.X + A.Width, B.X + B.Width);
  const int bottom = std::min(A.Y + A.Height, B.Y + B.Height);
  Out = {left, top, right - left, bottom - top};
  return !Out.Empty();
}

// The right and bottom edges are excluded, so for bounds X 0 and width 100 the point X 100 belongs
// to whatever lies next to it.
bool Contains(const TRectI& R, float X, float Y) {
  return X >= R.X && Y >= R.Y && X < R.X + R.Width && Y < R.Y + R.Height;
}

// A binary layout starts with the stream signature; anything else is read as text.
void ReadLayoutAsBinary(TStream& Stream, TMemoryStream& Binary) {
  // The signature is only peeked at: the position is restored so both branches read the layout
  // from its start.
  const int64_t start = Stream.Position();
  char signature[4] = {};
  const bool isBinary = Stream.Read(signature, 4) == 4 && std::string_view(signature, 4) == "TPF0";
  Stream.SetPosition(start);
  if (isBinary) {
    // Only the bytes from the saved position to the end are copied, so a layout embedded later in
    // a larger stream still works.
    Binary.CopyFrom(Stream, Stream.Size() - start);
  } else {
    try {
      ObjectTextToBinary(Stream, Binary);
    } catch (const EParserError& e) {
      // Whatever form the layout came in, a damaged one is a read error.
      throw EReadError(e.Message());
    }
  }
  // Rewound so the object reader starts at the signature.
  Binary.SetPosition(0);
}

}  // namespace

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info = DescribeClass<TForm, TComponent>(
      "TForm",
      {
          Published<&TForm::Caption, &TForm::SetCaption>("Caption"),
          Published<&TForm::ClientWidth, &TForm::SetClientWidth>("ClientWidth"),
          Published<&TForm::ClientHeight, &TForm::SetClientHeight>("ClientHeight"),
          Published<&TForm::MinClientWidth, &TForm::SetMinClientWidth>("MinClientWidth")
              .DefaultValue(0),
          Published<&TForm::MinClientHeight, &TForm::SetMinClientHeight>("MinClientHeight")
              .DefaultValue(0),
          Published<&TForm::Transparent, &TForm::SetTransparent>("Transparent").DefaultValue(false),
          Published<&TForm::OnCreate, &TForm::SetOnCreate>("OnCreate"),
          Published<&TForm::OnDestroy, &TForm::SetOnDestroy>("OnDestroy"),
          Published<&TForm::OnShow, &TForm::SetOnShow>("OnShow"),
          Published<&TForm::OnClose, &TForm::SetOnClose>("OnClose"),
          Published<&TForm::OnCloseQuery, &TForm::SetOnCloseQuery>("OnCloseQuery"),
      });
  return info;
}

TForm::TForm(TComponent* Owner) : TComponent(Owner) {}

// Contents go before the window; if a derived destructor already called DestroyContents, the call
// here returns at once.
TForm::~TForm() {
  DestroyContents();
  PlatformWindow.reset();
}

void TForm::DestroyContents() {
  // The IsDestroying guard makes a second call do nothing, so OnDestroy fires once.
  if (IsDestroying()) return;
  Destroying();
  // OnDestroy fires before the components are freed, so its handler can still reach them.
  GuardedCall([this] { DestroyEvent(this); });
  DestroyComponents();
}

void TForm::SetCaption(const std::string& Value) {
  CaptionText = Value;
  if (PlatformWindow) PlatformWindow->SetTitle(Value);
}

void TForm::SetClientSize(int NewWidth, int NewHeight) {
  // Sizes are clamped to at least 1: SetClientSize(0, 240) on a 320 by 240 form gives 1 by 240. An
  // unchanged size returns early with no Realign.
  NewWidth = std::max(NewWidth, 1);
  NewHeight = std::max(NewHeight, 1);
  if (NewWidth == Width && NewHeight == Height) return;
  Width = NewWidth;
  Height = NewHeight;
  if (PlatformWindow) PlatformWindow->SetClientSize(Width, Height);
  Realign();
}

void TForm::SetMinClientWidth(int Value) {
  // A negative minimum becomes 0; both minimums are sent together because the backend takes them
  // as a pair.
  MinWidth = std::max(Value, 0);
  if (PlatformWindow) PlatformWindow->SetMinClientSize(MinWidth, MinHeight);
}

void TForm::SetMinClientHeight(int Value) {
  MinHeight = std::max(Value, 0);
  if (PlatformWindow) PlatformWindow->SetMinClientSize(MinWidth, MinHeight);
}

void TForm::SetTransparent(bool Value) {
  IsTransparent = Value;
  if (PlatformWindow) PlatformWindow->SetTransparent(Value);
}

void TForm::LoadLayout(TStream& Stream) {
  TMemoryStream binary;
  ReadLayoutAsBinary(Stream, binary);
  TObjectReader reader(binary);
  // Returning true lets the reader skip the item and go on; each message is kept for
  // SkippedInLayout.
  reader.OnError = [this](const std::string& Message) {
    SkippedMessages.push_back(Message);
    return true;
  };
  reader.MissingMethodsAreErrors = true;
  reader.ReadRootComponent(*this);
  // Realign runs after the whole layout is read, because a control's Align and size may be set
  // after it was inserted; OnCreate then sees the controls already placed.
  Realign();
  CreateEvent(this);
}

IPlatformWindow& TForm::Window() {
  if (!PlatformWindow) {
    // The setters forward to the window only when it exists, so every stored property is pushed
    // here once. The control list is copied because a HandleCreated handler may add or remove
    // controls.
    PlatformWindow = Platform().CreateWindow(*this);
    PlatformWindow->SetTitle(CaptionText);
    PlatformWindow->SetClientSize(Width, Height);
    PlatformWindow->SetMinClientSize(MinWidth, MinHeight);
    if (IsTransparent) PlatformWindow->SetTransparent(true);
    for (TCustomControl* control : std::vector(ControlList))
      control->HandleCreated();
  }
  return *PlatformWindow;
}

double TForm::ScaleFactor() const {
  return PlatformWindow ? PlatformWindow->ScaleFactor() : 1.0;
}

void TForm::Show() {
  TForm* previous = Application().ActiveForm();
  // A modal form is parented to the previously active form, but only when that form already has a
  // window; calling Window() on it would otherwise create one.
  IPlatformWindow* parent =
      previous && previous != this && previous->HandleAllocated() ? &previous->Window() : nullptr;
  Window().Show(IsModal ? parent : nullptr);
  Application().SetActiveForm(this);
  ShowEvent(this);
}

void TForm::Hide() {
  if (PlatformWindow) PlatformWindow->Hide();
}

bool TForm::Visible() const {
  return PlatformWindow && PlatformWindow->Visible();
}

bool TForm::CanClose() {
  bool canClose = true;
  CloseQueryEvent(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (!CanClose()) return;
  if (IsModal) {
    Result = mrCancel;
    return;
  }
  Hide();
  CloseEvent(this);
}

TModalResult TForm::ShowModal() {
  TForm* previous = Application().ActiveForm();
  // IsModal is set before Show so Show parents the window to the previous form.
  IsModal = true;
  Result = mrNone;
  Window().SetModal(true);
  Show();
  // The loop ends once some code sets ModalResult or the window is hidden by other means; the
  // latter counts as a cancel.
  Platform().RunModal(Window(), [this] { return Result != mrNone || !Window().Visible(); });
  if (Result == mrNone) Result = mrCancel;
  Hide();
  Window().SetModal(false);
  IsModal = false;
  // The previous form becomes active again, unless it was this form itself.
  Application().SetActiveForm(previous != this ? previous : nullptr);
  return Result;
}

void TForm::InsertControl(TCustomControl* Control) {
  // A control already in the list is ignored. FreeNotification makes a freed control arrive in
  // Notification with opRemove, which removes it here.
  if (std::find(ControlList.begin(), ControlList.end(), Control) != ControlList.end()) return;
  ControlList.push_back(Control);
  FreeNotification(Control);
  Realign();
  if (PlatformWindow) Control->HandleCreated();
}

void TForm::RemoveControl(TCustomControl* Control) {
  ControlList.erase(std::remove(ControlList.begin(), ControlList.end(), Control),
                    ControlList.end());
  // Each tracking pointer is cleared so no event reaches a control that is gone.
  if (Active == Control) Active = nullptr;
  if (Captured == Control) Captured = nullptr;
  if (Hovered == Control) Hovered = nullptr;
  if (DragTarget == Control) DragTarget = nullptr;
}

void TForm::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation == opRemove)
    if (auto* control = dynamic_cast<TCustomControl*>(Component)) RemoveControl(control);
}

void TForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Non-visual components first, then the controls, as the layout lists them.
  for (int i = 0; i < ComponentCount(); ++i)
    if (!Components(i)->HasParent()) Proc(Components(i));
  for (TCustomControl* control : ControlList)
    if (control->Owner() == Root) Proc(control);
}

void TForm::Realign() {
  // Edge-aligned controls cut their strip off the remaining rectangle in list order. Example: a
  // 320 by 240 form with an alTop control 30 high, then an alLeft control 80 wide, leaves rest
  // {80,30,240,210}.
  TRectI rest{0, 0, Width, Height};
  for (TCustomControl* control : ControlList) {
    if (!control->Visible()) continue;
    switch (control->Align()) {
      case alNone:
        break;
      case alTop:
        control->SetBounds(rest.X, rest.Y, rest.Width, control->Height());
        rest.Y += control->Height();
        rest.Height -= control->Height();
        break;
      case alBottom:
        control->SetBounds(rest.X, rest.Y + rest.Height - control->Height(), rest.Width,
                           control->Height());
        rest.Height -= control->Height();
        break;
      case alLeft:
        control->SetBounds(rest.X, rest.Y, control->Width(), rest.Height);
        rest.X += control->Width();
        rest.Width -= control->Width();
        break;
      case alRight:
        control->SetBounds(rest.X + rest.Width - control->Width(), rest.Y, control->Width(),
                           rest.Height);
        rest.Width -= control->Width();
        break;
      case alClient:
        break;
    }
  }
  // Client-aligned controls are placed after every edge-aligned one, wherever they sit in the
  // list. Each gets the same remaining rectangle, with negative sizes clamped to 0.
  for (TCustomControl* control : ControlList)
    if (control->Visible() && control->Align() == alClient)
      control->SetBounds(rest.X, rest.Y, std::max(rest.Width, 0), std::max(rest.Height, 0));
}

void TForm::SetActiveControl(TCustomControl* Control) {
  if (Control == Active) return;
  // The old control hears about losing focus before the new one hears about gaining it.
  TCustomControl* old = std::exchange(Active, Control);
  if (old) old->FocusChanged(false);
  if (Control) Control->FocusChanged(true);
}

void TForm::SetMouseCapture(TCustomControl* Control, bool Value) {
  if (Value) {
    // Releasing capture takes effect only for the control that holds it; a release by any other
    // control is ignored.
    Captured = Control;
  } else if (Captured == Control) {
    Captured = nullptr;
  }
  // Backend pointer capture follows whether any control holds capture.
  if (PlatformWindow) PlatformWindow->SetPointerCapture(Captured != nullptr);
  UpdateCursor();
}

void TForm::UpdateCursor() {
  TCustomControl* control = PointerControl();
  if (PlatformWindow) PlatformWindow->SetCursor(control ? control->Cursor() : cr::Default);
}

TCustomControl* TForm::ControlAt(float X, float Y) const {
  // The list is searched from the end, so the topmost visible control wins where controls overlap.
  for (auto it = ControlList.rbegin(); it != ControlList.rend(); ++it)
    if ((*it)->Visible() && Contains((*it)->BoundsRect(), X, Y)) return *it;
  return nullptr;
}

TCustomControl* TForm::MouseTarget(float X, float Y) const {
  return Captured ? Captured : ControlAt(X, Y);
}

void TForm::SetHovered(TCustomControl* Control) {
  if (Control == Hovered) return;
  TCustomControl* old = std::exchange(Hovered, Control);
  // The cursor is updated before the old control gets MouseLeave.
  UpdateCursor();
  if (old) old->MouseLeave();
}

void TForm::WindowPaint(std::span<const TRectI> Dirty, IPixelSink& Sink) {
  const double scale = ScaleFactor();
  std::vector<TRectI> local;
  // The list is copied because Paint may change it. Dirty rectangles are clipped to each control
  // and moved into its coordinates, and the sink offset is in device pixels: bounds X 10 at scale
  // 1.5 gives 15.
  for (TCustomControl* control : std::vector(ControlList)) {
    if (!control->Visible()) continue;
    const TRectI& bounds = control->BoundsRect();
    local.clear();
    for (const TRectI& r : Dirty) {
      TRectI part;
      if (Intersect(r, bounds, part))
        local.push_back({part.X - bounds.X, part.Y - bounds.Y, part.Width, part.Height});
    }
    if (local.empty()) continue;
    TOffsetSink sink(Sink, static_cast<int>(std::lround(bounds.X * scale)),
                     static_cast<int>(std::lround(bounds.Y * scale)));
    GuardedCall([&] { control->Paint(local, sink); });
  }
}

void TForm::WindowResized(int NewWidth, int NewHeight, double) {
  // The new size is stored directly rather than through SetClientSize, so nothing is sent back to
  // the window that reported it.
  Width = std::max(NewWidth, 1);
  Height = std::max(NewHeight, 1);
  GuardedCall([this] {
    Realign();
    // HandleCreated is sent again because a resize may come with a new scale factor.
    for (TCustomControl* control : std::vector(ControlList))
      control->HandleCreated();
  });
}

void TForm::WindowMouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  Application().SetActiveForm(this);
  TCustomControl* target = MouseTarget(X, Y);
  if (!target) return;
  // An existing capture is kept; only an uncaptured press captures its target.
  if (!Captured) SetMouseCapture(target, true);
  GuardedCall([&] {
    SetActiveControl(target);
    target->MouseDown(Button, Shift, X - target->Left(), Y - target->Top());
  });
}

void TForm::WindowMouseMove(TShiftState Shift, float X, float Y) {
  TCustomControl* target = MouseTarget(X, Y);
  GuardedCall([&] {
    // Hovering is frozen while a control holds capture, so a drag does not send MouseLeave to the
    // control being dragged.
    if (!Captured) SetHovered(target);
    if (target) target->MouseMove(Shift, X - target->Left(), Y - target->Top());
  });
}

void TForm::WindowMouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TCustomControl* target = MouseTarget(X, Y);
  // Capture is released only when Shift names none of the left, right or middle buttons.
  const bool buttonsLeft =
      Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
  GuardedCall([&] {
    if (target) target->MouseUp(Button, Shift, X - target->Left(), Y - target->Top());
  });
  // The implicit capture of a press ends with its last button.
  if (Captured == target && !buttonsLeft) SetMouseCapture(Captured, false);
}

void TForm::WindowMouseWheel(TShiftState Shift, int Delta, float X, float Y) {
  TCustomControl* target = MouseTarget(X, Y);
  if (target)
    GuardedCall([&] { target->MouseWheel(Shift, Delta, X - target->Left(), Y - target->Top()); });
}

void TForm::WindowMouseLeave() {
  // While a control holds capture, the pointer leaving the window does not end its hover.
  if (!Captured) GuardedCall([this] { SetHovered(nullptr); });
}

namespace {
// Without an active control, keys go to the first visible control in the list, the bottom one in
// z-order.
TCustomControl* KeyTarget(TCustomControl* Active, const std::vector<TCustomControl*>& Controls) {
  if (Active) return Active;
  for (TCustomControl* control : Controls)
    if (control->Visible()) return control;
  return nullptr;
}
}  // namespace

void TForm::WindowKeyDown(TKeyCode& Key, TShiftState Shift) {
  if (TCustomControl* target = KeyTarget(Active, ControlList))
    GuardedCall([&] { target->KeyDown(Key, Shift); });
}

void TForm::WindowKeyUp(TKeyCode& Key, TShiftState Shift) {
  if (TCustomControl* target = KeyTarget(Active, ControlList))
    GuardedCall([&] { target->KeyUp(Key, Shift); });
}

void TForm::WindowCharInput(char16_t Char, TShiftState Shift) {
  if (TCustomControl* target = KeyTarget(Active, ControlList))
    GuardedCall([&] { target->CharInput(Char, Shift); });
}

void TForm::SetDragTarget(TCustomControl* Control) {
  if (Control == DragTarget) return;
  TCustomControl* old = std::exchange(DragTarget, Control);
  // Only the control losing drag-over status gets DragLeave.
  if (old) old->DragLeave();
}

bool TForm::WindowDragOver(const TDropData& Data, float X, float Y) {
  bool accept = false;
  GuardedCall([&] {
    TCustomControl* target = ControlAt(X, Y);
    SetDragTarget(target);
    if (target) accept = target->DragOver(Data, X - target->Left(), Y - target->Top());
  });
  return accept;
}

void TForm::WindowDragLeave() {
  GuardedCall([this] { SetDragTarget(nullptr); });
}

void TForm::WindowDrop(const TDropData& Data, float X, float Y) {
  GuardedCall([&] {
    TCustomControl* target = ControlAt(X, Y);
    // A drop over a different control first sends DragLeave to the old target. The target is then
    // cleared without DragLeave, since the drop ends the drag.
    if (target != DragTarget) SetDragTarget(target);
    DragTarget = nullptr;
    if (target) target->DragDrop(Data, X - target->Left(), Y - target->Top());
  });
}

bool TForm::WindowCloseQuery() {
  bool canClose = true;
  GuardedCall([&] { canClose = CanClose(); });
  // Closing a modal form from the window sets mrCancel so the ShowModal loop ends.
  if (canClose && IsModal && Result == mrNone) Result = mrCancel;
  return canClose;
}

void TForm::WindowClosed() {
  GuardedCall([this] { CloseEvent(this); });
  // The close event fires before the modal result is settled, so a handler may still set
  // ModalResult itself.
  if (IsModal && Result == mrNone) Result = mrCancel;
}
