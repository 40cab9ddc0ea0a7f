/*
 * Turns the drawing area's drag-and-drop signals for text/uri-list drags into the owner's
 * drag-over, drop and drag-leave events. A motion with a new context makes it the current drag,
 * holds a reference and requests its data. Until DataReceived stores the parsed files, motions are
 * answered with no action. A leave waits in a high-priority idle source, so that a drop of the
 * same drag can cancel it. Finish clears all per-drag state.
 */
#include "platform/gtk/drop_target.h"

#include <utility>

#include "platform/application.h"
#include "platform/gtk/uri_list.h"

namespace {
constexpr char UriListTarget[] = "text/uri-list";
}

TDropTarget::TDropTarget(GtkWidget* Area, IWindowEvents& Events)
    : Area(Area), Events(Events), UriList(gdk_atom_intern_static_string(UriListTarget)) {
  GtkTargetEntry target{const_cast<gchar*>(UriListTarget), 0, 0};
  // No default behaviour: no highlight, and motion, drop and data are answered here.
  gtk_drag_dest_set(Area, static_cast<GtkDestDefaults>(0), &target, 1, GDK_ACTION_COPY);
  g_signal_connect(Area, "drag-motion", G_CALLBACK(OnMotion), this);
  g_signal_connect(Area, "drag-leave", G_CALLBACK(OnLeave), this);
  g_signal_connect(Area, "drag-drop", G_CALLBACK(OnDrop), this);
  g_signal_connect(Area, "drag-data-received", G_CALLBACK(OnDataReceived), this);
}

TDropTarget::~TDropTarget() {
  // Disconnects and removes the idle source first, so no signal or pending leave can reach this
  // object once it is gone.
  g_signal_handlers_disconnect_by_data(Area, this);
  CancelPendingLeave();
  if (Drag) g_object_unref(Drag);
}

gboolean TDropTarget::OnMotion(GtkWidget*, GdkDragContext* Context, gint X, gint Y, guint Time,
                               gpointer Self) {
  static_cast<TDropTarget*>(Self)->Motion(Context, X, Y, Time);
  return TRUE;
}

void TDropTarget::OnLeave(GtkWidget*, GdkDragContext* Context, guint, gpointer Self) {
  auto* self = static_cast<TDropTarget*>(Self);
  // Leaves of a context that is not the current drag are ignored, as is a second leave while one
  // is already pending.
  if (Context != self->Drag || self->PendingLeave) return;
  self->PendingLeave = g_idle_add_full(G_PRIORITY_HIGH, OnLeaveDue, self, nullptr);
}

gboolean TDropTarget::OnDrop(GtkWidget*, GdkDragContext* Context, gint X, gint Y, guint Time,
                             gpointer Self) {
  auto* self = static_cast<TDropTarget*>(Self);
  // The leave GTK sent just before this drop is withdrawn here, so the owner sees a drop rather
  // than a leave.
  self->CancelPendingLeave();
  if (Context != self->Drag) self->Start(Context);
  self->X = X;
  self->Y = Y;
  self->Dropping = true;
  // The data is requested again at drop time; Dropped runs once it arrives in DataReceived.
  self->RequestData(Time);
  return TRUE;
}

void TDropTarget::OnDataReceived(GtkWidget*, GdkDragContext* Context, gint, gint,
                                 GtkSelectionData* Selection, guint, guint Time, gpointer Self) {
  static_cast<TDropTarget*>(Self)->DataReceived(Context, Selection, Time);
}

gboolean TDropTarget::OnLeaveDue(gpointer Self) {
  auto* self = static_cast<TDropTarget*>(Self);
  self->PendingLeave = 0;
  // Read before Finish, which clears it: the owner hears of the leave only if Accepts has already
  // asked it about this drag.
  const bool reported = self->Reported;
  self->Finish();
  if (reported) GuardedCall([&] { self->Events.WindowDragLeave(); });
  return G_SOURCE_REMOVE;
}

void TDropTarget::Start(GdkDragContext* Context) {
  Finish();
  Drag = GDK_DRAG_CONTEXT(g_object_ref(Context));
}

void TDropTarget::Motion(GdkDragContext* Context, int NewX, int NewY, guint Time) {
  // A motion after a leave means the pointer came back, so the pending leave is cancelled.
  CancelPendingLeave();
  X = NewX;
  Y = NewY;
  if (Context != Drag) {
    Start(Context);
    RequestData(Time);
  }
  // Until the data has come, the source hears "no"; the answer follows with the data.
  gdk_drag_status(Context, Accepts() ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0), Time);
}

void TDropTarget::DataReceived(GdkDragContext* Context, GtkSelectionData* Selection, guint Time) {
  // Data of a drag that has since ended or been replaced is discarded.
  if (Context != Drag) return;
  const guchar* bytes = gtk_selection_data_get_data(Selection);
  const gint length = gtk_selection_data_get_length(Selection);
  // Null or empty selection data gives no files, so Accepts answers false.
  Data.Files =
      bytes && length > 0
          ? FilesFromUriList({reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)})
          : std::vector<std::string>{};
  HaveData = true;
  if (Dropping)
    Dropped(Time);
  else
    gdk_drag_status(Drag, Accepts() ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0), Time);
}

bool TDropTarget::Accepts() {
  if (!HaveData || Data.Files.empty()) return false;
  // Set before the owner is asked, so a refusal still leads to a WindowDragLeave later.
  Reported = true;
  bool accept = false;
  GuardedCall(
      [&] { accept = Events.WindowDragOver(Data, static_cast<float>(X), static_cast<float>(Y)); });
  return accept;
}

void TDropTarget::Dropped(guint Time) {
  // Takes its own reference, because Finish releases Drag before gtk_drag_finish needs the
  // context.
  GdkDragContext* drag = GDK_DRAG_CONTEXT(g_object_ref(Drag));
  const bool accept = Accepts();
  const bool reported = Reported;
  // What the owner needs is taken out before Finish resets the drag, so the owner's handlers run
  // with no drag in progress.
  const TDropData data = std::move(Data);
  const float x = static_cast<float>(X), y = static_cast<float>(Y);
  Finish();
  GuardedCall([&] {
    if (accept)
      Events.WindowDrop(data, x, y);
    else if (reported)
      Events.WindowDragLeave();
  });
  // Success follows the owner's answer; FALSE tells the source not to delete its data.
  gtk_drag_finish(drag, accept, FALSE, Time);
  g_object_unref(drag);
}

void TDropTarget::RequestData(guint Time) {
  gtk_drag_get_data(Area, Drag, UriList, Time);
}

void TDropTarget::CancelPendingLeave() {
  if (PendingLeave) g_source_remove(std::exchange(PendingLeave, 0));
}

void TDropTarget::Finish() {
  if (Drag) g_object_unref(std::exchange(Drag, nullptr));
  HaveData = Dropping = Reported = false;
  Data = {};
}
