#pragma once
// The offscreen backend: windows without a display, for tests and headless rendering.
// Windows paint into pixel buffers; timers run on a virtual clock that only AdvanceTime moves;
// dialogs, message boxes, popup menus and modal forms answer from scripts that a test sets
// up; the clipboard is memory; input is synthetic. An unscripted dialog, box, menu or modal
// form calls OnUnscripted, which raises EInvalidOperation unless a test replaces it.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

class TOffscreenBackend;

class TOffscreenWindow final : public IPlatformWindow {
 public:
  TOffscreenWindow(TOffscreenBackend& Backend, IWindowEvents& Events);
  ~TOffscreenWindow() override;

  // IPlatformWindow.
  void SetTitle(const std::string& Value) override { TitleText = Value; }
  void SetClientSize(int Width, int Height) override;
  void SetMinClientSize(int Width, int Height) override;
  int ClientWidth() const override { return Width; }
  int ClientHeight() const override { return Height; }
  double ScaleFactor() const override { return Scale; }
  bool SetTransparent(bool Value) override;
  void Show(IPlatformWindow* Parent) override;
  void Hide() override;
  bool Visible() const override { return IsVisible; }
  void SetModal(bool Value) override { IsModal = Value; }
  void Invalidate(const TRectI& R) override;
  void SetCursor(TCursor Value) override { CursorValue = Value; }
  void SetPointerCapture(bool Value) override { Captured = Value; }
  TPointI ClientToScreen(TPointI P) const override;
  TPointI ScreenToClient(TPointI P) const override;
  void BeginMoveDrag() override { ++MoveDrags; }
  void BeginResizeDrag() override { ++ResizeDrags; }

  // What the window shows.
  const std::string& Title() const { return TitleText; }
  bool Modal() const { return IsModal; }
  bool Transparent() const { return IsTransparent; }
  TCursor Cursor() const { return CursorValue; }
  bool PointerCaptured() const { return Captured; }
  int MoveDragCount() const { return MoveDrags; }
  int ResizeDragCount() const { return ResizeDrags; }
  TPointI ScreenPosition() const { return Position; }
  // The window as the user resizes it (the owner hears WindowResized).
  void Resize(int Width, int Height);
  // A new scale factor, as when the window moves to another screen.
  void SetScaleFactor(double Value);

  // Paints the pending dirty area now (ProcessMessages does this for every window).
  void PaintPending();
  bool HasPendingPaint() const { return !Dirty.empty(); }
  // The rectangles of the last paint, in logical pixels.
  const std::vector<TRectI>& LastPaintedRects() const { return LastPainted; }
  int PaintCount() const { return Paints; }
  // Device pixels, premultiplied 0xAARRGGBB, rows top-down.
  int PixelWidth() const { return DeviceWidth; }
  int PixelHeight() const { return DeviceHeight; }
  const std::vector<uint32_t>& Pixels() const { return Buffer; }
  // The pixel under the logical point (X, Y); 0 outside.
  uint32_t PixelAt(int X, int Y) const;

  // Synthetic input at logical client coordinates. Shift adds modifiers; the buttons held
  // are added by the window itself.
  void MouseMove(float X, float Y, TShiftState Shift = {});
  void MouseDown(TMouseButton Button, float X, float Y, TShiftState Shift = {});
  void MouseUp(TMouseButton Button, float X, float Y, TShiftState Shift = {});
  // Move, press and release.
  void Click(float X, float Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // Two clicks, the second press carrying ssDouble.
  void DoubleClick(float X, float Y);
  // Presses at From, moves in Steps to To, releases there.
  void Drag(float FromX, float FromY, float ToX, float ToY, int Steps = 4);
  void Wheel(int Delta, float X, float Y, TShiftState Shift = {});
  void MouseLeave();
  void KeyDown(TKeyCode Key, TShiftState Shift = {});
  void KeyUp(TKeyCode Key, TShiftState Shift = {});
  // Key down and up.
  void PressKey(TKeyCode Key, TShiftState Shift = {});
  // Types UTF-8 text as character input, one UTF-16 unit at a time.
  void Type(std::string_view Text);
  // A drag of files from outside: enters at (X, Y), returns whether it would be accepted.
  bool DragFilesOver(const std::vector<std::string>& Files, float X, float Y);
  void DragFilesLeave();
  // Drags the files over (X, Y) and drops them; returns whether the drop was accepted.
  bool DropFiles(const std::vector<std::string>& Files, float X, float Y);
  // The title bar's close button.
  bool RequestClose();

 private:
  void ResizeBuffer();
  TShiftState Buttons() const;

  TOffscreenBackend& Backend;
  IWindowEvents& Events;
  std::string TitleText;
  int Width = 1, Height = 1;
  int MinWidth = 0, MinHeight = 0;
  double Scale = 1;
  int DeviceWidth = 1, DeviceHeight = 1;
  std::vector<uint32_t> Buffer;
  std::vector<TRectI> Dirty;
  std::vector<TRectI> LastPainted;
  int Paints = 0;
  bool IsVisible = false;
  bool IsModal = false;
  bool IsTransparent = false;
  bool Captured = false;
  TCursor CursorValue = cr::Default;
  int MoveDrags = 0, ResizeDrags = 0;
  TPointI Position{100, 100};
  bool LeftDown = false, RightDown = false, MiddleDown = false;
  float PointerX = -1, PointerY = -1;
};

class TOffscreenBackend final : public TPlatformBackend {
 public:
  TOffscreenBackend();
  ~TOffscreenBackend() override;

