#pragma once
// Chooses the windowing backend at start-up: GTK where a display can be opened, the offscreen
// backend without one or when PICTOFORGE_PLATFORM is "offscreen".

class TPlatformBackend;

// Installs the chosen backend (quietly, either way) and returns it.
TPlatformBackend& InstallDesktopPlatform();
