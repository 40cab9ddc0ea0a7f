/*
 * Implements a platform window as a toplevel GtkWindow holding one drawing area. The area's draw,
 * size-allocate, scale-factor and realize signals, and the window's delete-event, are routed to
 * the owner's events through GuardedCall. Pointer, keyboard and drop helpers are given the same
 * area. Width, Height and ReportedScale hold the last size and scale told to the owner, so
 * ReportSize reports only changes. The cursor is stored and applied again on realize, since only
 * then does the area have a GdkWindow.
 */
#include "platform/gtk/gtk_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/application.h"
#include "platform/gtk/cursors.h"
#include "platform/gtk/drop_target.h"
#include "platform/gtk/keyboard_input.h"
#include "platform/gtk/pointer_input.h"

namespace {

// Paints the owner's pixel blocks into the draw handler's context. Each block is wrapped in
// an image surface over the owner's memory, at the widget's scale, and copied (alpha
// included) into exactly its own rectangle.
class TCairoSink final : public IPixelSink {
 public:
  TCairoSink(cairo_t* Cr, int Scale) : Cr(Cr), Scale(Scale) {}
  void DrawPixels(int X, int Y, const uint32_t* Pixels, int Stride, int Width,
                  int Height) override {
    if (Width <= 0 || Height <= 0) return;
    // Stride counts 32-bit pixels while Cairo wants bytes, hence the factor of 4.
    cairo_surface_t* block = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(Pixels)), CAIRO_FORMAT_ARGB32, Width,
        Height, Stride * 4);
    cairo_surface_set_device_scale(block, Scale, Scale);
    // Block coordinates are device pixels; at Scale 2, a block at X 100 lands at logical x 50.
    const double x = static_cast<double>(X) / Scale, y = static_cast<double>(Y) / Scale;
    cairo_save(Cr);
    cairo_rectangle(Cr, x, y, static_cast<double>(Width) / Scale,
                    static_cast<double>(Height) / Scale);
    cairo_clip(Cr);
    // SOURCE replaces the destination instead of blending, so the block's alpha is copied as it
    // is.
    cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(Cr, block, x, y);
    cairo_paint(Cr);
    cairo_restore(Cr);
    // The pixels are only lent for this call: make sure cairo keeps no reference to them.
    cairo_surface_finish(block);
    cairo_surface_destroy(block);
  }

 private:
  cairo_t* Cr;
  int Scale;
};

TRectI WholePixels(double X1, double Y1, double X2, double Y2) {
  const int left = static_cast<int>(std::floor(X1)), top = static_cast<int>(std::floor(Y1));
  // Floor and ceil grow a fractional rectangle to cover every touched pixel: x from 1.5 to 3.2
  // gives left 1 and width 3.
  return {left, top, static_cast<int>(std::ceil(X2)) - left, static_cast<int>(std::ceil(Y2)) - top};
}

// The rectangles GTK asks to repaint, in logical pixels.
std::vector<TRectI> DirtyRectangles(cairo_t* Cr) {
  std::vector<TRectI> dirty;
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(Cr);
  if (list->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      dirty.push_back(WholePixels(r.x, r.y, r.x + r.width, r.y + r.height));
    }
  } else {
    // A clip that is no list of rectangles (never with GTK's own regions): its extents.
    double x1, y1, x2, y2;
    cairo_clip_extents(Cr, &x1, &y1, &x2, &y2);
    dirty.push_back(WholePixels(x1, y1, x2, y2));
  }
  // The list is destroyed whichever branch ran.
  cairo_rectangle_list_destroy(list);
  // Empty rectangles are dropped; if none remain, Paint does not call the owner at all.
  std::erase_if(dirty, [](const TRectI& r) { return r.Empty(); });
  return dirty;
}

}  // namespace

