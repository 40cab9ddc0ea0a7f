// A minimal GTK picture viewer, the floor of a GTK program for bench/window/window_bench.py:
// it loads a picture whole with GdkPixbuf (as the studio must, to crop it at full
// resolution), shows it fitted to its window, and draws a square frame that the pointer drags,
// as the studio's crop frame is dragged. Nothing else: no styles, no previews.
//
//   picture_viewer PICTURE [WIDTH HEIGHT]   (the window's size; 923 x 761 as the studio's)

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double FrameSide = 60;

struct TViewer {
  GdkPixbuf* Picture = nullptr;
  cairo_surface_t* Shown = nullptr;  // the picture at its fitted size
  int ShownWidth = 0, ShownHeight = 0;
  double FrameX = -1, FrameY = -1;  // the frame's centre; -1: the window's centre
  bool Dragging = false;
  double GrabX = 0, GrabY = 0;
};

void FrameRect(const TViewer& V, GtkWidget* Area, GdkRectangle& R) {
  const double cx = V.FrameX < 0 ? gtk_widget_get_allocated_width(Area) / 2.0 : V.FrameX;
  const double cy = V.FrameY < 0 ? gtk_widget_get_allocated_height(Area) / 2.0 : V.FrameY;
  R = {int(cx - FrameSide / 2) - 2, int(cy - FrameSide / 2) - 2, int(FrameSide) + 5,
       int(FrameSide) + 5};
}

gboolean Draw(GtkWidget* Area, cairo_t* Cr, gpointer Data) {
  auto& v = *static_cast<TViewer*>(Data);
  const int width = gtk_widget_get_allocated_width(Area);
  const int height = gtk_widget_get_allocated_height(Area);
  const double fit = std::min({double(width) / gdk_pixbuf_get_width(v.Picture),
                               double(height) / gdk_pixbuf_get_height(v.Picture), 1.0});
  const int w = std::max(1, int(gdk_pixbuf_get_width(v.Picture) * fit));
  const int h = std::max(1, int(gdk_pixbuf_get_height(v.Picture) * fit));
  if (!v.Shown || w != v.ShownWidth || h != v.ShownHeight) {
    if (v.Shown) cairo_surface_destroy(v.Shown);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(v.Picture, w, h, GDK_INTERP_BILINEAR);
    v.Shown = gdk_cairo_surface_create_from_pixbuf(scaled, 1, nullptr);
    g_object_unref(scaled);
    v.ShownWidth = w;
    v.ShownHeight = h;
  }
  cairo_set_source_rgb(Cr, 0.2, 0.2, 0.2);
  cairo_paint(Cr);
  cairo_set_source_surface(Cr, v.Shown, (width - w) / 2, (height - h) / 2);
  cairo_paint(Cr);
  GdkRectangle r;
  FrameRect(v, Area, r);
  cairo_rectangle(Cr, r.x + 2.5, r.y + 2.5, FrameSide, FrameSide);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_set_line_width(Cr, 1);
  cairo_stroke(Cr);
  return TRUE;
}

gboolean Press(GtkWidget* Area, GdkEventButton* Event, gpointer Data) {
  auto& v = *static_cast<TViewer*>(Data);
  GdkRectangle r;
  FrameRect(v, Area, r);
  if (Event->button != 1 || Event->x < r.x || Event->y < r.y || Event->x >= r.x + r.width ||
      Event->y >= r.y + r.height)
    return FALSE;
  v.Dragging = true;
  v.GrabX = Event->x - (r.x + r.width / 2.0);
  v.GrabY = Event->y - (r.y + r.height / 2.0);
  return TRUE;
}

gboolean Motion(GtkWidget* Area, GdkEventMotion* Event, gpointer Data) {
  auto& v = *static_cast<TViewer*>(Data);
  if (!v.Dragging) return FALSE;
  GdkRectangle before, after;
  FrameRect(v, Area, before);
  v.FrameX = Event->x - v.GrabX;
  v.FrameY = Event->y - v.GrabY;
  FrameRect(v, Area, after);
  gtk_widget_queue_draw_area(Area, before.x, before.y, before.width, before.height);
  gtk_widget_queue_draw_area(Area, after.x, after.y, after.width, after.height);
  return TRUE;
}

gboolean Release(GtkWidget*, GdkEventButton* Event, gpointer Data) {
  if (Event->button == 1) static_cast<TViewer*>(Data)->Dragging = false;
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: picture_viewer PICTURE [WIDTH HEIGHT]\n");
    return 2;
  }
  TViewer viewer;
  GError* error = nullptr;
  viewer.Picture = gdk_pixbuf_new_from_file(argv[1], &error);
  if (!viewer.Picture) {
    std::fprintf(stderr, "picture_viewer: %s\n", error->message);
    return 1;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Picture viewer");
  // Where the studio opens, so that both cover the same part of the screen.
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_default_size(GTK_WINDOW(window), argc == 4 ? std::atoi(argv[2]) : 923,
                              argc == 4 ? std::atoi(argv[3]) : 761);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_add_events(area,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(area, "draw", G_CALLBACK(Draw), &viewer);
  g_signal_connect(area, "button-press-event", G_CALLBACK(Press), &viewer);
  g_signal_connect(area, "motion-notify-event", G_CALLBACK(Motion), &viewer);
  g_signal_connect(area, "button-release-event", G_CALLBACK(Release), &viewer);
  gtk_container_add(GTK_CONTAINER(window), area);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
