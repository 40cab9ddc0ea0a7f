#pragma once
// The GTK 3 backend: windows on GtkWindow, waiting, timers and idle work on GLib's main loop,
// GTK's file choosers, message dialogs, menus and clipboard. GTK must be initialised before
// the first window; the main loop, timers and idle work are GLib's alone.

#include <cstdint>
#include <map>

#include "platform/backend.h"

class TCursorCache;
typedef struct _GtkApplication GtkApplication;

class TGtkBackend final : public TPlatformBackend {
 public:
  // With a valid ApplicationId, windows belong to a GtkApplication of that id and show the
  // icon of that name.
  explicit TGtkBackend(const char* ApplicationId = nullptr);
  ~TGtkBackend() override;

  std::string_view Name() const override { return "gtk"; }
  std::unique_ptr<IPlatformWindow> CreateWindow(IWindowEvents& Events) override;
  void WakeUp() override;
  void ProcessMessages() override;
  void RunUntil(const std::function<bool()>& Done) override;
  // A modal form's window is modal for GTK already; its loop is the ordinary one.
  void RunModal(IPlatformWindow& Window, const std::function<bool()>& Done) override;
  double NowMilliseconds() const override;
  uint64_t StartTimer(unsigned Interval, std::function<void()> Callback) override;
  void StopTimer(uint64_t Handle) override;
  // Runs after the pending input, before GTK lays out and draws the next frame, so that the
  // areas it invalidates are painted in that same frame.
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
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& Text) override;
  bool OpenUri(IPlatformWindow* Parent, const std::string& Uri) override;

 private:
  // Timer handles and the GLib sources behind them.
  std::map<uint64_t, unsigned> Timers;
  uint64_t NextTimer = 1;
  std::unique_ptr<TCursorCache> Cursors;
  GtkApplication* App = nullptr;
};
