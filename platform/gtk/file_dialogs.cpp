/*
 * Runs a modal GtkFileChooserNative for open, save or select-folder requests. The request's filter
 * text becomes GTK filters with case-insensitive patterns, and its 1-based FilterIndex picks the
 * first filter shown. Its folder, file name and default extension set where the dialog starts. On
 * accept, the chosen local path is returned and the filter then in use is written back to
 * FilterIndex.
 */
#include "platform/gtk/file_dialogs.h"

#include <filesystem>
#include <vector>

#include "platform/gtk/file_filter.h"

namespace {

const char* DefaultTitle(GtkFileChooserAction Action) {
  switch (Action) {
    case GTK_FILE_CHOOSER_ACTION_SAVE:
      return "Save As";
    case GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER:
      return "Select Folder";
    default:
      return "Open";
  }
}

// Adds the request's filters and selects the one FilterIndex names; returns them in order.
std::vector<GtkFileFilter*> AddFilters(GtkFileChooser* Chooser, const TFileDialogRequest& Request) {
  std::vector<GtkFileFilter*> added;
  for (const TFileFilter& filter : ParseFileFilter(Request.Filter)) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.Name.c_str());
    for (const std::string& pattern : filter.Patterns)
      gtk_file_filter_add_pattern(gtkFilter, CaseInsensitiveGlob(pattern).c_str());
    gtk_file_chooser_add_filter(Chooser, gtkFilter);
    added.push_back(gtkFilter);
  }
  // FilterIndex is 1-based: 2 selects the second filter, while 0 or a number past the list leaves
  // GTK's choice.
  const int index = Request.FilterIndex - 1;
  if (index >= 0 && index < static_cast<int>(added.size()))
    gtk_file_chooser_set_filter(Chooser, added[index]);
  return added;
}

std::string WithoutLeadingDot(const std::string& Extension) {
  return !Extension.empty() && Extension.front() == '.' ? Extension.substr(1) : Extension;
}

// Starts in InitialDir, else in the folder of FileName; a save dialog offers FileName's name,
// or "untitled" with the default extension.
void PresetLocation(GtkFileChooser* Chooser, GtkFileChooserAction Action,
                    const TFileDialogRequest& Request) {
  const std::filesystem::path file(Request.FileName);
  // InitialDir wins. Otherwise FileName "/tmp/art/logo.ico" starts the dialog in "/tmp/art", and a
  // bare name gives an empty folder, so no folder is set.
  const std::string folder =
      !Request.InitialDir.empty() ? Request.InitialDir : file.parent_path().string();
  if (!folder.empty()) gtk_file_chooser_set_current_folder(Chooser, folder.c_str());
  if (Action != GTK_FILE_CHOOSER_ACTION_SAVE) return;
  gtk_file_chooser_set_do_overwrite_confirmation(Chooser, Request.OverwritePrompt);
  std::string name = file.filename().string();
  // With no FileName and DefaultExt ".png", the offered name becomes "untitled.png".
  if (name.empty() && !Request.DefaultExt.empty())
    name = "untitled." + WithoutLeadingDot(Request.DefaultExt);
  if (!name.empty()) gtk_file_chooser_set_current_name(Chooser, name.c_str());
}

int FilterIndexOf(GtkFileChooser* Chooser, const std::vector<GtkFileFilter*>& Filters,
                  int Fallback) {
  GtkFileFilter* current = gtk_file_chooser_get_filter(Chooser);
  for (size_t i = 0; i < Filters.size(); ++i)
    if (Filters[i] == current) return static_cast<int>(i) + 1;
  // The fallback applies when the current filter is none of the added ones, as when the request
  // had no filters.
  return Fallback;
}

}  // namespace

std::optional<std::string> RunFileChooser(GtkWindow* Parent, GtkFileChooserAction Action,
                                          TFileDialogRequest& Request) {
  const char* title = Request.Title.empty() ? DefaultTitle(Action) : Request.Title.c_str();
  GtkFileChooserNative* native =
      gtk_file_chooser_native_new(title, Parent, Action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  const std::vector<GtkFileFilter*> filters = AddFilters(chooser, Request);
  PresetLocation(chooser, Action, Request);
  std::optional<std::string> chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
    // This is null for a choice with no local path, which leaves the result empty even though the
    // dialog was accepted.
    if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
      chosen = name;
      g_free(name);
    }
    // Written back only on accept; a cancelled dialog leaves FilterIndex as it was.
    Request.FilterIndex = FilterIndexOf(chooser, filters, Request.FilterIndex);
  }
  g_object_unref(native);
  return chosen;
}
