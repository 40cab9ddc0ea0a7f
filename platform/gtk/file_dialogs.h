#pragma once
// The open, save and select-folder dialogs on GtkFileChooserNative, so that the desktop's
// portal dialog shows where there is one.

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/backend.h"

// Runs a file chooser of Action over Parent (may be nullptr) and returns the chosen local path,
// or nothing when cancelled. Request.FilterIndex becomes the filter in use at the end.
std::optional<std::string> RunFileChooser(GtkWindow* Parent, GtkFileChooserAction Action,
                                          TFileDialogRequest& Request);
