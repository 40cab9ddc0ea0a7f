#pragma once
// Popup menus on GtkMenu.

#include <gtk/gtk.h>

#include <vector>

#include "platform/backend.h"

// Shows Entries at a screen point, over Anchor (a window's client area; nullptr: the screen),
// and waits until the menu has closed. Returns the index of the chosen entry, or -1.
int RunPopupMenu(GtkWidget* Anchor, const std::vector<TMenuEntry>& Entries, TPointI ScreenPoint);
