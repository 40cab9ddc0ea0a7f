// Scene painting: a 923 x 761 window with 200 objects that fill their rectangles, painted
// whole, and painted again after one 50 x 50 object changed (the partial repaint the scene
// host makes of it). Both run in a window of the offscreen backend, presenting included.
// Scene teardown: freeing the root of a scene of 1k, 4k and 16k objects (in panels of ten,
// and 16k in one list), which should cost the same for each object whatever the scene's size.

#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/background.h"
#include "scene/controls/button_classes.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"

namespace {

constexpr int WindowWidth = 923, WindowHeight = 761, ObjectCount = 200, BoxSize = 50;

class TBox : public TlxVisualObject {
 public:
  TBox(TlxColor Color) : TlxVisualObject(nullptr), Color(Color) {}
  void Paint() override {
    TlxCanvas* canvas = GetCanvas();
    canvas->Fill()->SetStyle(lxBrushSolid);
    canvas->Fill()->SetSolidColor(Color);
    canvas->FillRect(GetLocalRect(), 0, 0, AllCorners, GetAbsoluteOpacity(), lxCornerRound);
  }
  void Recolour(TlxColor Value) {
    Color = Value;
    Repaint();
  }
  TlxColor Color;
};

// The window and its scene, built once per benchmark.
struct TStage {
  TStage() {
    InstallCairoCanvas();
    RegisterCoreSceneClasses();
    RegisterButtonClasses();
    Backend = &InstallOffscreenPlatform();
    auto* form = Application().CreateForm<TForm>();
    form->SetClientSize(WindowWidth, WindowHeight);
    Scene = new TlxScene(form);
    Scene->SetParentForm(form);
    Scene->SetAlign(alClient);
    auto* root = new TlxBackground(nullptr);
    root->Fill()->SetStyle(lxBrushSolid);
    root->Fill()->SetSolidColor(0xFFF0F0F0);
    Scene->AddObject(root);
    const int columns = WindowWidth / (BoxSize + 1);
    for (int i = 0; i < ObjectCount; ++i) {
      auto* box = new TBox(0xFF000000u | (uint32_t(i) * 2654435761u & 0xFFFFFFu));
      box->SetBounds(float(i % columns * (BoxSize + 1)), float(i / columns * (BoxSize + 1)),
                     BoxSize, BoxSize);
      box->SetParent(root);
      if (i == ObjectCount / 2) Changing = box;
    }
    form->Show();
    Backend->ProcessMessages();
  }
  ~TStage() {
    FreeApplication();
    UninstallPlatform();
  }
  TOffscreenBackend* Backend = nullptr;
  TlxScene* Scene = nullptr;
  TBox* Changing = nullptr;
};

void BM_FullRepaint(benchmark::State& State) {
  TStage stage;
  for (auto _ : State) {
    stage.Scene->AddUpdateRect({0, 0, WindowWidth, WindowHeight});
    stage.Backend->ProcessMessages();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_PartialRepaintOfOneObject(benchmark::State& State) {
  TStage stage;
  uint32_t colour = 0xFF102030;
  for (auto _ : State) {
    stage.Changing->Recolour(colour ^= 0x00FFFFFF);
    stage.Backend->ProcessMessages();
  }
}
BENCHMARK(BM_PartialRepaintOfOneObject)->Unit(benchmark::kMicrosecond);

// Frees a root holding range(0) boxes in panels of range(1) boxes, inside the stage's scene
// host.
void BM_FreeScene(benchmark::State& State) {
  TStage stage;
  const int objects = static_cast<int>(State.range(0));
  const int perPanel = static_cast<int>(State.range(1));
  for (auto _ : State) {
    State.PauseTiming();
    auto* root = new TlxVisualObject(nullptr);
    stage.Scene->AddObject(root);
    TlxVisualObject* panel = nullptr;
    for (int i = 0; i < objects; ++i) {
      if (i % perPanel == 0) {
        panel = new TlxVisualObject(nullptr);
        panel->SetParent(root);
      }
      (new TBox(0xFF808080))->SetParent(panel);
    }
    State.ResumeTiming();
    delete root;
  }
  State.SetItemsProcessed(State.iterations() * objects);
}
// Panels of ten, and one list of 16k items.
BENCHMARK(BM_FreeScene)
    ->Args({1000, 10})
    ->Args({4000, 10})
    ->Args({16000, 10})
    ->Args({16000, 16000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
