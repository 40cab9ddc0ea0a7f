#pragma once
// Giving a folder an icon that Linux file managers show: a hidden PNG in the folder, named
// in the folder's GIO metadata (GNOME Files, Nemo, Caja read "metadata::custom-icon") and in
// its ".directory" file (Dolphin reads "Icon" in [Desktop Entry]).

#include <string>

class TlxBitmap;

// The hidden picture the folder's icon settings point at.
inline constexpr const char* LinuxFolderIconName = ".folder-icon.png";

// Writes Icon as the folder's hidden PNG and sets .directory's Icon entry (keeping every other
// entry) to it; both files are complete before either replaces its old version, and links in
// their place are replaced, never written through. Then sets the GIO metadata. Raises the
// stream errors. Returns one line saying why the GIO metadata could not be set (no session
// bus, no metadata service), or nothing when it was set.
std::string AssignLinuxFolderIcon(const std::string& Folder, TlxBitmap& Icon);
