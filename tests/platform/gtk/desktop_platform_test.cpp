/*
 * Checks which backend InstallDesktopPlatform picks from environment variables, and that it picks
 * the offscreen backend without writing anything. TEnvironment sets the variables for one test and
 * restores them when the fixture is destroyed. TearDown uninstalls the platform, so no test finds
 * the previous test's backend.
 */
#include "platform/gtk/desktop_platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironment {
 public:
  // Each saved name gets its earlier value back, or is unset if it had none before.
  ~TEnvironment() {
    for (auto& [name, value] : Saved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void Set(const std::string& Name, const char* Value) {
    const char* old = getenv(Name.c_str());
    // The old value is copied before setenv runs, because setenv may overwrite or free the string
    // that getenv returned.
    Saved.emplace_back(Name, old ? std::optional<std::string>(old) : std::nullopt);
    Value ? setenv(Name.c_str(), Value, 1) : unsetenv(Name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
};

class DesktopPlatform : public ::testing::Test {
 protected:
  void TearDown() override { UninstallPlatform(); }
  TEnvironment Environment;
};

// Both output streams are captured and must stay empty. Platform() must then return the backend
// that was just installed.
TEST_F(DesktopPlatform, TheOffscreenBackendWhenAskedForItQuietly) {
  Environment.Set("PICTOFORGE_PLATFORM", "offscreen");
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  TPlatformBackend& chosen = InstallDesktopPlatform();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(chosen.Name(), "offscreen");
  EXPECT_EQ(&Platform(), &chosen);
}

// With no platform choice and no display variables, the GTK backend cannot start and the offscreen
// backend is chosen. Nothing may appear on stderr.
TEST_F(DesktopPlatform, TheOffscreenBackendWithoutADisplayQuietly) {
  Environment.Set("PICTOFORGE_PLATFORM", nullptr);
  Environment.Set("DISPLAY", nullptr);
  Environment.Set("WAYLAND_DISPLAY", nullptr);
  // Wayland would also try its default socket; X11 without DISPLAY has nothing to try.
  Environment.Set("GDK_BACKEND", "x11");
  ::testing::internal::CaptureStderr();
  TPlatformBackend& chosen = InstallDesktopPlatform();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(chosen.Name(), "offscreen");
}

}  // namespace
