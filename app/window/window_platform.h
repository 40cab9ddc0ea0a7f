#pragma once
// The windowing backend of the studio's window. GTK and the thirty-odd libraries it brings are
// loaded only here, from a module beside the program, so that the batch commands start
// without them.

#include <string>

class TPlatformBackend;

// Installs GTK's backend when the module loads and a display can be opened, otherwise the
// offscreen one; Problem then says why the module did not load (empty when it did, and only
// the display was missing).
TPlatformBackend& InstallWindowPlatform(std::string& Problem);
