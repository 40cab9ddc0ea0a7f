/*
 * Loads the GTK module at run time with dlopen and calls its entry point with the application id.
 * When the module does not load or lacks the entry, it sets Problem and installs the offscreen
 * backend instead.
 */
#include "app/window/window_platform.h"

#include <dlfcn.h>

#include <filesystem>

#include "app/app_paths.h"
#include "platform/offscreen/offscreen_backend.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ModuleName = "pictoforge-gtk.so";
constexpr const char* EntryPoint = "PfInstallDesktopPlatform";

// Beside the program in the build tree, lib/pictoforge of the installation otherwise.
fs::path ModuleFile() {
  const fs::path here = ExecutableFolder();
  std::error_code error;
  // The build-tree copy beside the program wins over the installed one.
  if (fs::is_regular_file(here / ModuleName, error)) return here / ModuleName;
  return here.parent_path() / "lib" / "pictoforge" / ModuleName;
}

}  // namespace

TPlatformBackend& InstallWindowPlatform(std::string& Problem) {
  Problem.clear();
  // Never closed: GTK cannot be unloaded once it has started.
  void* module = dlopen(ModuleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    Problem = std::string("cannot load the window module: ") + dlerror();
    return InstallOffscreenPlatform();
  }
  using TInstall = TPlatformBackend* (*)(const char* ApplicationId);
  auto install = reinterpret_cast<TInstall>(dlsym(module, EntryPoint));
  if (!install) {
    Problem = std::string("the window module has no ") + EntryPoint;
    return InstallOffscreenPlatform();
  }
  return *install(PF_APPLICATION_ID);
}
