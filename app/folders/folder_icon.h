#pragma once
// Giving a folder the current icon set: "folder.ico" plus a "desktop.ini" that points at it.

#include <string>

#include "app/styles/icon_set.h"

// Does nothing when Folder is not an existing directory. An existing desktop.ini keeps all
// its entries, whatever its encoding; both files are written completely before either is
// replaced, and a symbolic link in their place is replaced, never written through. Raises
// the stream errors (also when an existing desktop.ini cannot be read); the folder then keeps
// its old files.
void AssignFolderIcon(const std::string& Folder, const TIconSet& Icons);
