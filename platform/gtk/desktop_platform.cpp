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

// Windows here draw with Cairo into image surfaces, never with OpenGL, yet GDK loads its OpenGL
// libraries (and Mesa's shader compiler) as it connects to the display unless GDK_GL says not
// to: some 50 MB and a fifth of a start's processor time. Said for the connection only, so that
// programs started from here (a browser showing the manual) get the environment as it was; a
// GDK_GL the user set stands.
bool OpenDisplayWithoutOpenGL() {
  if (std::getenv("GDK_GL")) return gtk_init_check(nullptr, nullptr);
  setenv("GDK_GL", "disable", 1);
  const bool opened = gtk_init_check(nullptr, nullptr);
  unsetenv("GDK_GL");
  return opened;
}
}  // namespace

TPlatformBackend& InstallDesktopPlatform(const char* ApplicationId) {
  if (OffscreenRequested()) return InstallOffscreenPlatform();
  // Before GTK opens the display: X11 windows take their class from the program's name.
  if (ApplicationId) g_set_prgname(ApplicationId);
  if (!OpenDisplayWithoutOpenGL()) return InstallOffscreenPlatform();
  InstallPlatform(std::make_unique<TGtkBackend>(ApplicationId));
  return Platform();
}

TPlatformBackend* PfInstallDesktopPlatform(const char* ApplicationId) {
  return &InstallDesktopPlatform(ApplicationId);
}
