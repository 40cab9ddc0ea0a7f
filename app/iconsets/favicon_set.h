#pragma once
// A web site's icons: favicon.ico for browsers' tabs, apple-touch-icon.png for home screens
// of iOS, and the icons a web app manifest names for installed web apps (Android, desktop
// Chrome and Edge), with the manifest itself and the HTML that links them.

#include <vector>

#include "app/iconsets/set_file.h"

// favicon.ico (16, 32 and 48 pixels, each PNG-compressed), apple-touch-icon.png (180
// pixels on Background, opaque as iOS shows it), icon-192.png and icon-512.png, the
// maskable icon-maskable-512.png (the icon inside the circle of 80 % of the width that any
// mask keeps, on Background) and site.webmanifest naming them.
std::vector<TSetFile> FaviconSet(TlxColor Background);
// The lines to put in a page's <head>, one a line, for a set at the site's root.
std::string FaviconLinks();

// The file name of the manifest.
inline constexpr const char* WebManifestFile = "site.webmanifest";
// The sizes of favicon.ico.
inline constexpr int FaviconIcoSizes[] = {16, 32, 48};
