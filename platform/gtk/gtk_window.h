#pragma once
// A backend window on GTK 3: a GtkWindow whose whole client area is one GtkDrawingArea. The
// owner paints it in the draw handler, one block of premultiplied pixels at a time, at the
// widget's scale factor.

#include <gtk/gtk.h>

#include <memory>

#include "platform/backend.h"

class TCursorCache;
class TPointerInput;
class TKeyboardInput;
class TDropTarget;

class TGtkWindow final : public IPlatformWindow {
 public:
  // Application, when given, is the GtkApplication the window belongs to.
  TGtkWindow(TCursorCache& Cursors, IWindowEvents& Events, GtkApplication* Application = nullptr);
  ~TGtkWindow() override;

  void SetTitle(const std::string& Title) override;
  void SetClientSize(int Width, int Height) override;
  void SetMinClientSize(int Width, int Height) override;
  int ClientWidth() const override { return Width; }
  int ClientHeight() const override { return Height; }
  double ScaleFactor() const override;
  bool SetTransparent(bool Value) override;
  void Show(IPlatformWindow* Parent) override;
  void Hide() override;
  bool Visible() const override;
  void SetModal(bool Value) override;
  void Invalidate(const TRectI& R) override;
  void SetCursor(TCursor Cursor) override;
  // The press's implicit grab already keeps the events coming while a button is held; no
  // grab of the whole seat is taken, which could lock the desktop if the program stopped.
  void SetPointerCapture(bool) override {}
  TPointI ClientToScreen(TPointI P) const override;
  TPointI ScreenToClient(TPointI P) const override;
  void BeginMoveDrag() override;
  void BeginResizeDrag() override;

  GtkWindow* Widget() const { return GTK_WINDOW(Window); }
  // The drawing area: menus open over it, its GdkWindow is the client area's.
  GtkWidget* ClientArea() const { return Area; }

 private:
  static gboolean OnDraw(GtkWidget*, cairo_t* Cr, gpointer Self);
  static void OnSizeAllocate(GtkWidget*, GdkRectangle* Allocation, gpointer Self);
  static void OnScaleFactor(GObject*, GParamSpec*, gpointer Self);
  static void OnRealize(GtkWidget*, gpointer Self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer Self);

  void Paint(cairo_t* Cr);
  // Tells the owner about a new client size or scale factor.
  void ReportSize(int NewWidth, int NewHeight);
  void ApplyCursor();
  void Close();

  TCursorCache& Cursors;
  IWindowEvents& Events;
  GtkWidget* Window;
  GtkWidget* Area;
  int Width = 1, Height = 1;
  int MinWidth = 0, MinHeight = 0;
  int ReportedScale;
  TCursor Cursor = cr::Default;
  std::unique_ptr<TPointerInput> Pointer;
  std::unique_ptr<TKeyboardInput> Keyboard;
  std::unique_ptr<TDropTarget> Drop;
};

// The GtkWindow of a backend window; nullptr for none.
GtkWindow* GtkWindowOf(IPlatformWindow* Window);
