#pragma once
// Message boxes on GtkMessageDialog.

#include <gtk/gtk.h>

#include <string>

#include "platform/backend.h"

// Shows Text with the type's icon and the given buttons, modally over Parent (may be
// nullptr); returns the answer. Closing the box answers Cancel, or No, or OK, whichever of
// them it offers first.
TModalResult RunMessageBox(GtkWindow* Parent, const std::string& Title, const std::string& Text,
                           TMsgDlgType Type, TMsgDlgButtons Buttons);
