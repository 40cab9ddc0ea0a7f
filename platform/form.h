#pragma once
// TForm: a top-level window whose content is a set of controls. Its layout is an object
// stream with the form as root: the form's own properties, its non-visual components, its
// controls and their contents, with events bound by name to the form's published methods.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "runtime/component.h"

class TCustomControl;
class TStream;

using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TForm : public TComponent, private IWindowEvents {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& Value);
  int ClientWidth() const { return Width; }
  int ClientHeight() const { return Height; }
  void SetClientWidth(int Value) { SetClientSize(Value, Height); }
  void SetClientHeight(int Value) { SetClientSize(Width, Value); }
  void SetClientSize(int NewWidth, int NewHeight);
  int MinClientWidth() const { return MinWidth; }
  int MinClientHeight() const { return MinHeight; }
  void SetMinClientWidth(int Value);
  void SetMinClientHeight(int Value);
  // Per-pixel transparency of the window (where the screen offers it).
  bool Transparent() const { return IsTransparent; }
  void SetTransparent(bool Value);

  // Fires OnDestroy and frees the form's components, once. A form whose layout binds its own
  // methods calls this first in its destructor, while those methods' object still exists;
  // the base destructor calls it for every other form.
  void DestroyContents();

  // Reads the layout (binary or text object stream) into this form, then fires OnCreate.
  // Unknown classes and properties are skipped; an event naming a method the form does not
  // publish raises EReadError naming it.
  void LoadLayout(TStream& Stream);
  // What LoadLayout skipped, one message each: a layout of our own should have none.
  const std::vector<std::string>& SkippedInLayout() const { return SkippedMessages; }

  void Show();
  void Hide();
  bool Visible() const;
  // Closes a modal form with mrCancel, hides any other; OnCloseQuery may refuse.
  void Close();
  // Shows the form modally and waits until ModalResult is set; returns it.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return Result; }
  void SetModalResult(TModalResult Value) { Result = Value; }
  bool Modal() const { return IsModal; }

  // The backend window, created on first need.
  IPlatformWindow& Window();
  bool HandleAllocated() const { return PlatformWindow != nullptr; }
  double ScaleFactor() const;

  // Controls in z-order (first at the bottom).
  const std::vector<TCustomControl*>& Controls() const { return ControlList; }
  void InsertControl(TCustomControl* Control);
  void RemoveControl(TCustomControl* Control);
  // Places the aligned controls in the client area.
  void Realign();
  TCustomControl* ActiveControl() const { return Active; }
  void SetActiveControl(TCustomControl* Control);
  // The control that receives every mouse event while set (a press or an explicit capture).
  void SetMouseCapture(TCustomControl* Control, bool Value);
  // The control whose cursor the window shows: the capturing one, else the one under the
  // pointer; nullptr over no control.
  TCustomControl* PointerControl() const { return Captured ? Captured : Hovered; }
  // Shows the cursor of PointerControl(), the default cursor without one.
  void UpdateCursor();

  const TNotifyEvent& OnCreate() const { return CreateEvent; }
  void SetOnCreate(TNotifyEvent Value) { CreateEvent = std::move(Value); }
  const TNotifyEvent& OnDestroy() const { return DestroyEvent; }
  void SetOnDestroy(TNotifyEvent Value) { DestroyEvent = std::move(Value); }
  const TNotifyEvent& OnShow() const { return ShowEvent; }
  void SetOnShow(TNotifyEvent Value) { ShowEvent = std::move(Value); }
  const TNotifyEvent& OnClose() const { return CloseEvent; }
  void SetOnClose(TNotifyEvent Value) { CloseEvent = std::move(Value); }
  const TCloseQueryEvent& OnCloseQuery() const { return CloseQueryEvent; }
  void SetOnCloseQuery(TCloseQueryEvent Value) { CloseQueryEvent = std::move(Value); }

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  // IWindowEvents.
  void WindowPaint(std::span<const TRectI> Dirty, IPixelSink& Sink) override;
  void WindowResized(int NewWidth, int NewHeight, double Scale) override;
  void WindowMouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void WindowMouseMove(TShiftState Shift, float X, float Y) override;
  void WindowMouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void WindowMouseWheel(TShiftState Shift, int Delta, float X, float Y) override;
  void WindowMouseLeave() override;
  void WindowKeyDown(TKeyCode& Key, TShiftState Shift) override;
  void WindowKeyUp(TKeyCode& Key, TShiftState Shift) override;
  void WindowCharInput(char16_t Char, TShiftState Shift) override;
  bool WindowDragOver(const TDropData& Data, float X, float Y) override;
  void WindowDragLeave() override;
  void WindowDrop(const TDropData& Data, float X, float Y) override;
  bool WindowCloseQuery() override;
  void WindowClosed() override;

  TCustomControl* ControlAt(float X, float Y) const;
  // The control mouse events go to: the captured one, else the one under the pointer.
  TCustomControl* MouseTarget(float X, float Y) const;
  void SetHovered(TCustomControl* Control);
  void SetDragTarget(TCustomControl* Control);
  bool CanClose();

  std::string CaptionText;
  int Width = 320;
  int Height = 240;
  int MinWidth = 0;
  int MinHeight = 0;
  bool IsTransparent = false;
  bool IsModal = false;
  TModalResult Result = mrNone;
  std::vector<std::string> SkippedMessages;
  std::unique_ptr<IPlatformWindow> PlatformWindow;
  std::vector<TCustomControl*> ControlList;
  TCustomControl* Active = nullptr;
  TCustomControl* Captured = nullptr;
  TCustomControl* Hovered = nullptr;
  TCustomControl* DragTarget = nullptr;
  TNotifyEvent CreateEvent;
  TNotifyEvent DestroyEvent;
  TNotifyEvent ShowEvent;
  TNotifyEvent CloseEvent;
  TCloseQueryEvent CloseQueryEvent;
};
