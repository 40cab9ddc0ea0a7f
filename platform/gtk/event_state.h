#pragma once
// The shift state of a GDK input event.

#include <gtk/gtk.h>

#include "platform/input.h"

// Modifiers and held buttons of State (an event's state mask) as seen over Widget, with the
// virtual modifiers (Super, Meta) that the keymap assigns to the real ones added.
TShiftState EventShiftState(GtkWidget* Widget, guint State);
