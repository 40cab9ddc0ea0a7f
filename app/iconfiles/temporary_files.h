#pragma once
// The temporary files and folders the program has made and not yet put in place or removed,
// so that a run ended by a signal removes them before it ends. Making, renaming and removing
// a temporary all go through here under one lock, so whoever ends the run sees every
// temporary that exists at that moment, and none appears after it.

#include <sys/types.h>

#include <string>

// Creates the new file Path (never an existing one) with the permissions Mode and records it.
// Returns its descriptor, open for writing, or -1 with errno set.
int CreateTemporaryFile(const std::string& Path, mode_t Mode);
// Creates the new folder Path and records it. Returns false with errno set.
bool CreateTemporaryFolder(const std::string& Path);
// Renames the temporary From to To, where it is no longer a temporary. Returns false with
// errno set; From is then still recorded.
bool RenameTemporary(const std::string& From, const std::string& To);
// Removes the temporary file or (empty) folder Path and forgets it.
void RemoveTemporary(const std::string& Path);
// Removes every temporary recorded, files before folders and inner folders before outer, and
// ends the process with Status at once. The lock is never released: no thread makes or
// renames a temporary after this.
[[noreturn]] void RemoveTemporariesAndExit(int Status);
