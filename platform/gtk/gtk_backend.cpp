/*
 * Implements the platform backend on GTK and the GLib main loop. Timer and idle callbacks are
 * moved to the heap and run through GuardedCall. GLib's destroy notify frees them when their
 * source is removed. Timers repeat until StopTimer removes them, and Timers maps each returned
 * handle to its GLib source. Dialogs, menus and message boxes go to their helpers with the
 * parent's GtkWindow or nullptr. A GtkApplication, when one is registered for the id, is passed to
 * every new window.
 */
#include "platform/gtk/gtk_backend.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/application.h"
#include "platform/gtk/cursors.h"
#include "platform/gtk/file_dialogs.h"
#include "platform/gtk/gtk_window.h"
#include "platform/gtk/message_box.h"
#include "platform/gtk/popup_menu.h"

namespace {

using TCallback = std::function<void()>;

gboolean RunTimer(gpointer Callback) {
  GuardedCall(*static_cast<TCallback*>(Callback));
  // Keeps the source, so the timer repeats until StopTimer removes it.
  return G_SOURCE_CONTINUE;
}

gboolean RunIdle(gpointer Callback) {
  GuardedCall(*static_cast<TCallback*>(Callback));
  // Removes the source after one run; idle work is not tracked by handle.
  return G_SOURCE_REMOVE;
}

// GLib frees a source's callback only after its dispatch has returned, so a timer may stop
// itself from its own callback.
void FreeCallback(gpointer Callback) {
  delete static_cast<TCallback*>(Callback);
}

// A URI for Uri, which may also be a local path.
std::string AsUri(const std::string& Uri) {
  if (g_uri_peek_scheme(Uri.c_str())) return Uri;
  // A relative path such as "docs/manual.html" is made absolute against the current folder before
  // it becomes a file URI. If the conversion fails, the text is passed on unchanged.
  gchar* absolute = g_canonicalize_filename(Uri.c_str(), nullptr);
  gchar* uri = g_filename_to_uri(absolute, nullptr, nullptr);
  std::string result = uri ? uri : Uri;
  g_free(uri);
  g_free(absolute);
  return result;
}

}  // namespace

TGtkBackend::TGtkBackend(const char* ApplicationId) : Cursors(std::make_unique<TCursorCache>()) {
  // Without a valid id there is no GtkApplication, and no default icon name is set.
  if (!ApplicationId || !g_application_id_is_valid(ApplicationId)) return;
  // Registered but never run: the loop stays our own. Each start keeps its own windows, as
  // before, instead of handing its file to a running copy.
  App = gtk_application_new(ApplicationId, G_APPLICATION_NON_UNIQUE);
  if (!g_application_register(G_APPLICATION(App), nullptr, nullptr)) {
    g_object_unref(App);
    App = nullptr;
  }
  // Set even when registration failed.
  gtk_window_set_default_icon_name(ApplicationId);
}

TGtkBackend::~TGtkBackend() {
  // Removing each remaining source also frees its callback through FreeCallback.
  for (const auto& [handle, source] : Timers)
    g_source_remove(source);
  // Windows still open hold references of their own.
  if (App) g_object_unref(App);
}

std::unique_ptr<IPlatformWindow> TGtkBackend::CreateWindow(IWindowEvents& Events) {
  return std::make_unique<TGtkWindow>(*Cursors, Events, App);
}

void TGtkBackend::WakeUp() {
  g_main_context_wakeup(nullptr);
}

void TGtkBackend::ProcessMessages() {
  // Dispatches everything already pending without blocking, then returns.
  while (g_main_context_pending(nullptr))
    g_main_context_iteration(nullptr, FALSE);
}

void TGtkBackend::RunUntil(const std::function<bool()>& Done) {
  // Done is checked before each blocking iteration, so a Done that is already true returns at
  // once. After that it is checked again only when an event, timer, idle callback or WakeUp ends
  // the wait.
  while (!Done())
    g_main_context_iteration(nullptr, TRUE);
}

