#pragma once
// Giving a folder the current icon set: "folder.ico" plus a "desktop.ini" that points at it.

#include <string>

#include "app/icon_set.h"

// Does nothing when Folder is not an existing directory. Write errors raise the stream errors;
// a failed write leaves the files that were there untouched.
void AssignFolderIcon(const std::string& Folder, const TIconSet& Icons);
