#pragma once
// Giving a folder the current icon set: for Windows "folder.ico" plus a "desktop.ini" that
// points at it; for Linux file managers a hidden picture named in the folder's settings
// (linux_folder_icon.h).

#include <string>
#include <vector>

#include "app/styles/icon_set.h"

class TFileReplacements;

// Which forms of the folder icon to write.
enum TFolderIconForms { fiWindows = 1, fiLinux = 2, fiBoth = fiWindows | fiLinux };

// What the user should be told after a folder got its icon, each a line of its own.
struct TFolderIconNotes {
  // Settings files whose entries were not read (a link in their place).
  std::vector<std::string> Unread;
  // Why the Linux form's GIO metadata could not be set; empty when it was.
  std::string Metadata;
};

// Gives Folder the icon in Forms, all or nothing: every new file is written in full before
// any replaces its old version, so a failure leaves all the old files. Does nothing when
// Folder is not an existing directory. An existing desktop.ini or .directory keeps all its
// entries; a symbolic link in the place of any of the files is replaced, never read or
// written through. Raises the stream errors (also when an existing settings file cannot be
// read).
TFolderIconNotes AssignFolderIcon(const std::string& Folder, const TIconSet& Icons,
                                  TFolderIconForms Forms);

// The Windows form's two files, written into Files but not yet in place; Unread gets the line
// about a desktop.ini that was not read. MarkWindowsFolderIcon marks them once committed.
void StageWindowsFolderIcon(const std::string& Folder, const TIconSet& Icons,
                            TFileReplacements& Files, std::vector<std::string>& Unread);
void MarkWindowsFolderIcon(const std::string& Folder);
