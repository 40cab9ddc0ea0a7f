#pragma once
// Mouse input of a window's drawing area, reported to its owner: presses (a double click's
// second press carries ssDouble), releases, motion, leaving and the wheel.

#include <gtk/gtk.h>

#include "platform/backend.h"
#include "platform/gtk/scroll_accumulator.h"

class TPointerInput {
 public:
  TPointerInput(GtkWidget* Area, IWindowEvents& Events);
  ~TPointerInput();
  TPointerInput(const TPointerInput&) = delete;
  TPointerInput& operator=(const TPointerInput&) = delete;

  // The last button press: the window manager starts a move or resize from it.
  struct TPress {
    guint Button = 0;
    int RootX = 0, RootY = 0;
    guint32 Time = 0;
  };
  const TPress& LastPress() const { return Press; }

 private:
  static gboolean OnPress(GtkWidget*, GdkEventButton* Event, gpointer Self);
  static gboolean OnRelease(GtkWidget*, GdkEventButton* Event, gpointer Self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* Event, gpointer Self);
  static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* Event, gpointer Self);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* Event, gpointer Self);
  static gboolean OnGrabBroken(GtkWidget*, GdkEventGrabBroken* Event, gpointer Self);

  void Pressed(const GdkEventButton& Event);
  void Released(const GdkEventButton& Event);
  void Scrolled(const GdkEventScroll& Event);
  // Releases every button still held, as when a grab of another window ended the press.
  void ReleaseHeld();
  // After the last button came up outside the window: the hover ends only now, since the
  // pointer left while the press kept the events here.
  void LeaveIfOutside();

  GtkWidget* Area;
  IWindowEvents& Events;
  TPress Press;
  TScrollAccumulator Wheel;
  guint HeldButtons = 0;  // GDK button masks of the presses reported and not yet released
  bool Inside = false;
  double LastX = 0, LastY = 0;
};
