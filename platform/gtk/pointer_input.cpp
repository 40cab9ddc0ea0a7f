/*
 * Translates GDK button, motion, crossing, scroll and grab-broken events on the drawing area into
 * IWindowEvents calls. Pressed and Released keep HeldButtons, so an up is reported only for a down
 * that was. ReleaseHeld reports the missing ups when a grab is broken. Motion and crossing events
 * keep LastX, LastY and Inside up to date, so that these ups and a late leave can still be
 * reported. Wheel turns notched and smooth scrolling into deltas, and Press records the last
 * reported press for window-manager drags.
 */
#include "platform/gtk/pointer_input.h"

#include <optional>

#include "platform/application.h"
#include "platform/gtk/event_state.h"
#include "platform/gtk/key_map.h"

namespace {

struct TButtonInfo {
  guint Number;
  TMouseButton Button;
  guint Mask;
};

// Each mask both marks the button in HeldButtons and adds it to or removes it from an event's
// state; buttons not listed here are ignored.
constexpr TButtonInfo Buttons[] = {
    {GDK_BUTTON_PRIMARY, mbLeft, GDK_BUTTON1_MASK},
    {GDK_BUTTON_MIDDLE, mbMiddle, GDK_BUTTON2_MASK},
    {GDK_BUTTON_SECONDARY, mbRight, GDK_BUTTON3_MASK},
};

// The library knows three buttons; the others (back, forward) are not reported.
std::optional<TButtonInfo> ButtonInfo(guint Number) {
  for (const TButtonInfo& info : Buttons)
    if (info.Number == Number) return info;
  return std::nullopt;
}

// GDK queues a double click's GDK_2BUTTON_PRESS right behind its second GDK_BUTTON_PRESS;
// that press is then reported once, by the double-click event.
bool DoubleClickFollows(const GdkEventButton& Event) {
  // gdk_event_peek returns a copy that must be freed. The window and button must both match, so a
  // double click elsewhere, or with another button, does not suppress this press.
  GdkEvent* next = gdk_event_peek();
  const bool follows = next && next->type == GDK_2BUTTON_PRESS &&
                       next->button.window == Event.window && next->button.button == Event.button;
  if (next) gdk_event_free(next);
  return follows;
}

}  // namespace

