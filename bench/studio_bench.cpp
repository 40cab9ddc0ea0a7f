// The icon studio's windows on the offscreen backend, with the styles the build draws, on three
// pictures: the shipped start picture (1024 x 768) and photos of 12 and 24 megapixels
// (bench/photos.py makes photo-like ones in build/bench/photos on the first run; real photos put
// there under the same names, or in the folder PF_BENCH_PHOTOS names, are used instead).
// Measured on each picture: RefreshIcons with 24 styles in the gallery (the shipped ones and
// copies of them as user styles); one step of a crop drag (a pointer move while the button is
// held: the previews follow, the window paints) and one whole short drag (press, move,
// release, painted); a zoom step in and out (the picture shown at a new scale, painted); start
// to first painted frame (the main window built from its layout, its gallery and picture
// loaded, shown and painted once). On the shipped picture: one step of a corner point of the
// style editor (press, move, release: the perspective preview rendered again, then painted).
// The offscreen backend paints as the real window does, but without GTK or an X server:
// bench/window_bench.py measures the real window.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/window/main_form.h"
#include "app/window/studio.h"
#include "app/window/style_editor.h"
#include "platform/application.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/position.h"
#include "scene/objects/selection.h"

namespace {

namespace fs = std::filesystem;

constexpr int GalleryStyles = 24;
// How far one drag step moves the pointer: a quick but ordinary hand movement per frame.
constexpr float StepPixels = 3;

fs::path ShippedStyles() {
  return fs::path(PF_BINARY_DIR) / "styles";
}

// The pictures measured, by name: the shipped start picture (an empty path) and the photos.
std::vector<std::pair<std::string, std::string>> Pictures() {
  const char* chosen = std::getenv("PF_BENCH_PHOTOS");
  const fs::path folder =
      chosen && *chosen ? fs::path(chosen) : fs::path(PF_BINARY_DIR) / "bench/photos";
  const fs::path photo12 = folder / "photo-12mp.jpg", photo24 = folder / "photo-24mp.jpg";
  if (!fs::exists(photo12) || !fs::exists(photo24)) {
    const std::string make =
        "python3 '" PF_SOURCE_DIR "/bench/photos.py' '" + folder.string() + "'";
    if (folder.string().find('\'') != std::string::npos || std::system(make.c_str()) != 0)
      throw std::runtime_error("no photos in " + folder.string() + ": run bench/photos.py");
  }
  return {{"shipped", ""}, {"12MP", photo12.string()}, {"24MP", photo24.string()}};
}

// A user style folder of copies of the shipped styles, enough to make the gallery
// GalleryStyles long; removed with everything in it.
class TUserStyles {
 public:
  TUserStyles() {
    std::string pattern = (fs::temp_directory_path() / "pf-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    Folder = pattern;
    std::vector<fs::path> shipped;
    for (const fs::directory_entry& entry : fs::directory_iterator(ShippedStyles()))
      if (entry.path().extension() == ".wisp") shipped.push_back(entry.path());
    std::sort(shipped.begin(), shipped.end());
    if (shipped.empty())
      throw std::runtime_error("no shipped styles in " + ShippedStyles().string());
    for (int n = 1; int(shipped.size()) + n <= GalleryStyles; ++n)
      fs::copy_file(shipped[(n - 1) % shipped.size()],
                    Folder / ("custom_" + std::to_string(n) + ".wisp"));
  }
  ~TUserStyles() {
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
  }
  TUserStyles(const TUserStyles&) = delete;
  TUserStyles& operator=(const TUserStyles&) = delete;

  fs::path Folder;
};

// The offscreen platform with the studio's classes, for one benchmark run.
struct TPlatform {
  TPlatform() {
    Backend = &InstallOffscreenPlatform();
    InstallCairoCanvas();
    RegisterStudioClasses();
  }
  ~TPlatform() {
    FreeApplication();
    UninstallPlatform();
  }
  TOffscreenBackend* Backend = nullptr;
};

// The main window with Picture (the shipped start picture when empty), shown and painted once.
struct TStudio : TPlatform {
  explicit TStudio(const std::string& Picture) {
    Form = Application().CreateForm<TfrmMain>(Picture, Folders());
    Form->Show();
    Window = Backend->LastShownWindow();
    Backend->ProcessMessages();
  }
  TStyleFolders Folders() const { return {ShippedStyles(), UserStyles.Folder}; }
  TlxVisualObject& Part(const char* Name) const {
    auto* part = dynamic_cast<TlxVisualObject*>(Form->FindComponent(Name));
    if (!part) throw std::runtime_error(std::string("no part ") + Name);
    return *part;
  }

