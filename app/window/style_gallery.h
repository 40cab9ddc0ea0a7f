#pragma once
// The style gallery: style packages read from the shipped and the user's style folders into
// items of a list box, user styles written and deleted.

#include <filesystem>
#include <string>

#include "app/app_paths.h"

class TComponent;
class TStream;
class TlxListBox;
class TlxStyleItem;
struct TStylePackage;

// Reads a package and appends its style to Gallery as an item owned by Owner. Raises
// EStylePackageError (and adds nothing) when the package is damaged.
TlxStyleItem* ReadStyleFile(TStream& Stream, TlxListBox& Gallery, TComponent* Owner);
// Appends the shipped styles (by name), then the user's styles (by number, then by name) to
// Gallery. Files that cannot be read or hold no usable package are passed over, each with one
// line on standard error that says why.
void LoadStyleGallery(TlxListBox& Gallery, TComponent* Owner, const TStyleFolders& Folders);
// Writes Item's style to FileName, creating the folder; the file is replaced atomically, so
// a failed save keeps the old one.
void SaveStyleFile(const TlxStyleItem& Item, const std::filesystem::path& FileName);
// Deletes the selected style of Gallery when it is a user style whose file exists: the file
// goes, then the item. Returns whether it did.
bool DeleteUserStyle(TlxListBox& Gallery);
