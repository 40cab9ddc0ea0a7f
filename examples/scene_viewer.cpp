// scene_viewer SCENE [--screenshot OUT.png]
// Shows a scene stored as an object stream (text or binary; the root is a visual object) in a
// window whose client area is the root's stored size, or renders it without a display and
// writes the picture as PNG.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/gtk/desktop_platform.h"
#include "platform/offscreen/offscreen_backend.h"
#include "platform/platform_classes.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/button_classes.h"
#include "scene/core/bitmap.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"
#include "scene/objects/object_classes.h"

namespace {

constexpr const char* Usage = "usage: scene_viewer SCENE [--screenshot OUT.png]\n";
// Animations started by the scene run this long before a screenshot is taken.
constexpr double ScreenshotSettleMs = 1000;

// Reads the whole file and picks the parser by its first bytes: data starting with "TPF0" is read
// as a binary object stream, anything else as text. A root that is not a visual object is deleted
// and nullptr is returned; any exception thrown while reading reaches main's handler.
TlxVisualObject* LoadScene(const std::string& FileName) {
  TMemoryStream data(ReadFileBytes(FileName));
  const bool binary = data.Bytes().rfind("TPF0", 0) == 0;
  TlxObject* object =
      binary ? CreateObjectFromBinStream(nullptr, data) : CreateObjectFromTextStream(nullptr, data);
  if (auto* visual = dynamic_cast<TlxVisualObject*>(object)) return visual;
  delete object;
  return nullptr;
}

// The client area takes the root's stored width and height, truncated to int, and the file name
// becomes the caption.
TForm& ShowScene(TlxVisualObject& Root, const std::string& Title) {
  auto* form = Application().CreateForm<TForm>();
  form->SetCaption(Title);
  form->SetClientSize(static_cast<int>(Root.Width()), static_cast<int>(Root.Height()));
  auto* scene = new TlxScene(form);
  scene->SetParentForm(form);
  scene->SetAlign(alClient);
  scene->AddObject(&Root);
  return *form;
}

bool SaveScreenshot(TOffscreenWindow& Window, const std::string& FileName) {
  TlxBitmap picture(Window.PixelWidth(), Window.PixelHeight());
  std::copy(Window.Pixels().begin(), Window.Pixels().end(), picture.Bits());
  return picture.SaveToFile(FileName);
}

int Run(std::string_view SceneFile, std::string_view Screenshot) {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterObjectClasses();
  RegisterButtonClasses();
  RegisterPlatformClasses();
  // Without a screenshot, a GTK desktop platform is required and any other platform is refused
  // with status 1; with one, the offscreen platform renders without a display.
  if (Screenshot.empty()) {
    if (InstallDesktopPlatform().Name() != "gtk") {
      std::fputs("scene_viewer: no display; use --screenshot OUT.png\n", stderr);
      return 1;
    }
  } else {
    InstallOffscreenPlatform();
  }
  TlxVisualObject* root = LoadScene(std::string(SceneFile));
  if (!root) {
    std::fprintf(stderr, "scene_viewer: %.*s holds no scene\n", int(SceneFile.size()),
                 SceneFile.data());
    return 1;
  }
  Application().SetTitle("Scene Viewer");
  TForm& form = ShowScene(*root, std::string(SceneFile));
  if (Screenshot.empty()) {
    Application().Run();
    return 0;
  }
  // The form is shown, then the offscreen clock is advanced by ScreenshotSettleMs so that
  // animations started by the scene run before the pixels are copied. A missing window is reported
  // the same way as a failed write.
  form.Show();
  OffscreenPlatform().AdvanceTime(ScreenshotSettleMs);
  auto* window = OffscreenPlatform().LastShownWindow();
  if (!window || !SaveScreenshot(*window, std::string(Screenshot))) {
    std::fprintf(stderr, "scene_viewer: cannot write %.*s\n", int(Screenshot.size()),
                 Screenshot.data());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view scene, screenshot;
  // The first argument not starting with "-" is the scene. A second such argument, an unknown
  // option, or "--screenshot" with no value after it prints the usage and exits with 2.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (scene.empty() && !arg.starts_with("-")) {
      scene = arg;
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  if (scene.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  try {
    // FreeApplication runs only after a normal return from Run, not when an exception is caught.
    const int status = Run(scene, screenshot);
    FreeApplication();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scene_viewer: %s\n", e.what());
    return 1;
  }
}
