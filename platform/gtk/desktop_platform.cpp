#include "platform/gtk/desktop_platform.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string_view>

#include "platform/gtk/gtk_backend.h"
#include "platform/offscreen/offscreen_backend.h"

namespace {
bool OffscreenRequested() {
  const char* choice = std::getenv("PICTOFORGE_PLATFORM");
  return choice && std::string_view(choice) == "offscreen";
}
}  // namespace

TPlatformBackend& InstallDesktopPlatform() {
  if (OffscreenRequested() || !gtk_init_check(nullptr, nullptr)) return InstallOffscreenPlatform();
  InstallPlatform(std::make_unique<TGtkBackend>());
  return Platform();
}

TPlatformBackend* PfInstallDesktopPlatform() {
  return &InstallDesktopPlatform();
}
