// Styled controls: 500 buttons in a 1000 x 600 window, each taking a button style as the
// default style's buttons are made: a layout holding a rounded "background" rectangle with
// four colour animations on the states of IsMouseOver and IsPressed, and a "text". Measured:
// applying the style to all 500 (look-up, copy, attach, bind), painting the window, and one
// button's hover: the pointer enters, the animation frames play on the virtual clock, the
// pointer leaves and they play back. Each frame repaints that button only; the counters say
// how many pixels a frame painted on average.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/background.h"
#include "scene/controls/button.h"
#include "scene/controls/button_classes.h"
#include "scene/controls/layout_classes.h"
#include "scene/core/brush.h"
#include "scene/core/resources.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"
#include "scene/objects/object_classes.h"

namespace {

constexpr int WindowWidth = 1000, WindowHeight = 600, Columns = 20, ButtonCount = 500;
constexpr int ButtonWidth = 48, ButtonHeight = 22, Gap = 2, FrameMs = 25, HoverFrames = 10;

std::string ColorAnimation(const char* Trigger, const char* From, const char* To, bool Inverse) {
  return std::string(
             "object TlxColorAnimation\n  Duration = 0.2\n  PropertyName = 'Fill.Color'\n") +
         "  Trigger = '" + Trigger + "'\n  StartValue = '" + From + "'\n  StopValue = '" + To +
         "'\n" + (Inverse ? "  Inverse = True\n" : "") + "end\n";
}

std::string ButtonStyle() {
  return "object TlxLayout\n"
         "  object TlxLayout\n"
         "    ResourceName = 'buttonstyle'\n"
         "    object TlxRectangle\n"
         "      ResourceName = 'background'\n"
         "      Align = vaContents\n"
         "      HitTest = False\n"
         "      xRadius = 3\n"
         "      yRadius = 3\n"
         "      Fill.Color = '#FF505050'\n"
         "      Stroke.Color = '#FFE0E0E0'\n" +
         ColorAnimation("IsMouseOver=true;IsPressed=false", "#FF505050", "#FF707070", false) +
         ColorAnimation("IsMouseOver=false;IsPressed=false", "#FF505050", "#FF707070", true) +
         ColorAnimation("IsMouseOver=false;IsPressed=true", "#FF404040", "#FF707070", true) +
         ColorAnimation("IsMouseOver=true;IsPressed=true", "#FF707070", "#FF404040", false) +
         "    end\n"
         "    object TlxText\n"
         "      ResourceName = 'text'\n"
         "      Align = vaClient\n"
         "      HitTest = False\n"
         "      Padding.Rect = '(5,2,5,2)'\n"
         "      Fill.Color = '#FFE0E0E0'\n"
         "    end\n"
         "  end\n"
         "end\n";
}

// The window, its style set and its buttons, painted once.
struct TStage {
  TStage() {
    InstallCairoCanvas();
    RegisterCoreSceneClasses();
    RegisterObjectClasses();
    RegisterLayoutClasses();
    RegisterButtonClasses();
    Backend = &InstallOffscreenPlatform();
    auto* form = Application().CreateForm<TForm>();
    form->SetClientSize(WindowWidth, WindowHeight);
    Scene = new TlxScene(form);
    Scene->SetParentForm(form);
    Scene->SetAlign(alClient);
    auto* styles = new TlxResources(form);
    styles->Resource()->SetText(ButtonStyle());
    Scene->SetStyle(styles);
    Root = new TlxBackground(nullptr);
    Root->Fill()->SetStyle(lxBrushSolid);
    Root->Fill()->SetSolidColor(0xFF2B2B2B);
    Scene->AddObject(Root);
    for (int i = 0; i < ButtonCount; ++i) {
      auto* button = new TlxButton(nullptr);
      button->SetBounds(float(i % Columns * (ButtonWidth + Gap)),
                        float(i / Columns * (ButtonHeight + Gap)), ButtonWidth, ButtonHeight);
      button->SetText(u"Button");
      button->SetParent(Root);
      if (i == ButtonCount / 2) Hovered = button;
    }
    form->Show();
    Window = Backend->LastShownWindow();
    Backend->ProcessMessages();
  }
  ~TStage() {
    FreeApplication();
    UninstallPlatform();
  }

  // Plays the animation frames of a hover change; the pixels the frames painted.
  double PlayFrames() {
    double pixels = 0;
    for (int frame = 0; frame < HoverFrames; ++frame) {
      Backend->AdvanceTime(FrameMs);
      for (const TRectI& r : Window->LastPaintedRects())
        pixels += double(r.Width) * r.Height;
    }
    return pixels;
  }

  TOffscreenBackend* Backend = nullptr;
  TOffscreenWindow* Window = nullptr;
  TlxScene* Scene = nullptr;
  TlxBackground* Root = nullptr;
  TlxButton* Hovered = nullptr;
};

void BM_ApplyButtonStyle(benchmark::State& State) {
  TStage stage;
  for (auto _ : State)
    stage.Root->UpdateStyle();
  State.SetItemsProcessed(State.iterations() * ButtonCount);
}
BENCHMARK(BM_ApplyButtonStyle)->Unit(benchmark::kMillisecond);

void BM_PaintButtons(benchmark::State& State) {
  TStage stage;
  for (auto _ : State) {
    stage.Scene->AddUpdateRect({0, 0, WindowWidth, WindowHeight});
    stage.Backend->ProcessMessages();
  }
  State.SetItemsProcessed(State.iterations() * ButtonCount);
}
BENCHMARK(BM_PaintButtons)->Unit(benchmark::kMillisecond);

void BM_HoverOneButton(benchmark::State& State) {
  TStage stage;
  const TlxRect r = stage.Hovered->GetAbsoluteRect();
  const float x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  double pixels = 0;
  for (auto _ : State) {
    stage.Window->MouseMove(x, y);
    pixels += stage.PlayFrames();
    stage.Window->MouseMove(WindowWidth - 1, WindowHeight - 1);
    pixels += stage.PlayFrames();
  }
  const double frames = double(State.iterations()) * 2 * HoverFrames;
  State.counters["frames"] = benchmark::Counter(frames);
  State.counters["px_per_frame"] = benchmark::Counter(pixels / frames);
  State.counters["button_px"] = benchmark::Counter(double(ButtonWidth + 1) * (ButtonHeight + 1));
}
BENCHMARK(BM_HoverOneButton)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
