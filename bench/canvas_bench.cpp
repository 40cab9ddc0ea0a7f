// Canvas speed: the high-quality shrink of a 256-pixel icon into each icon size (with Cairo's
// own GOOD filter beside it for comparison), a 4000 x 3000 picture fitted into a 900 x 700
// window, and a short label drawn and measured.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"

namespace {

// Deterministic noise with some structure, so that no pixel is like its neighbour.
std::unique_ptr<TlxBitmap> NoiseBitmap(int Width, int Height) {
  auto bitmap = std::make_unique<TlxBitmap>(Width, Height);
  uint32_t state = 2463534242u;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      bitmap->Scanline(y)[x] = 0xFF000000u | (state & 0x00FFFFFFu);
    }
  return bitmap;
}

void BM_DrawBitmapHighQuality(benchmark::State& State) {
  InstallCairoCanvas();
  const int size = int(State.range(0));
  auto source = NoiseBitmap(256, 256);
  TlxBitmap target(size, size);
  TlxCanvas* canvas = target.Canvas();
  for (auto _ : State)
    canvas->DrawBitmap(*source, MakeRect(0, 0, 256, 256), MakeRect(0, 0, size, size), 1, false);
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_DrawBitmapHighQuality)->Arg(16)->Arg(32)->Arg(48)->Arg(64)->Arg(128);

// Cairo's GOOD filter on the same task: what the area prefilter replaces.
void BM_CairoGoodFilterShrink(benchmark::State& State) {
  const int size = int(State.range(0));
  auto source = NoiseBitmap(256, 256);
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(source->Bits()), CAIRO_FORMAT_ARGB32, 256, 256, 256 * 4);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, size / 256.0, size / 256.0);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  for (auto _ : State) {
    cairo_paint(cr);
    cairo_surface_flush(target);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  cairo_surface_destroy(image);
}
BENCHMARK(BM_CairoGoodFilterShrink)->Arg(16)->Arg(32)->Arg(48)->Arg(64)->Arg(128);

// The source picture shown at its best fit in the main window's picture area.
void BM_DrawPictureFitted(benchmark::State& State) {
  InstallCairoCanvas();
  const bool highSpeed = State.range(0) != 0;
  auto picture = NoiseBitmap(4000, 3000);
  auto window = DefaultCanvasClass().Create(900, 700);
  TlxRect fitted = MakeRect(0, 0, 4000, 3000);
  RectFitInto(fitted, MakeRect(0, 0, 900, 700));
  for (auto _ : State)
    window->DrawBitmap(*picture, MakeRect(0, 0, 4000, 3000), fitted, 1, highSpeed);
  State.SetLabel(highSpeed ? "nearest" : "high quality");
}
BENCHMARK(BM_DrawPictureFitted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FillTextLabel(benchmark::State& State) {
  InstallCairoCanvas();
  auto window = DefaultCanvasClass().Create(200, 40);
  window->Fill()->SetSolidColor(0xFF202020);
  for (auto _ : State)
    window->FillText(MakeRect(10, 8, 110, 32), {}, u"Load...", false, 1, lxTextAlignCenter,
                     lxTextAlignCenter);
}
BENCHMARK(BM_FillTextLabel);

void BM_TextWidthLabel(benchmark::State& State) {
  InstallCairoCanvas();
  auto window = DefaultCanvasClass().Create(200, 40);
  for (auto _ : State)
    benchmark::DoNotOptimize(window->TextWidth(u"Load..."));
}
BENCHMARK(BM_TextWidthLabel);

}  // namespace

BENCHMARK_MAIN();
