#pragma once
// The batch commands' icons through a style of the studio: the 256-pixel crop rendered with
// the same steps as the window's previews.

#include <memory>
#include <string>

#include "app/app_paths.h"
#include "app/styles/style_package.h"

class TlxBitmap;

// The package named on the command line (an installed style's name or a .wisp file), read.
// Raises EFOpenError when it is not found or cannot be opened, EReadError when it is damaged.
TStylePackage LoadNamedStyle(const std::string& NameOrFile, const TStyleFolders& Folders);
// Crop (256 x 256) through Style: a new 256 x 256 bitmap.
std::unique_ptr<TlxBitmap> RenderStyledIcon(const TlxBitmap& Crop, const TStylePackage& Style);
