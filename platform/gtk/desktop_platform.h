#pragma once
// Chooses the windowing backend at start-up: GTK where a display can be opened, the offscreen
// backend without one or when PICTOFORGE_PLATFORM is "offscreen".

class TPlatformBackend;

// Installs the chosen backend (quietly, either way) and returns it. ApplicationId, a
// reverse-DNS name that is also the name of the program's desktop entry and icon, is how
// desktops tell its windows apart: GTK's application id, the window class and the windows'
// icon name. Without one GTK goes by the executable's name.
TPlatformBackend& InstallDesktopPlatform(const char* ApplicationId = nullptr);
// The same under a plain name: the entry point of the GTK module that the studio loads only
// when it opens its window.
extern "C" TPlatformBackend* PfInstallDesktopPlatform(const char* ApplicationId);