TGtkWindow::TGtkWindow(TCursorCache& Cursors, IWindowEvents& Events, GtkApplication* Application)
    : Cursors(Cursors),
      Events(Events),
      Window(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      Area(gtk_drawing_area_new()) {
  if (Application) gtk_window_set_application(Widget(), Application);
  gtk_container_add(GTK_CONTAINER(Window), Area);
  gtk_widget_show(Area);
  gtk_window_set_default_size(Widget(), Width, Height);
  // Taken now, so the first size report is not triggered by the scale alone.
  ReportedScale = gtk_widget_get_scale_factor(Area);
  g_signal_connect(Area, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(Area, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  g_signal_connect(Area, "notify::scale-factor", G_CALLBACK(OnScaleFactor), this);
  g_signal_connect(Area, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(Window, "delete-event", G_CALLBACK(OnDelete), this);
  Pointer = std::make_unique<TPointerInput>(Area, Events);
  Keyboard = std::make_unique<TKeyboardInput>(Area, Events);
  Drop = std::make_unique<TDropTarget>(Area, Events);
  // Focus goes to the drawing area, the widget every helper was given.
  gtk_widget_grab_focus(Area);
}

TGtkWindow::~TGtkWindow() {
  // Destroying a shown window still emits signals (unmap, focus-out); none may reach the
  // owner, which is going away.
  Drop.reset();
  Keyboard.reset();
  Pointer.reset();
  // Disconnected after the helpers are gone and before the window is destroyed, so the destroy's
  // signals find no handler of this object.
  g_signal_handlers_disconnect_by_data(Area, this);
  g_signal_handlers_disconnect_by_data(Window, this);
  gtk_widget_destroy(Window);
}

void TGtkWindow::SetTitle(const std::string& Title) {
  gtk_window_set_title(Widget(), Title.c_str());
}

void TGtkWindow::SetClientSize(int NewWidth, int NewHeight) {
  // Clamped to the minimum and to at least 1. Storing the size now means that a size-allocate of
  // exactly this size reports nothing, as ReportSize sees no change.
  Width = std::max({NewWidth, MinWidth, 1});
  Height = std::max({NewHeight, MinHeight, 1});
  gtk_window_resize(Widget(), Width, Height);
}

void TGtkWindow::SetMinClientSize(int NewWidth, int NewHeight) {
  MinWidth = std::max(NewWidth, 0);
  MinHeight = std::max(NewHeight, 0);
  GdkGeometry hints{};
  // The stored minimums may be 0, but the hint asks for at least 1 pixel; the current size is not
  // changed here.
  hints.min_width = std::max(MinWidth, 1);
  hints.min_height = std::max(MinHeight, 1);
  gtk_window_set_geometry_hints(Widget(), nullptr, &hints, GDK_HINT_MIN_SIZE);
}

double TGtkWindow::ScaleFactor() const {
  return gtk_widget_get_scale_factor(Area);
}

bool TGtkWindow::SetTransparent(bool Value) {
  GdkScreen* screen = gtk_widget_get_screen(Window);
  GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
  // Transparency needs both an RGBA visual and a compositing screen.
  const bool possible = rgba && gdk_screen_is_composited(screen);
  GdkVisual* visual = Value && possible ? rgba : gdk_screen_get_system_visual(screen);
  if (gtk_widget_get_visual(Window) != visual) {
    // The visual is chosen when the window is realized: realize it anew.
    const bool shown = gtk_widget_get_visible(Window);
    if (shown) gtk_widget_hide(Window);
    // The window is hidden, unrealized and shown again only when the visual actually changes.
    if (gtk_widget_get_realized(Window)) gtk_widget_unrealize(Window);
    gtk_widget_set_visual(Window, visual);
    if (shown) gtk_widget_show(Window);
  }
  // An app-paintable window gets no theme background: what the owner leaves clear stays clear.
  gtk_widget_set_app_paintable(Window, Value && possible);
  // False only when transparency was asked for and the screen cannot give it; turning it off
  // always returns true.
  return !Value || possible;
}

void TGtkWindow::Show(IPlatformWindow* Parent) {
  GtkWindow* parent = GtkWindowOf(Parent);
  // Parent and placement are set only for a hidden window, so presenting a visible one does not
  // move it.
  if (!gtk_widget_get_visible(Window)) {
    gtk_window_set_transient_for(Widget(), parent);
    gtk_window_set_position(Widget(), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  }
  gtk_window_present(Widget());
  gtk_widget_grab_focus(Area);
}

void TGtkWindow::Hide() {
  gtk_widget_hide(Window);
}

bool TGtkWindow::Visible() const {
  return gtk_widget_get_visible(Window);
}

void TGtkWindow::SetModal(bool Value) {
  gtk_window_set_modal(Widget(), Value);
}

void TGtkWindow::Invalidate(const TRectI& R) {
  // Empty rectangles are skipped; coordinates are the area's logical pixels.
  if (!R.Empty()) gtk_widget_queue_draw_area(Area, R.X, R.Y, R.Width, R.Height);
}

void TGtkWindow::SetCursor(TCursor Value) {
  Cursor = Value;
  ApplyCursor();
}

void TGtkWindow::ApplyCursor() {
  // Before realize there is no GdkWindow and nothing happens; OnRealize applies the cursor then. A
  // null cursor from the cache leaves the parent window's cursor showing.
  if (GdkWindow* window = gtk_widget_get_window(Area))
    gdk_window_set_cursor(window, Cursors.Get(gtk_widget_get_display(Area), Cursor));
}

TPointI TGtkWindow::ClientToScreen(TPointI P) const {
  gint x = 0, y = 0;
  // Before realize the origin stays 0,0, so points pass through unchanged.
  if (GdkWindow* window = gtk_widget_get_window(Area)) gdk_window_get_origin(window, &x, &y);
  return {P.X + x, P.Y + y};
}

TPointI TGtkWindow::ScreenToClient(TPointI P) const {
  const TPointI origin = ClientToScreen({0, 0});
  return {P.X - origin.X, P.Y - origin.Y};
}

void TGtkWindow::BeginMoveDrag() {
  const TPointerInput::TPress& press = Pointer->LastPress();
  // Uses the button, root position and time of the last press the pointer helper recorded.
  gtk_window_begin_move_drag(Widget(), static_cast<gint>(press.Button), press.RootX, press.RootY,
                             press.Time);
}

void TGtkWindow::BeginResizeDrag() {
  const TPointerInput::TPress& press = Pointer->LastPress();
  gtk_window_begin_resize_drag(Widget(), GDK_WINDOW_EDGE_SOUTH_EAST,
                               static_cast<gint>(press.Button), press.RootX, press.RootY,
                               press.Time);
}

gboolean TGtkWindow::OnDraw(GtkWidget*, cairo_t* Cr, gpointer Self) {
  static_cast<TGtkWindow*>(Self)->Paint(Cr);
  // TRUE stops other draw handlers from running.
  return TRUE;
}

void TGtkWindow::Paint(cairo_t* Cr) {
  const std::vector<TRectI> dirty = DirtyRectangles(Cr);
  if (dirty.empty()) return;
  TCairoSink sink(Cr, gtk_widget_get_scale_factor(Area));
  GuardedCall([&] { Events.WindowPaint(dirty, sink); });
}

void TGtkWindow::OnSizeAllocate(GtkWidget*, GdkRectangle* Allocation, gpointer Self) {
  static_cast<TGtkWindow*>(Self)->ReportSize(Allocation->width, Allocation->height);
}

void TGtkWindow::OnScaleFactor(GObject*, GParamSpec*, gpointer Self) {
  auto* self = static_cast<TGtkWindow*>(Self);
  // The size is the same but the scale is new, so ReportSize reports because the scale differs,
  // and the whole area is redrawn for the new device pixels.
  self->ReportSize(self->Width, self->Height);
  gtk_widget_queue_draw(self->Area);
}

void TGtkWindow::ReportSize(int NewWidth, int NewHeight) {
  const int scale = gtk_widget_get_scale_factor(Area);
  // Sizes below 1 are reported as 1.
  NewWidth = std::max(NewWidth, 1);
  NewHeight = std::max(NewHeight, 1);
  if (NewWidth == Width && NewHeight == Height && scale == ReportedScale) return;
  Width = NewWidth;
  Height = NewHeight;
  ReportedScale = scale;
  GuardedCall([&] { Events.WindowResized(Width, Height, scale); });
}

void TGtkWindow::OnRealize(GtkWidget*, gpointer Self) {
  static_cast<TGtkWindow*>(Self)->ApplyCursor();
}

gboolean TGtkWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer Self) {
  static_cast<TGtkWindow*>(Self)->Close();
  // The owner decides; the GtkWindow itself is never destroyed by the close button.
  return TRUE;
}

void TGtkWindow::Close() {
  bool canClose = false;
  // canClose stays false unless the query returns true.
  GuardedCall([&] { canClose = Events.WindowCloseQuery(); });
  if (!canClose) return;
  // Hidden before WindowClosed, since nothing of this object may be touched after that call.
  gtk_widget_hide(Window);
  // The owner may free this window here.
  GuardedCall([&] { Events.WindowClosed(); });
}

GtkWindow* GtkWindowOf(IPlatformWindow* Window) {
  auto* window = dynamic_cast<TGtkWindow*>(Window);
  // A null or non-GTK window gives nullptr, which the dialogs take as no parent.
  return window ? window->Widget() : nullptr;
}
