// Image filter speed: a generated 12-megapixel photo-like JPEG decoded at full size and as a
// 256-pixel thumbnail (DCT scaling), and a 256 x 256 icon encoded as PNG.
//
// Peak memory of a load is measured in a process of its own, under /usr/bin/time -v:
//   filter_bench --write-photo FILE WIDTH HEIGHT   writes a photo-like JPEG
//   filter_bench --load FILE                       loads it into a bitmap, nothing else

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/filter_pixbuf.h"
#include "scene/canvas_cairo/image_encode.h"
#include "scene/canvas_cairo/png_encoder.h"
#include "scene/core/bitmap.h"

namespace {

// Smooth gradients with grain, so that the JPEG compresses about as a photo does.
std::vector<uint32_t> PhotoPixels(int Width, int Height) {
  std::vector<uint32_t> pixels(size_t(Width) * Height);
  uint32_t state = 12345;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      state = state * 1664525u + 1013904223u;
      const int grain = static_cast<int>(state >> 27) - 16;
      const auto channel = [&](int Value) { return uint32_t(std::clamp(Value + grain, 0, 255)); };
      pixels[size_t(y) * Width + x] = 0xFF000000u | channel(x * 255 / Width) << 16 |
                                      channel(y * 255 / Height) << 8 |
                                      channel((x + y) * 127 / (Width + Height) + 64);
    }
  }
  return pixels;
}

void WritePhoto(const std::string& FileName, int Width, int Height) {
  const std::vector<uint32_t> pixels = PhotoPixels(Width, Height);
  const auto jpeg = lx::detail::EncodeImage(reinterpret_cast<const uint8_t*>(pixels.data()),
                                            {Width, Height}, lx::detail::ifJpeg, 90);
  TFileStream(FileName, fmCreate).WriteBuffer(jpeg->data(), static_cast<int64_t>(jpeg->size()));
}

const std::string PhotoFileName =
    (std::filesystem::temp_directory_path() / "pf_filter_bench_12mp.jpg").string();

// The 12-megapixel JPEG, written on first use and removed at exit.
const std::string& PhotoFile() {
  static const bool written = (WritePhoto(PhotoFileName, 4000, 3000), true);
  (void)written;
  return PhotoFileName;
}

void BM_DecodeJpeg12MpFullSize(benchmark::State& State) {
  const std::string& file = PhotoFile();
  TlxFilterPixbuf filter;
  for (auto _ : State) {
    // A fresh bitmap, as an application loading a picture has.
    TlxBitmap bitmap(1, 1);
    if (!filter.LoadFromFile(file, 0, bitmap)) State.SkipWithError("did not decode");
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  State.counters["Mpx/s"] =
      benchmark::Counter(12.0 * State.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeJpeg12MpFullSize)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg12MpThumbnail256(benchmark::State& State) {
  const std::string& file = PhotoFile();
  TlxFilterPixbuf filter;
  TlxBitmap bitmap(1, 1);
  for (auto _ : State) {
    if (!filter.LoadThumbnailFromFile(file, 256, 256, false, bitmap)) {
      State.SkipWithError("did not decode");
    }
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}
BENCHMARK(BM_DecodeJpeg12MpThumbnail256)->Unit(benchmark::kMillisecond);

void BM_EncodePng256(benchmark::State& State) {
  TlxFilterPixbuf filter;
  TlxBitmap bitmap(256, 256);
  const std::vector<uint32_t> pixels = PhotoPixels(256, 256);
  std::copy(pixels.begin(), pixels.end(), bitmap.Bits());
  // Icons are translucent at their edges.
  for (int y = 0; y < 256; ++y)
    bitmap.Scanline(y)[y] = 0x80402010;
  for (auto _ : State) {
    TMemoryStream stream;
    filter.SaveToStream(stream, bitmap, "png", "");
    benchmark::DoNotOptimize(stream.Size());
  }
}
BENCHMARK(BM_EncodePng256)->Unit(benchmark::kMicrosecond);

// A 256-pixel icon as the batch command makes one from a photo: smooth shading with a little
// grain, a disc of it on a transparent ground with an anti-aliased rim.
std::vector<uint32_t> IconPixels() {
  constexpr int Side = 256;
  std::vector<uint32_t> pixels(Side * Side);
  uint32_t state = 99;
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      state = state * 1664525u + 1013904223u;
      const int grain = static_cast<int>(state >> 29) - 4;
      const double shade = std::sin(x / 23.0) * std::cos(y / 31.0);
      const auto channel = [&](double Base) {
        return uint32_t(std::clamp(int(Base + 60 * shade) + grain, 0, 255));
      };
      const double edge = std::clamp(120.5 - std::hypot(x - 127.5, y - 127.5), 0.0, 1.0);
      const auto alpha = uint32_t(edge * 255);
      const auto premultiplied = [&](uint32_t C) { return (C * alpha + 127) / 255; };
      pixels[size_t(y) * Side + x] = alpha << 24 | premultiplied(channel(150)) << 16 |
                                     premultiplied(channel(110)) << 8 | premultiplied(channel(70));
    }
  }
  return pixels;
}

// libdeflate levels and PNG row filters for the icon's 256-pixel PNG: time, and the bytes it
// takes ("bytes" counter).
void BM_EncodeIconPngSettings(benchmark::State& State) {
  using namespace lx::detail;
  static const std::vector<uint32_t> pixels = IconPixels();
  static constexpr int Filters[] = {pfNone, pfSub, pfUp, pfPaeth, pfAll};
  const TPngSettings settings{static_cast<int>(State.range(0)), Filters[State.range(1)]};
  size_t bytes = 0;
  for (auto _ : State) {
    const auto png =
        EncodePng(reinterpret_cast<const uint8_t*>(pixels.data()), {256, 256}, settings);
    bytes = png ? png->size() : 0;
  }
  State.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeIconPngSettings)
    ->ArgNames({"level", "filter"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 8, 9, 12}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);

int Number(const char* Text) {
  int value = 0;
  std::from_chars(Text, Text + std::char_traits<char>::length(Text), value);
  return value;
}

int LoadOnly(const std::string& FileName) {
  TlxFilterPixbuf filter;
  TlxBitmap bitmap(1, 1);
  if (!filter.LoadFromFile(FileName, 0, bitmap)) return 1;
  char text[32];
  char* end = std::to_chars(text, text + 12, bitmap.Width()).ptr;
  *end++ = 'x';
  end = std::to_chars(end, text + 30, bitmap.Height()).ptr;
  *end++ = '\n';
  std::fwrite(text, 1, end - text, stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--write-photo" && argc == 5) {
    WritePhoto(argv[2], Number(argv[3]), Number(argv[4]));
    return 0;
  }
  if (mode == "--load" && argc == 3) return LoadOnly(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove(PhotoFileName, ignored);
  return 0;
}
