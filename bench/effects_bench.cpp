// Bitmap effects: the stack blur of a 256 x 256 picture at radius 2, 10 and 30 (its cost per
// pixel does not depend on the radius), and a glow and a shadow around a 256 x 256 image in a
// 320 x 320 window. An effect frame renders the effect again (the image painted into the effect
// bitmap, the effect's processing, the bitmap drawn) and repaints the image's area over it,
// presenting included; the kept frame repaints the same area from the kept effect bitmap, so the
// difference is the cost of rendering the effect.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"
#include "scene/objects/blur.h"
#include "scene/objects/effect_classes.h"
#include "scene/objects/glow_effect.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/shadow_effect.h"

namespace {

constexpr int PictureSize = 256, WindowSize = 320;

// An opaque disc of noise on a transparent square, as an icon picture is: every channel and
// the edge's antialiasing give the blur and the effects real work.
void PaintPicture(TlxBitmap& Picture) {
  std::mt19937 random(42);
  const float centre = PictureSize / 2.0f, radius = PictureSize * 0.45f;
  for (int y = 0; y < PictureSize; ++y) {
    for (int x = 0; x < PictureSize; ++x) {
      const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      const float cover = std::clamp(radius - distance, 0.0f, 1.0f);
      const TlxColor noise = 0xFF000000u | (random() & 0xFFFFFFu);
      Picture.Scanline(y)[x] = ColorPremultiply(ColorWithOpacity(noise, cover));
    }
  }
}

void BM_BlurBitmap(benchmark::State& State) {
  TlxBitmap picture(PictureSize, PictureSize);
  PaintPicture(picture);
  const int radius = int(State.range(0));
  for (auto _ : State) {
    BlurBitmap(picture, radius);
    benchmark::DoNotOptimize(picture.Bits());
  }
  State.SetItemsProcessed(State.iterations() * PictureSize * PictureSize);
}
BENCHMARK(BM_BlurBitmap)->Arg(2)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// The image with one effect in a window of the offscreen backend.
struct TStage {
  explicit TStage(TlxEffect* Effect) {
    InstallCairoCanvas();
    RegisterCoreSceneClasses();
    RegisterEffectClasses();
    Backend = &InstallOffscreenPlatform();
    auto* form = Application().CreateForm<TForm>();
    form->SetClientSize(WindowSize, WindowSize);
    Scene = new TlxScene(form);
    Scene->SetParentForm(form);
    Scene->SetAlign(alClient);
    auto* root = new TlxRectangle(nullptr);
    root->Fill()->SetSolidColor(0xFFF0F0F0);
    root->Stroke()->SetStyle(lxBrushNone);
    Scene->AddObject(root);
    Image = new TlxImage(nullptr);
    Image->Bitmap()->SetSize(PictureSize, PictureSize);
    PaintPicture(*Image->Bitmap());
    Image->SetBounds(32, 32, PictureSize, PictureSize);
    Image->SetParent(root);
    Effect->SetParent(Image);
    form->Show();
    Backend->ProcessMessages();
  }
  ~TStage() {
    FreeApplication();
    UninstallPlatform();
  }
  void Frame(bool RenderEffect) {
    if (RenderEffect) Image->InvalidateEffects();
    Image->Repaint();
    Backend->ProcessMessages();
  }
  TOffscreenBackend* Backend = nullptr;
  TlxScene* Scene = nullptr;
  TlxImage* Image = nullptr;
};

template <class E>
void BM_EffectFrame(benchmark::State& State) {
  TStage stage(new E(nullptr));
  const bool render = State.range(0) != 0;
  for (auto _ : State)
    stage.Frame(render);
  State.SetLabel(render ? "rendered" : "kept");
}
BENCHMARK(BM_EffectFrame<TlxGlowEffect>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectFrame<TlxShadowEffect>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
