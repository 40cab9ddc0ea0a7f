/*
 * Holds the single installed windowing backend in a function-local static. Platform raises until
 * InstallPlatform has set one, and installing frees any earlier backend.
 */
#include "platform/backend.h"

#include "runtime/exceptions.h"

namespace {
std::unique_ptr<TPlatformBackend>& Installed() {
  static std::unique_ptr<TPlatformBackend> backend;
  return backend;
}
}  // namespace

TPlatformBackend& Platform() {
  if (!Installed()) throw EInvalidOperation("No windowing backend installed");
  return *Installed();
}

bool PlatformInstalled() {
  return Installed() != nullptr;
}

void InstallPlatform(std::unique_ptr<TPlatformBackend> Backend) {
  Installed() = std::move(Backend);
}

void UninstallPlatform() {
  Installed().reset();
}
