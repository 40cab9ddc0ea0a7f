#pragma once
// Folder-icon file attributes. Read-only clears the write permission bits; hidden and system
// exist only on FAT and exFAT volumes, where they are set through the FAT attribute ioctl,
// and are quietly skipped elsewhere.

#include <string>

enum TFileAttribute { faReadOnly = 1, faHidden = 2, faSystem = 4 };

// Sets exactly the given attributes (a combination of TFileAttribute bits); 0 clears them.
// Returns false when FileName is no regular file (a symbolic link is not followed) or its
// permissions cannot be changed.
bool SetFileAttributes(const std::string& FileName, int Attributes);
