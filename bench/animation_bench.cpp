// Animation frames: 20 rounded, stroked rectangles in a 400 x 300 window, each with a looping
// colour animation on "Fill.Color", as the buttons of the default style have. One frame is one tick
// of the shared animation timer (25 ms on the offscreen backend's virtual clock) and the repaint it
// causes, presenting included.

#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/brush.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"
#include "scene/objects/animation_classes.h"
#include "scene/objects/animation_timer.h"
#include "scene/objects/property_animations.h"
#include "scene/objects/rectangle.h"

namespace {

constexpr int WindowWidth = 400, WindowHeight = 300, AnimatedCount = 20, BoxSize = 60;

struct TStage {
  TStage() {
    InstallCairoCanvas();
    RegisterCoreSceneClasses();
    RegisterAnimationClasses();
    Backend = &InstallOffscreenPlatform();
    auto* form = Application().CreateForm<TForm>();
    form->SetClientSize(WindowWidth, WindowHeight);
    auto* scene = new TlxScene(form);
    scene->SetParentForm(form);
    scene->SetAlign(alClient);
    auto* root = new TlxRectangle(nullptr);
    root->Fill()->SetSolidColor(0xFF2B2B2B);
    root->Stroke()->SetStyle(lxBrushNone);
    scene->AddObject(root);
    for (int i = 0; i < AnimatedCount; ++i) {
      auto* rect = new TlxRectangle(nullptr);
      rect->SetXRadius(3);
      rect->SetYRadius(3);
      rect->SetBounds(float(10 + i % 5 * (BoxSize + 15)), float(10 + i / 5 * (BoxSize + 10)),
                      BoxSize, BoxSize);
      rect->SetParent(root);
      auto* color = new TlxColorAnimation(nullptr);
      color->SetParent(rect);
      color->SetPropertyName("Fill.Color");
      color->SetStartValue("#FF505050");
      color->SetStopValue("#FF70A0E0");
      // Different lengths, so that every frame changes every colour.
      color->SetDuration(0.5f + 0.05f * float(i));
      color->SetLoop(true);
      color->SetAutoReverse(true);
      color->Start();
    }
    form->Show();
    Backend->ProcessMessages();
    Backend->AdvanceTime(100);
  }
  ~TStage() {
    FreeApplication();
    UninstallPlatform();
  }
  TOffscreenBackend* Backend = nullptr;
};

void BM_ColourAnimationFrame(benchmark::State& State) {
  TStage stage;
  for (auto _ : State)
    stage.Backend->AdvanceTime(TAniThread::Interval);
  if (!TAniThread::Existing() || TAniThread::Existing()->Animations().size() != AnimatedCount)
    State.SkipWithError("the animations stopped running");
}
BENCHMARK(BM_ColourAnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
