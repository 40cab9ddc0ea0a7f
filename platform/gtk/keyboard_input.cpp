/*
 * Turns key events on the drawing area into key down, key up and character calls on IWindowEvents,
 * passing every event through a GTK input-method context first. The constructor connects the
 * area's signals and the context's commit signal. Realize and unrealize attach the context to the
 * area's GdkWindow and detach it, and focus changes are forwarded to the context. Text committed
 * while a press is being filtered is buffered in Committed and delivered after the key down; text
 * committed at any other time is delivered at once with an empty shift state.
 */
#include "platform/gtk/keyboard_input.h"

#include "platform/application.h"
#include "platform/gtk/event_state.h"
#include "platform/gtk/key_map.h"
#include "runtime/unicode.h"

TKeyboardInput::TKeyboardInput(GtkWidget* Area, IWindowEvents& Events)
    : Area(Area), Events(Events), InputMethod(gtk_im_multicontext_new()) {
  // Without can-focus the area never takes keyboard focus and gets no key events; the focus grab
  // in TPointerInput::Pressed depends on this too.
  gtk_widget_set_can_focus(Area, TRUE);
  gtk_widget_add_events(Area, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(InputMethod, "commit", G_CALLBACK(OnCommit), this);
  g_signal_connect(Area, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(Area, "unrealize", G_CALLBACK(OnUnrealize), this);
  g_signal_connect(Area, "focus-in-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(Area, "focus-out-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(Area, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(Area, "key-release-event", G_CALLBACK(OnKeyRelease), this);
  // A widget that is already realized emits no further realize signal, so the context is attached
  // here instead.
  if (gtk_widget_get_realized(Area)) OnRealize(Area, this);
}

TKeyboardInput::~TKeyboardInput() {
  // Both disconnects come before the unref, so neither the area nor the context can call back into
  // a destroyed object.
  g_signal_handlers_disconnect_by_data(Area, this);
  g_signal_handlers_disconnect_by_data(InputMethod, this);
  gtk_im_context_set_client_window(InputMethod, nullptr);
  g_object_unref(InputMethod);
}

void TKeyboardInput::OnRealize(GtkWidget* Widget, gpointer Self) {
  gtk_im_context_set_client_window(static_cast<TKeyboardInput*>(Self)->InputMethod,
                                   gtk_widget_get_window(Widget));
}

void TKeyboardInput::OnUnrealize(GtkWidget*, gpointer Self) {
  gtk_im_context_set_client_window(static_cast<TKeyboardInput*>(Self)->InputMethod, nullptr);
}

gboolean TKeyboardInput::OnFocus(GtkWidget*, GdkEventFocus* Event, gpointer Self) {
  GtkIMContext* im = static_cast<TKeyboardInput*>(Self)->InputMethod;
  if (Event->in)
    gtk_im_context_focus_in(im);
  else
    gtk_im_context_focus_out(im);
  // FALSE lets GTK's own handlers see the focus change as well.
  return FALSE;
}

gboolean TKeyboardInput::OnKeyPress(GtkWidget*, GdkEventKey* Event, gpointer Self) {
  GuardedCall([&] { static_cast<TKeyboardInput*>(Self)->KeyPressed(*Event); });
  // TRUE stops the key event here, so GTK does not also handle it.
  return TRUE;
}

gboolean TKeyboardInput::OnKeyRelease(GtkWidget*, GdkEventKey* Event, gpointer Self) {
  GuardedCall([&] { static_cast<TKeyboardInput*>(Self)->KeyReleased(*Event); });
  return TRUE;
}

void TKeyboardInput::OnCommit(GtkIMContext*, const gchar* Text, gpointer Self) {
  auto* self = static_cast<TKeyboardInput*>(Self);
  // Text committed from inside the filter call is held back until KeyPressed has reported the key
  // down.
  if (self->Filtering) {
    self->Committed += Text;
    return;
  }
  // Text an input method commits later (IBus answers asynchronously, a candidate chosen with
  // the mouse) belongs to no key.
  GuardedCall([&] { self->DeliverText(Text, {}); });
}

void TKeyboardInput::KeyPressed(GdkEventKey& Event) {
  const TShiftState shift = EventShiftState(Area, Event.state);
  // The flag is set only around the filter call, and the buffer is cleared first, so no text left
  // from an earlier press can leak into this one.
  Filtering = true;
  Committed.clear();
  const bool filtered = gtk_im_context_filter_keypress(InputMethod, &Event);
  Filtering = false;
  const std::string text = std::move(Committed);
  // A key the input method keeps (a dead key, a compose sequence, a pre-edit) is no key down.
  if (filtered && text.empty()) return;
  TKeyCode key = KeyCodeOf(Event);
  // The control character applies only to keys the input method let through. For example, an
  // unfiltered Ctrl+C gives the key down for 'C', then any committed text, then character 3.
  const char16_t control = filtered ? 0 : ControlCharacter(key, shift);
  // A key with no code gets no key down, but its committed text is still delivered.
  if (key) Events.WindowKeyDown(key, shift);
  DeliverText(text, shift);
  if (control) Events.WindowCharInput(control, shift);
}

void TKeyboardInput::KeyReleased(GdkEventKey& Event) {
  // A release the input method consumes is not reported.
  if (gtk_im_context_filter_keypress(InputMethod, &Event)) return;
  TKeyCode key = KeyCodeOf(Event);
  if (key) Events.WindowKeyUp(key, EventShiftState(Area, Event.state));
}

TKeyCode TKeyboardInput::KeyCodeOf(const GdkEventKey& Event) const {
  if (const TKeyCode key = KeyCodeFromKeyval(Event.keyval)) return key;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(Area));
  guint* keyvals = nullptr;
  gint count = 0;
  TKeyCode key = 0;
  // The fallback tries every keyval bound to the hardware key, across groups and levels, and the
  // first one with a code wins. The list is freed whether or not the lookup succeeded; freeing
  // nullptr does nothing.
  if (gdk_keymap_get_entries_for_keycode(keymap, Event.hardware_keycode, nullptr, &keyvals, &count))
    for (gint i = 0; i < count && !key; ++i)
      key = KeyCodeFromKeyval(keyvals[i]);
  g_free(keyvals);
  return key;
}

void TKeyboardInput::DeliverText(const std::string& Text, TShiftState Shift) {
  // Each char16_t unit the conversion yields is a separate event; empty text sends none.
  for (char16_t unit : Utf8ToUtf16(Text))
    Events.WindowCharInput(unit, Shift);
}
