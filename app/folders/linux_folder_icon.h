#pragma once
// Giving a folder an icon that Linux file managers show: a hidden PNG in the folder, named
// in the folder's GIO metadata (GNOME Files, Nemo, Caja read "metadata::custom-icon") and in
// its ".directory" file (Dolphin reads "Icon" in [Desktop Entry]). AssignFolderIcon
// (folder_icon.h) writes it together with the Windows form.

#include <string>
#include <vector>

class TFileReplacements;
class TlxBitmap;

// The hidden picture the folder's icon settings point at.
inline constexpr const char* LinuxFolderIconName = ".folder-icon.png";

// Writes Icon as the folder's hidden PNG and a .directory whose Icon entry (every other entry
// kept) names it into Files, not yet in place; links in their place are replaced, never read
// or written through, and Unread gets the line about a .directory that was not read. Raises
// the stream errors.
void StageLinuxFolderIcon(const std::string& Folder, TlxBitmap& Icon, TFileReplacements& Files,
                          std::vector<std::string>& Unread);
// Names the hidden picture in Folder's GIO metadata, once it is in place. Returns one line
// saying why that could not be done (no session bus, no metadata service), or nothing.
std::string SetLinuxFolderIconMetadata(const std::string& Folder);