  TUserStyles UserStyles;
  TfrmMain* Form = nullptr;
  TOffscreenWindow* Window = nullptr;
};

TlxPoint CentreOf(TlxVisualObject& Object) {
  const TlxRect r = Object.GetAbsoluteRect();
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Pixels painted per iteration, as a counter.
void CountPaintedPixels(benchmark::State& State, const TOffscreenWindow& Window, double& Pixels) {
  for (const TRectI& r : Window.LastPaintedRects())
    Pixels += double(r.Width) * r.Height;
  State.counters["painted_px"] = benchmark::Counter(Pixels, benchmark::Counter::kAvgIterations);
}

void BM_RefreshIcons24Styles(benchmark::State& State, const std::string& Picture) {
  TStudio studio(Picture);
  for (auto _ : State)
    studio.Form->RefreshIcons();
  State.SetItemsProcessed(State.iterations() * GalleryStyles);
}

// The pointer held on the crop frame moves one step (to and fro): the previews follow it and
// the window paints.
void BM_CropDragStep(benchmark::State& State, const std::string& Picture) {
  TStudio studio(Picture);
  const TlxPoint p = CentreOf(studio.Part("selectionSource"));
  studio.Window->MouseMove(p.X, p.Y);
  studio.Window->MouseDown(mbLeft, p.X, p.Y);
  float dx = StepPixels;
  double pixels = 0;
  for (auto _ : State) {
    studio.Window->MouseMove(p.X + dx, p.Y);
    studio.Backend->ProcessMessages();
    dx = dx > 0 ? 0 : StepPixels;
    CountPaintedPixels(State, *studio.Window, pixels);
  }
  studio.Window->MouseUp(mbLeft, p.X + dx, p.Y);
}

// A whole drag of one step: press, move, release, painted.
void BM_CropDragAndRelease(benchmark::State& State, const std::string& Picture) {
  TStudio studio(Picture);
  const TlxPoint p = CentreOf(studio.Part("selectionSource"));
  float x = p.X, dx = StepPixels;
  double pixels = 0;
  for (auto _ : State) {
    studio.Window->MouseMove(x, p.Y);
    studio.Window->MouseDown(mbLeft, x, p.Y);
    studio.Window->MouseMove(x + dx, p.Y);
    studio.Window->MouseUp(mbLeft, x + dx, p.Y);
    studio.Backend->ProcessMessages();
    x += dx;
    dx = -dx;
    CountPaintedPixels(State, *studio.Window, pixels);
  }
}

// One zoom step in and one out, each painted: the picture is shown at a new scale twice.
void BM_ZoomInAndOut(benchmark::State& State, const std::string& Picture) {
  TStudio studio(Picture);
  double pixels = 0;
  for (auto _ : State) {
    studio.Form->btnZoomInClick(nullptr);
    studio.Backend->ProcessMessages();
    studio.Form->btnZoomOutClick(nullptr);
    studio.Backend->ProcessMessages();
    CountPaintedPixels(State, *studio.Window, pixels);
  }
}

void BM_StartToFirstFrame(benchmark::State& State, const std::string& Picture) {
  TPlatform platform;
  TUserStyles userStyles;
  for (auto _ : State) {
    auto* form = Application().CreateForm<TfrmMain>(
        Picture, TStyleFolders{ShippedStyles(), userStyles.Folder});
    form->Show();
    platform.Backend->ProcessMessages();
    if (platform.Backend->LastShownWindow()->PaintCount() == 0)
      State.SkipWithError("the window painted nothing");
    State.PauseTiming();
    delete form;
    State.ResumeTiming();
  }
}

// The editor opened on the main window (not modally, so the benchmark keeps control); its
// top-left corner point is pressed, moved one step to and fro, and released.
void BM_EditorCornerStep(benchmark::State& State) {
  TStudio studio({});
  auto* editor = new TfrmCustomStyle(studio.Form, nullptr);
  editor->Show();
  TOffscreenWindow& window = *studio.Backend->LastShownWindow();
  studio.Backend->ProcessMessages();
  auto* corner = dynamic_cast<TlxVisualObject*>(editor->FindComponent("spTopLeft"));
  if (!corner) {
    State.SkipWithError("the editor has no spTopLeft");
    return;
  }
  // A corner point's handle is centred on its position.
  float x = corner->LocalToAbsolute({0, 0}).X, dx = StepPixels;
  const float y = corner->LocalToAbsolute({0, 0}).Y;
  double pixels = 0;
  for (auto _ : State) {
    window.MouseMove(x, y);
    window.MouseDown(mbLeft, x, y);
    window.MouseMove(x + dx, y);
    window.MouseUp(mbLeft, x + dx, y);
    studio.Backend->ProcessMessages();
    x += dx;
    dx = -dx;
    CountPaintedPixels(State, window, pixels);
  }
  delete editor;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using TPictureBenchmark = void (*)(benchmark::State&, const std::string&);
  const std::pair<const char*, TPictureBenchmark> perPicture[] = {
      {"RefreshIcons24Styles", BM_RefreshIcons24Styles}, {"CropDragStep", BM_CropDragStep},
      {"CropDragAndRelease", BM_CropDragAndRelease},     {"ZoomInAndOut", BM_ZoomInAndOut},
      {"StartToFirstFrame", BM_StartToFirstFrame},
  };
  for (const auto& [name, run] : perPicture)
    for (const auto& [pictureName, picture] : Pictures())
      benchmark::RegisterBenchmark((std::string(name) + "/" + pictureName).c_str(), run, picture)
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("EditorCornerStep", BM_EditorCornerStep)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
