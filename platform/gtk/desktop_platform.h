#pragma once
// Chooses the windowing backend at start-up: GTK where a display can be opened, the offscreen
// backend without one or when PICTOFORGE_PLATFORM is "offscreen".

class TPlatformBackend;

// Installs the chosen backend (quietly, either way) and returns it.
TPlatformBackend& InstallDesktopPlatform();
// The same under a plain name: the entry point of the GTK module that the studio loads only
// when it opens its window.
extern "C" TPlatformBackend* PfInstallDesktopPlatform();
