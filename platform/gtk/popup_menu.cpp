/*
 * Builds a GtkMenu from a list of entries, pops it up at a screen point and runs the GLib main
 * loop until the menu closes, then returns the index of the activated entry. Each item stores its
 * entry index as object data. The activate and deactivate handlers write into a TMenuRun that
 * lives on RunPopupMenu's stack, so they are disconnected before that function returns. The menu
 * is ref-sunk, so RunPopupMenu holds it until the final unref.
 */
#include "platform/gtk/popup_menu.h"

namespace {

// Shared by the signal handlers: Chosen stays -1 when the menu closes with no item activated.
struct TMenuRun {
  int Chosen = -1;
  bool Closed = false;
};

GtkWidget* MenuItem(const TMenuEntry& Entry) {
  if (Entry.Caption == "-") return gtk_separator_menu_item_new();
  GtkWidget* item;
  // Radio entries also use a check item, drawn as a radio; an entry that is neither checked nor
  // radio becomes a plain item.
  if (Entry.Checked || Entry.RadioItem) {
    item = gtk_check_menu_item_new_with_label(Entry.Caption.c_str());
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), Entry.Checked);
    gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item), Entry.RadioItem);
  } else {
    item = gtk_menu_item_new_with_label(Entry.Caption.c_str());
  }
  gtk_widget_set_sensitive(item, Entry.Enabled);
  return item;
}

void OnActivate(GtkMenuItem* Item, gpointer Run) {
  static_cast<TMenuRun*>(Run)->Chosen =
      GPOINTER_TO_INT(g_object_get_data(G_OBJECT(Item), "pf-entry"));
}

void OnDeactivate(GtkMenuShell*, gpointer Run) {
  static_cast<TMenuRun*>(Run)->Closed = true;
}

GtkWidget* BuildMenu(const std::vector<TMenuEntry>& Entries, TMenuRun& Run) {
  GtkWidget* menu = gtk_menu_new();
  g_object_ref_sink(menu);
  for (size_t i = 0; i < Entries.size(); ++i) {
    GtkWidget* item = MenuItem(Entries[i]);
    // The index is stored as pointer-sized data, so OnActivate reads it straight back with
    // GPOINTER_TO_INT.
    g_object_set_data(G_OBJECT(item), "pf-entry", GINT_TO_POINTER(static_cast<int>(i)));
    g_signal_connect(item, "activate", G_CALLBACK(OnActivate), &Run);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  g_signal_connect(menu, "deactivate", G_CALLBACK(OnDeactivate), &Run);
  gtk_widget_show_all(menu);
  return menu;
}

}  // namespace

int RunPopupMenu(GtkWidget* Anchor, const std::vector<TMenuEntry>& Entries, TPointI ScreenPoint) {
  TMenuRun run;
  GtkWidget* menu = BuildMenu(Entries, run);
  GdkWindow* window = Anchor ? gtk_widget_get_window(Anchor) : nullptr;
  gint originX = 0, originY = 0;
  if (window) {
    gtk_menu_attach_to_widget(GTK_MENU(menu), Anchor, nullptr);
    gdk_window_get_origin(window, &originX, &originY);
  } else {
    window = gdk_screen_get_root_window(gdk_screen_get_default());
  }
  // The point is made relative to the window's origin, e.g. screen (500, 300) over a window at
  // (100, 50) gives (400, 250); with the root window the origin stays 0.
  const GdkRectangle at{ScreenPoint.X - originX, ScreenPoint.Y - originY, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu), window, &at, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
  // GTK deactivates the menu before it activates the chosen item, both while handling the
  // same click; the loop looks at Closed only after that event has been handled whole.
  run.Closed = run.Closed || !gtk_widget_get_visible(menu);
  while (!run.Closed)
    g_main_context_iteration(nullptr, TRUE);
  // The handlers hold &run, which ends at return, so they are cut off before the destroy can emit
  // anything more.
  g_signal_handlers_disconnect_by_data(menu, &run);
  gtk_widget_destroy(menu);
  // Drops the reference taken by g_object_ref_sink in BuildMenu.
  g_object_unref(menu);
  return run.Chosen;
}