  std::string_view Name() const override { return "offscreen"; }
  std::unique_ptr<IPlatformWindow> CreateWindow(IWindowEvents& Events) override;
  void WakeUp() override {}
  void ProcessMessages() override;
  // Handles pending work, moving the virtual clock from timer to timer until Done holds.
  // Without a timer to wait for, reports the endless wait through OnUnscripted.
  void RunUntil(const std::function<bool()>& Done) override;
  // Runs the next modal script (ExpectModal) while the window is shown modally.
  void RunModal(IPlatformWindow& Window, const std::function<bool()>& Done) override;
  double NowMilliseconds() const override { return Now; }
  uint64_t StartTimer(unsigned Interval, std::function<void()> Callback) override;
  void StopTimer(uint64_t Handle) override;
  void PostIdle(std::function<void()> Callback) override;
  std::optional<std::string> OpenFileDialog(IPlatformWindow* Parent,
                                            TFileDialogRequest& Request) override;
  std::optional<std::string> SaveFileDialog(IPlatformWindow* Parent,
                                            TFileDialogRequest& Request) override;
  std::optional<std::string> SelectFolderDialog(IPlatformWindow* Parent, const std::string& Title,
                                                const std::string& InitialDir) override;
  int PopupMenu(IPlatformWindow* Parent, const std::vector<TMenuEntry>& Entries,
                TPointI ScreenPoint) override;
  TModalResult MessageBox(IPlatformWindow* Parent, const std::string& Title,
                          const std::string& Text, TMsgDlgType Type,
                          TMsgDlgButtons Buttons) override;
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(const std::string& Text) override { Clipboard = Text; }
  bool OpenUri(IPlatformWindow* Parent, const std::string& Uri) override;

  // The virtual clock: fires every timer that falls due within Milliseconds, in time order,
  // handling pending work after each.
  void AdvanceTime(double Milliseconds);
  int ActiveTimerCount() const { return static_cast<int>(Timers.size()); }

  // Scripts, answered in the order given. A dialog answer of std::nullopt cancels.
  void ExpectOpenDialog(std::optional<std::string> Answer);
  void ExpectSaveDialog(std::optional<std::string> Answer);
  void ExpectFolderDialog(std::optional<std::string> Answer);
  // Chooses the entry with that caption; std::nullopt dismisses the menu.
  void ExpectMenu(std::optional<std::string> Caption);
  void ExpectMessageBox(TModalResult Answer);
  // Runs while the next modal form is shown; it must set the form's ModalResult or close it.
  void ExpectModal(std::function<void()> Script);
  // Scripts that have not been used yet.
  int PendingScripts() const;

  // What the program showed.
  struct TShownMessage {
    std::string Title, Text;
    TMsgDlgType Type;
  };
  struct TShownDialog {
    std::string Kind;  // "open", "save", "folder"
    TFileDialogRequest Request;
  };
  const std::vector<TShownMessage>& Messages() const { return ShownMessages; }
  const std::vector<TShownDialog>& Dialogs() const { return ShownDialogs; }
  const std::vector<std::vector<TMenuEntry>>& Menus() const { return ShownMenus; }
  const std::vector<TPointI>& MenuPoints() const { return ShownMenuPoints; }
  const std::vector<std::string>& OpenedUris() const { return Opened; }
  // Every window created and not yet destroyed, oldest first.
  const std::vector<TOffscreenWindow*>& Windows() const { return WindowList; }
  TOffscreenWindow* LastShownWindow() const { return LastShown; }

  // Called with a description of every unscripted dialog, message box, menu or modal form,
  // and of a wait that can never end. The default raises EInvalidOperation.
  std::function<void(const std::string& What)> OnUnscripted;

 private:
  friend class TOffscreenWindow;
  struct TTimerEntry {
    unsigned Interval;
    double Due;
    std::function<void()> Callback;
  };
  void Unscripted(const std::string& What);
  std::optional<std::string> FileDialog(std::string Kind,
                                        std::deque<std::optional<std::string>>& Script,
                                        TFileDialogRequest Request);
  // Fires the earliest timer due at or before Limit; false when none is.
  bool FireNextTimer(double Limit);

  double Now = 0;
  uint64_t NextHandle = 1;
  std::map<uint64_t, TTimerEntry> Timers;
  std::deque<std::function<void()>> IdleQueue;
  std::deque<std::optional<std::string>> OpenAnswers, SaveAnswers, FolderAnswers;
  std::deque<std::optional<std::string>> MenuAnswers;
  std::deque<TModalResult> MessageAnswers;
  std::deque<std::function<void()>> ModalScripts;
  std::vector<TShownMessage> ShownMessages;
  std::vector<TShownDialog> ShownDialogs;
  std::vector<std::vector<TMenuEntry>> ShownMenus;
  std::vector<TPointI> ShownMenuPoints;
  std::vector<std::string> Opened;
  std::string Clipboard;
  std::vector<TOffscreenWindow*> WindowList;
  TOffscreenWindow* LastShown = nullptr;
};

// The installed backend as the offscreen one; raises EInvalidOperation when another is in use.
TOffscreenBackend& OffscreenPlatform();
// Installs a fresh offscreen backend and returns it.
TOffscreenBackend& InstallOffscreenPlatform();
