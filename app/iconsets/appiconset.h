#pragma once
// The app icon of an Xcode asset catalogue: AppIcon.appiconset with Contents.json, the single
// 1024-pixel iOS icon (opaque, as App Store Connect requires) and the macOS sizes.

#include <vector>

#include "app/iconsets/set_file.h"

// The folder's name in the asset catalogue.
inline constexpr const char* AppIconSetFolder = "AppIcon.appiconset";
// The iOS icon's file, 1024 pixels on Background without an alpha channel.
inline constexpr const char* IosIconFile = "icon_ios_1024.png";

// Contents.json, the iOS icon and a PNG for each macOS slot (the names of the iconset).
std::vector<TSetFile> AppIconSetFiles(TlxColor Background);
