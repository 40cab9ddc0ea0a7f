/*
 * Builds and runs a modal GtkMessageDialog for a message type and a set of buttons, then returns
 * the chosen answer. Helpers map the type to GTK's message type and to a themed icon name, insert
 * that icon before the text, and pick the answer that closing the dialog gives. RunMessageBox adds
 * the buttons in a fixed order, chooses the default, blocks in gtk_dialog_run, and destroys the
 * dialog before returning.
 */
#include "platform/gtk/message_box.h"

namespace {

struct TButtonInfo {
  TMsgDlgBtn Button;
  const char* Label;
  TModalResult Result;
};

// In GTK's order: the affirmative answer last, at the right.
constexpr TButtonInfo ButtonOrder[] = {
    {mbAbort, "_Abort", mrAbort},
    {mbRetry, "_Retry", mrRetry},
    {mbIgnore, "_Ignore", mrIgnore},
    {mbCancel, "_Cancel", mrCancel},
    {mbNo, "_No", mrNo},
    {mbYes, "_Yes", mrYes},
    {mbOK, "_OK", mrOk},
};

// mtCustom, and any value not listed, gives GTK_MESSAGE_OTHER.
GtkMessageType MessageType(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      return GTK_MESSAGE_WARNING;
    case mtError:
      return GTK_MESSAGE_ERROR;
    case mtInformation:
      return GTK_MESSAGE_INFO;
    case mtConfirmation:
      return GTK_MESSAGE_QUESTION;
    case mtCustom:
      break;
  }
  return GTK_MESSAGE_OTHER;
}

// nullptr means no icon, and AddIcon then adds nothing.
const char* IconName(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      return "dialog-warning";
    case mtError:
      return "dialog-error";
    case mtInformation:
      return "dialog-information";
    case mtConfirmation:
      return "dialog-question";
    case mtCustom:
      break;
  }
  return nullptr;
}

// GTK 3 no longer draws the type's icon by itself; it goes before the text, where the box
// that holds the text has room for it.
void AddIcon(GtkWidget* Dialog, TMsgDlgType Type) {
  const char* name = IconName(Type);
  GtkWidget* textArea = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(Dialog));
  GtkWidget* row = gtk_widget_get_parent(textArea);
  // If the dialog's layout does not place the text area inside a GtkBox, the icon is left out
  // rather than forced in.
  if (!name || !GTK_IS_BOX(row)) return;
  GtkWidget* icon = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(icon, GTK_ALIGN_START);
  gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
  // pack_start puts the icon after the children already there; moving it to position 0 places it
  // before the text.
  gtk_box_reorder_child(GTK_BOX(row), icon, 0);
  gtk_widget_show(icon);
}

// Cancel wins over No, and No over OK. For example, {mbYes, mbNo} gives mrNo, while {mbAbort,
// mbRetry} gives mrOk even though no OK button exists.
TModalResult ClosedResult(TMsgDlgButtons Buttons) {
  if (Buttons.Contains(mbCancel)) return mrCancel;
  return Buttons.Contains(mbNo) ? mrNo : mrOk;
}

}  // namespace

TModalResult RunMessageBox(GtkWindow* Parent, const std::string& Title, const std::string& Text,
                           TMsgDlgType Type, TMsgDlgButtons Buttons) {
  // An empty set becomes OK alone, so the dialog always has a way to answer.
  if (Buttons.Empty()) Buttons = {mbOK};
  GtkWidget* dialog = gtk_message_dialog_new(
      Parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      MessageType(Type), GTK_BUTTONS_NONE, "%s", Text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), Title.c_str());
  AddIcon(dialog, Type);
  // Response ids are the answers themselves (all positive, unlike GTK's own ids).
  for (const TButtonInfo& button : ButtonOrder)
    if (Buttons.Contains(button.Button))
      gtk_dialog_add_button(GTK_DIALOG(dialog), button.Label, button.Result);
  // The default button is Yes, then OK, and otherwise the close answer: {mbNo, mbCancel} defaults
  // to mrCancel.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), Buttons.Contains(mbYes) ? mrYes
                                                      : Buttons.Contains(mbOK)
                                                          ? mrOk
                                                          : ClosedResult(Buttons));
  // gtk_dialog_run blocks in a nested main loop until the dialog gives a response.
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Closing the window or pressing Escape yields one of GTK's non-positive ids, and these map to
  // the close answer.
  return response > 0 ? static_cast<TModalResult>(response) : ClosedResult(Buttons);
}
