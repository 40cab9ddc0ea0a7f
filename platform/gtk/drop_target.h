#pragma once
// A window's drawing area as the target of files dragged from a file manager (text/uri-list).
//
// The data of a drag is fetched once, at its first motion, and kept for the drag's later
// motions. GTK sends drag-leave right before drag-drop; the leave is held back until the
// events of the moment have been handled, and dropped when a drop of the same drag follows.

#include <gtk/gtk.h>

#include "platform/backend.h"

class TDropTarget {
 public:
  TDropTarget(GtkWidget* Area, IWindowEvents& Events);
  ~TDropTarget();
  TDropTarget(const TDropTarget&) = delete;
  TDropTarget& operator=(const TDropTarget&) = delete;

 private:
  static gboolean OnMotion(GtkWidget*, GdkDragContext* Context, gint X, gint Y, guint Time,
                           gpointer Self);
  static void OnLeave(GtkWidget*, GdkDragContext* Context, guint Time, gpointer Self);
  static gboolean OnDrop(GtkWidget*, GdkDragContext* Context, gint X, gint Y, guint Time,
                         gpointer Self);
  static void OnDataReceived(GtkWidget*, GdkDragContext* Context, gint X, gint Y,
                             GtkSelectionData* Selection, guint Info, guint Time, gpointer Self);
  static gboolean OnLeaveDue(gpointer Self);

  // Makes Context the current drag.
  void Start(GdkDragContext* Context);
  void Motion(GdkDragContext* Context, int X, int Y, guint Time);
  void DataReceived(GdkDragContext* Context, GtkSelectionData* Selection, guint Time);
  // Whether the owner would take a drop of the drag's files at the last position; false
  // before the data has come and for a drag that carries no local files.
  bool Accepts();
  void Dropped(guint Time);
  void RequestData(guint Time);
  void CancelPendingLeave();
  // Forgets the current drag.
  void Finish();

  GtkWidget* Area;
  IWindowEvents& Events;
  GdkAtom UriList;
  GdkDragContext* Drag = nullptr;  // the drag in progress (a reference is held)
  bool HaveData = false;
  bool Dropping = false;
  bool Reported = false;  // the owner has heard of this drag
  TDropData Data;
  // The last position, in logical client pixels.
  int X = 0, Y = 0;
  guint PendingLeave = 0;  // the idle source that reports a leave
};
