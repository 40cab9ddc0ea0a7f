/*
 * Turns an event's state mask into the library's shift state, adding the virtual modifiers from
 * the keymap of the widget's display.
 */
#include "platform/gtk/event_state.h"

#include "platform/gtk/key_map.h"

TShiftState EventShiftState(GtkWidget* Widget, guint State) {
  auto state = static_cast<GdkModifierType>(State);
  gdk_keymap_add_virtual_modifiers(gdk_keymap_get_for_display(gtk_widget_get_display(Widget)),
                                   &state);
  return ShiftStateFromModifiers(state);
}
