#pragma once
// Keyboard input of a window's drawing area: key downs and ups as key codes, and text through
// an input method context (compose sequences, dead keys, IBus), one UTF-16 unit at a time.

#include <gtk/gtk.h>

#include <string>

#include "platform/backend.h"

class TKeyboardInput {
 public:
  TKeyboardInput(GtkWidget* Area, IWindowEvents& Events);
  ~TKeyboardInput();
  TKeyboardInput(const TKeyboardInput&) = delete;
  TKeyboardInput& operator=(const TKeyboardInput&) = delete;

 private:
  static void OnRealize(GtkWidget* Widget, gpointer Self);
  static void OnUnrealize(GtkWidget* Widget, gpointer Self);
  static gboolean OnFocus(GtkWidget* Widget, GdkEventFocus* Event, gpointer Self);
  static gboolean OnKeyPress(GtkWidget* Widget, GdkEventKey* Event, gpointer Self);
  static gboolean OnKeyRelease(GtkWidget* Widget, GdkEventKey* Event, gpointer Self);
  static void OnCommit(GtkIMContext* Context, const gchar* Text, gpointer Self);

  void KeyPressed(GdkEventKey& Event);
  void KeyReleased(GdkEventKey& Event);
  // The key's code; for a key whose keyval has none (shifted punctuation, a letter of a
  // non-Latin layout), the code of another keyval on the same key.
  TKeyCode KeyCodeOf(const GdkEventKey& Event) const;
  void DeliverText(const std::string& Text, TShiftState Shift);

  GtkWidget* Area;
  IWindowEvents& Events;
  GtkIMContext* InputMethod;
  // While a key press is being filtered, committed text waits here, so that it follows the
  // key down as it does on other desktops.
  bool Filtering = false;
  std::string Committed;
};