TPointerInput::TPointerInput(GtkWidget* Area, IWindowEvents& Events) : Area(Area), Events(Events) {
  // GDK_SMOOTH_SCROLL_MASK is what lets touchpads send GDK_SCROLL_SMOOTH deltas.
  gtk_widget_add_events(Area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                  GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                  GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
  g_signal_connect(Area, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(Area, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(Area, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(Area, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(Area, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(Area, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(Area, "grab-broken-event", G_CALLBACK(OnGrabBroken), this);
}

TPointerInput::~TPointerInput() {
  g_signal_handlers_disconnect_by_data(Area, this);
}

gboolean TPointerInput::OnPress(GtkWidget*, GdkEventButton* Event, gpointer Self) {
  GuardedCall([&] { static_cast<TPointerInput*>(Self)->Pressed(*Event); });
  return TRUE;
}

gboolean TPointerInput::OnRelease(GtkWidget*, GdkEventButton* Event, gpointer Self) {
  GuardedCall([&] { static_cast<TPointerInput*>(Self)->Released(*Event); });
  return TRUE;
}

gboolean TPointerInput::OnMotion(GtkWidget* Widget, GdkEventMotion* Event, gpointer Self) {
  auto* self = static_cast<TPointerInput*>(Self);
  // The position is saved even if the report throws, so that ReleaseHeld can place its ups at the
  // last point it knew.
  self->LastX = Event->x;
  self->LastY = Event->y;
  const TShiftState shift = EventShiftState(Widget, Event->state);
  GuardedCall([&] {
    self->Events.WindowMouseMove(shift, static_cast<float>(Event->x), static_cast<float>(Event->y));
  });
  return TRUE;
}

gboolean TPointerInput::OnCrossing(GtkWidget*, GdkEventCrossing* Event, gpointer Self) {
  auto* self = static_cast<TPointerInput*>(Self);
  // An enter only marks the pointer as inside. A leave also clears the wheel's leftover, so a
  // partial scroll does not carry over to the next visit.
  self->Inside = Event->type == GDK_ENTER_NOTIFY;
  if (self->Inside) return FALSE;
  self->Wheel.Reset();
  GuardedCall([&] { self->Events.WindowMouseLeave(); });
  return FALSE;
}

gboolean TPointerInput::OnScroll(GtkWidget*, GdkEventScroll* Event, gpointer Self) {
  GuardedCall([&] { static_cast<TPointerInput*>(Self)->Scrolled(*Event); });
  return TRUE;
}

gboolean TPointerInput::OnGrabBroken(GtkWidget*, GdkEventGrabBroken*, gpointer Self) {
  GuardedCall([&] { static_cast<TPointerInput*>(Self)->ReleaseHeld(); });
  // FALSE lets GTK go on handling the broken grab.
  return FALSE;
}

void TPointerInput::Pressed(const GdkEventButton& Event) {
  const std::optional<TButtonInfo> info = ButtonInfo(Event.button);
  // A triple click repeats the third press, which came as an ordinary press.
  if (!info || Event.type == GDK_3BUTTON_PRESS) return;
  // A double click arrives as press, release, press, 2BUTTON_PRESS, release; skipping the second
  // plain press reports down, up, down with ssDouble, up.
  if (Event.type == GDK_BUTTON_PRESS && DoubleClickFollows(Event)) return;
  // Taking focus on a press sends the keyboard events to this area.
  gtk_widget_grab_focus(Area);
  Press = {Event.button, static_cast<int>(Event.x_root), static_cast<int>(Event.y_root),
           Event.time};
  HeldButtons |= info->Mask;
  LastX = Event.x;
  LastY = Event.y;
  // The state mask is the one before the event; the library counts the new button in.
  TShiftState shift = EventShiftState(Area, Event.state | info->Mask);
  if (Event.type == GDK_2BUTTON_PRESS) shift.Include(ssDouble);
  Events.WindowMouseDown(info->Button, shift, static_cast<float>(Event.x),
                         static_cast<float>(Event.y));
}

void TPointerInput::Released(const GdkEventButton& Event) {
  const std::optional<TButtonInfo> info = ButtonInfo(Event.button);
  // A release whose press was never reported is dropped, so every up matches an earlier down.
  if (!info || !(HeldButtons & info->Mask)) return;
  HeldButtons &= ~info->Mask;
  LastX = Event.x;
  LastY = Event.y;
  // The state mask still holds the released button; the library reports the ones left.
  const TShiftState shift = EventShiftState(Area, Event.state & ~info->Mask);
  Events.WindowMouseUp(info->Button, shift, static_cast<float>(Event.x),
                       static_cast<float>(Event.y));
  LeaveIfOutside();
}

void TPointerInput::ReleaseHeld() {
  for (const TButtonInfo& info : Buttons) {
    if (!(HeldButtons & info.Mask)) continue;
    HeldButtons &= ~info.Mask;
    // No event state is at hand here, so the shift state holds only the buttons still down, with
    // no keys. With left and right held, left comes up carrying ssRight, then right comes up with
    // neither.
    Events.WindowMouseUp(info.Button, ShiftStateFromModifiers(HeldButtons),
                         static_cast<float>(LastX), static_cast<float>(LastY));
  }
  LeaveIfOutside();
}

void TPointerInput::LeaveIfOutside() {
  // The leave is reported only once no button is held and the pointer is outside.
  if (HeldButtons == 0 && !Inside) Events.WindowMouseLeave();
}

void TPointerInput::Scrolled(const GdkEventScroll& Event) {
  int delta = 0;
  switch (Event.direction) {
    case GDK_SCROLL_UP:
    case GDK_SCROLL_DOWN:
      // Each notch goes through Wheel, which decides the delta.
      delta = Wheel.Step(Event.direction == GDK_SCROLL_UP);
      break;
    case GDK_SCROLL_SMOOTH:
      delta = Wheel.Smooth(Event.delta_y);
      // A stop event, at the end of a touchpad gesture, clears what Wheel has kept, so it cannot
      // add to the next gesture.
      if (gdk_event_is_scroll_stop_event(reinterpret_cast<const GdkEvent*>(&Event))) Wheel.Reset();
      break;
    default:  // the library has no horizontal wheel
      return;
  }
  // A zero delta reports nothing.
  if (delta == 0) return;
  Events.WindowMouseWheel(EventShiftState(Area, Event.state), delta, static_cast<float>(Event.x),
                          static_cast<float>(Event.y));
}
