#pragma once
// The windowing backend: what the platform components (application, forms, timers, dialogs,
// menus, clipboard, shell) need from a windowing system. Two implementations exist: GTK for
// the desktop and an offscreen one for tests and headless rendering. Nothing here names a
// toolkit type, so no code above this layer depends on one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/input.h"

// A rectangle of whole logical pixels (X, Y, Width, Height).
struct TRectI {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  friend bool operator==(const TRectI&, const TRectI&) = default;
};

struct TPointI {
  int X = 0, Y = 0;
  friend bool operator==(const TPointI&, const TPointI&) = default;
};

// Where a window's painting goes: blocks of premultiplied 0xAARRGGBB pixels in device
// pixels (logical pixels times the window's scale factor).
class IPixelSink {
 public:
  virtual void DrawPixels(int X, int Y, const uint32_t* Pixels, int Stride, int Width,
                          int Height) = 0;

 protected:
  ~IPixelSink() = default;
};

// What a drag over a window carries. Files are local paths taken from a URI list.
struct TDropData {
  std::vector<std::string> Files;
};

// What a backend window reports to its owner (a form). Coordinates are logical client pixels.
class IWindowEvents {
 public:
  // Paint the dirty rectangles into Sink. Scale is the window's current scale factor.
  virtual void WindowPaint(std::span<const TRectI> Dirty, IPixelSink& Sink) = 0;
  // The client area has a new size or scale factor.
  virtual void WindowResized(int Width, int Height, double Scale) = 0;
  virtual void WindowMouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) = 0;
  virtual void WindowMouseMove(TShiftState Shift, float X, float Y) = 0;
  virtual void WindowMouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) = 0;
  // Delta is 120 per notch, positive away from the user.
  virtual void WindowMouseWheel(TShiftState Shift, int Delta, float X, float Y) = 0;
  virtual void WindowMouseLeave() = 0;
  virtual void WindowKeyDown(TKeyCode& Key, TShiftState Shift) = 0;
  virtual void WindowKeyUp(TKeyCode& Key, TShiftState Shift) = 0;
  // Text typed or composed by an input method, one UTF-16 unit at a time.
  virtual void WindowCharInput(char16_t Char, TShiftState Shift) = 0;
  // A drag hovers at (X, Y); returns whether a drop there would be accepted.
  virtual bool WindowDragOver(const TDropData& Data, float X, float Y) = 0;
  virtual void WindowDragLeave() = 0;
  virtual void WindowDrop(const TDropData& Data, float X, float Y) = 0;
  // The user asks to close the window; returns false to keep it open.
  virtual bool WindowCloseQuery() = 0;
  // The window has been closed (hidden); it may be shown again.
  virtual void WindowClosed() = 0;

 protected:
  ~IWindowEvents() = default;
};

// A top-level window with one client area that its owner paints.
class IPlatformWindow {
 public:
  virtual ~IPlatformWindow() = default;
  virtual void SetTitle(const std::string& Title) = 0;
  virtual void SetClientSize(int Width, int Height) = 0;
  virtual void SetMinClientSize(int Width, int Height) = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Device pixels per logical pixel (2 on a HiDPI screen).
  virtual double ScaleFactor() const = 0;
  // Per-pixel transparency where the screen offers it; returns whether it does.
  virtual bool SetTransparent(bool Value) = 0;
  // Shows the window, centred on the screen or on Parent when given.
  virtual void Show(IPlatformWindow* Parent) = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  virtual void SetModal(bool Value) = 0;
  // Asks for WindowPaint of R (logical pixels) soon.
  virtual void Invalidate(const TRectI& R) = 0;
  virtual void SetCursor(TCursor Cursor) = 0;
  // Keeps pointer events coming to this window while a button is held outside it.
  virtual void SetPointerCapture(bool Value) = 0;
  virtual TPointI ClientToScreen(TPointI P) const = 0;
  virtual TPointI ScreenToClient(TPointI P) const = 0;
  // Lets the window manager move or resize the window with the pointer (button held).
  virtual void BeginMoveDrag() = 0;
  virtual void BeginResizeDrag() = 0;
};

// One entry of a popup menu; an entry with the caption "-" is a separator.
struct TMenuEntry {
  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  bool RadioItem = false;
};

struct TFileDialogRequest {
  std::string Title;
  // "Name|*.a;*.b|Other|*.c" pairs.
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  bool OverwritePrompt = false;
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
enum TModalResult { mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrClose };

class TPlatformBackend {
 public:
  virtual ~TPlatformBackend() = default;
  // "gtk" or "offscreen".
  virtual std::string_view Name() const = 0;

  virtual std::unique_ptr<IPlatformWindow> CreateWindow(IWindowEvents& Events) = 0;

  // Makes a waiting RunUntil look at its condition again.
  virtual void WakeUp() = 0;
  // Handles the events that are pending now, without waiting.
  virtual void ProcessMessages() = 0;
  // Handles events, waiting for them, until Done returns true (modal forms, waits).
  virtual void RunUntil(const std::function<bool()>& Done) = 0;
  // A modal loop for Window: handles events until Done returns true. The offscreen backend
  // runs the test's script for the window instead.
  virtual void RunModal(IPlatformWindow& Window, const std::function<bool()>& Done) = 0;

  // Monotonic time in milliseconds (the offscreen backend's virtual clock).
  virtual double NowMilliseconds() const = 0;
  // Calls Callback every Interval milliseconds until StopTimer; returns a non-zero handle.
  virtual uint64_t StartTimer(unsigned Interval, std::function<void()> Callback) = 0;
  virtual void StopTimer(uint64_t Handle) = 0;
  // Calls Callback once, when the pending events have been handled.
  virtual void PostIdle(std::function<void()> Callback) = 0;

  // File dialogs return the chosen path, or nothing when cancelled. FilterIndex is updated.
  virtual std::optional<std::string> OpenFileDialog(IPlatformWindow* Parent,
                                                    TFileDialogRequest& Request) = 0;
  virtual std::optional<std::string> SaveFileDialog(IPlatformWindow* Parent,
                                                    TFileDialogRequest& Request) = 0;
  virtual std::optional<std::string> SelectFolderDialog(IPlatformWindow* Parent,
                                                        const std::string& Title,
                                                        const std::string& InitialDir) = 0;
  // Shows the menu at a screen point and waits; returns the chosen entry, or -1.
  virtual int PopupMenu(IPlatformWindow* Parent, const std::vector<TMenuEntry>& Entries,
                        TPointI ScreenPoint) = 0;
  virtual TModalResult MessageBox(IPlatformWindow* Parent, const std::string& Title,
                                  const std::string& Text, TMsgDlgType Type,
                                  TMsgDlgButtons Buttons) = 0;

  // UTF-8 text of the clipboard; empty when it holds no text.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& Text) = 0;
  // Opens a URL, or a file in the desktop's default program; false when that failed.
  virtual bool OpenUri(IPlatformWindow* Parent, const std::string& Uri) = 0;
};

// The backend in use. Raises EInvalidOperation before one is installed.
TPlatformBackend& Platform();
bool PlatformInstalled();
// Makes Backend the one in use (replacing and freeing any earlier one).
void InstallPlatform(std::unique_ptr<TPlatformBackend> Backend);
void UninstallPlatform();
