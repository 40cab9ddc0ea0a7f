// Decoding time of pictures that are large for what they hold, against their size: a GIF of
// N one-pixel frames (only the first is decoded) and a JPEG with N empty comment segments
// before its image. Both must grow in proportion to N (the fitted complexity is reported as
// "BigO"); a decoder that re-scans or decodes every frame grows with N squared or worse.

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/stream.h"
#include "scene/canvas_cairo/image_decode.h"
#include "tests/support/hostile_pictures.h"

namespace {

void DecodeEach(benchmark::State& State, const std::string& Data) {
  for (auto _ : State) {
    TMemoryStream stream(Data);
    const lx::detail::TDecodedImage image = lx::detail::DecodeImage(stream);
    benchmark::DoNotOptimize(image.Pixels.get());
  }
  State.SetComplexityN(State.range(0));
  State.counters["MB"] = double(Data.size()) / 1e6;
}

void BM_DecodeGifOfManyFrames(benchmark::State& State) {
  DecodeEach(State, lx::test::ManyFrameGif(static_cast<int>(State.range(0))));
}
BENCHMARK(BM_DecodeGifOfManyFrames)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_DecodeJpegOfManySegments(benchmark::State& State) {
  DecodeEach(State, lx::test::ManySegmentJpeg(static_cast<int>(State.range(0)), 0x2060C0));
}
BENCHMARK(BM_DecodeJpegOfManySegments)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ProbeJpegOfManySegments(benchmark::State& State) {
  const std::string jpeg = lx::test::ManySegmentJpeg(static_cast<int>(State.range(0)), 0x2060C0);
  for (auto _ : State) {
    TMemoryStream stream(jpeg);
    benchmark::DoNotOptimize(lx::detail::ReadImageSize(stream));
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ProbeJpegOfManySegments)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
