// gallery [--style default|app] [--screenshot OUT.png]
// Shows every control of the scene library in the library's default style and in the
// application's style set, a tab each (--style chooses the tab shown first), or renders the
// chosen tab without a display and writes it as PNG. A screenshot shows a hovered and a
// focused button too.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "examples/gallery_window.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/gtk/desktop_platform.h"
#include "platform/offscreen/offscreen_backend.h"
#include "platform/platform_classes.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/control_classes.h"
#include "scene/core/bitmap.h"
#include "scene/core/scene_classes.h"
#include "scene/core/visual_object.h"

namespace {

constexpr const char* Usage = "usage: gallery [--style default|app] [--screenshot OUT.png]\n";
// Hover and focus animations run this long before a screenshot is taken.
constexpr double ScreenshotSettleMs = 1000;

void RegisterClasses() {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterPlatformClasses();
  RegisterControlClasses();
}

TlxPoint CentreOf(TlxVisualObject& Object) {
  return Object.LocalToAbsolute({Object.Width() / 2, Object.Height() / 2});
}

bool SaveScreenshot(TOffscreenWindow& Window, const std::string& FileName) {
  TlxBitmap picture(Window.PixelWidth(), Window.PixelHeight());
  std::copy(Window.Pixels().begin(), Window.Pixels().end(), picture.Bits());
  return picture.SaveToFile(FileName);
}

// Shows the page with a hovered and a focused button, lets the animations finish and writes
// the window's pixels.
bool Screenshot(TGalleryWindow& Gallery, const std::string& FileName) {
  Gallery.Form().Show();
  OffscreenPlatform().AdvanceTime(ScreenshotSettleMs);
  auto* window = OffscreenPlatform().LastShownWindow();
  if (!window) return false;
  if (TlxVisualObject* focused = Gallery.Tagged("focus")) focused->SetFocus();
  if (TlxVisualObject* hovered = Gallery.Tagged("hover")) {
    const TlxPoint at = CentreOf(*hovered);
    window->MouseMove(at.X, at.Y);
  }
  OffscreenPlatform().AdvanceTime(ScreenshotSettleMs);
  return SaveScreenshot(*window, FileName);
}

int Run(TGalleryStyle Style, std::string_view ScreenshotFile) {
  RegisterClasses();
  if (ScreenshotFile.empty()) {
    if (InstallDesktopPlatform().Name() != "gtk") {
      std::fputs("gallery: no display; use --screenshot OUT.png\n", stderr);
      return 1;
    }
  } else {
    InstallOffscreenPlatform();
  }
  Application().SetTitle("Control Gallery");
  TGalleryWindow gallery;
  gallery.ShowStyle(Style);
  if (ScreenshotFile.empty()) {
    gallery.Form().Show();
    Application().Run();
    return 0;
  }
  if (!Screenshot(gallery, std::string(ScreenshotFile))) {
    std::fprintf(stderr, "gallery: cannot write %.*s\n", int(ScreenshotFile.size()),
                 ScreenshotFile.data());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view screenshot;
  TGalleryStyle style = gsDefault;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--style" && i + 1 < argc &&
               (std::string_view(argv[i + 1]) == "default" ||
                std::string_view(argv[i + 1]) == "app")) {
      style = std::string_view(argv[++i]) == "app" ? gsApplication : gsDefault;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  try {
    const int status = Run(style, screenshot);
    FreeApplication();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gallery: %s\n", e.what());
    return 1;
  }
}
