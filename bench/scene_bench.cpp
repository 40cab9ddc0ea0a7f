// Scene painting: a 923 x 761 window with 200 objects that fill their rectangles, painted
// whole, and painted again after one 50 x 50 object changed (the partial repaint the scene
// host makes of it). Both run in a window of the offscreen backend, presenting included.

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

}  // namespace

BENCHMARK_MAIN();