void TGtkBackend::RunModal(IPlatformWindow&, const std::function<bool()>& Done) {
  RunUntil(Done);
}

double TGtkBackend::NowMilliseconds() const {
  return static_cast<double>(g_get_monotonic_time()) / 1000.0;
}

uint64_t TGtkBackend::StartTimer(unsigned Interval, std::function<void()> Callback) {
  // An interval of 0 is raised to 1 ms.
  const guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, std::max(Interval, 1u), RunTimer,
                                          new TCallback(std::move(Callback)), FreeCallback);
  // Handles start at 1 and only grow, so 0 is never a handle and none is reused.
  const uint64_t handle = NextTimer++;
  Timers[handle] = source;
  return handle;
}

void TGtkBackend::StopTimer(uint64_t Handle) {
  const auto found = Timers.find(Handle);
  // Unknown or already stopped handles are ignored.
  if (found == Timers.end()) return;
  g_source_remove(found->second);
  Timers.erase(found);
}

void TGtkBackend::PostIdle(std::function<void()> Callback) {
  // Above GTK's layout (GTK_PRIORITY_RESIZE) and drawing (GDK_PRIORITY_REDRAW), below input.
  g_idle_add_full(G_PRIORITY_HIGH_IDLE, RunIdle, new TCallback(std::move(Callback)), FreeCallback);
}

std::optional<std::string> TGtkBackend::OpenFileDialog(IPlatformWindow* Parent,
                                                       TFileDialogRequest& Request) {
  return RunFileChooser(GtkWindowOf(Parent), GTK_FILE_CHOOSER_ACTION_OPEN, Request);
}

std::optional<std::string> TGtkBackend::SaveFileDialog(IPlatformWindow* Parent,
                                                       TFileDialogRequest& Request) {
  return RunFileChooser(GtkWindowOf(Parent), GTK_FILE_CHOOSER_ACTION_SAVE, Request);
}

std::optional<std::string> TGtkBackend::SelectFolderDialog(IPlatformWindow* Parent,
                                                           const std::string& Title,
                                                           const std::string& InitialDir) {
  TFileDialogRequest request;
  request.Title = Title;
  request.InitialDir = InitialDir;
  return RunFileChooser(GtkWindowOf(Parent), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, request);
}

int TGtkBackend::PopupMenu(IPlatformWindow* Parent, const std::vector<TMenuEntry>& Entries,
                           TPointI ScreenPoint) {
  auto* window = dynamic_cast<TGtkWindow*>(Parent);
  // A parent that is not a GTK window gives the menu no widget to attach to.
  return RunPopupMenu(window ? window->ClientArea() : nullptr, Entries, ScreenPoint);
}

TModalResult TGtkBackend::MessageBox(IPlatformWindow* Parent, const std::string& Title,
                                     const std::string& Text, TMsgDlgType Type,
                                     TMsgDlgButtons Buttons) {
  return RunMessageBox(GtkWindowOf(Parent), Title, Text, Type, Buttons);
}

std::string TGtkBackend::ClipboardText() {
  // Blocks in a nested main loop until the clipboard owner answers; no text gives an empty string.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

void TGtkBackend::SetClipboardText(const std::string& Text) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, Text.c_str(), static_cast<gint>(Text.size()));
  // Hands the text to a clipboard manager, where one runs, so that it outlives the program.
  gtk_clipboard_store(clipboard);
}

bool TGtkBackend::OpenUri(IPlatformWindow* Parent, const std::string& Uri) {
  GError* error = nullptr;
  const bool shown =
      gtk_show_uri_on_window(GtkWindowOf(Parent), AsUri(Uri).c_str(), GDK_CURRENT_TIME, &error);
  // The error's message is dropped; only success or failure is returned.
  if (error) g_error_free(error);
  return shown;
}
