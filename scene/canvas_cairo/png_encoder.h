#pragma once
// PNG through libpng, from premultiplied BGRA pixels, with its compression settings open to
// measurement (bench/filter_bench.cpp compares them).

#include <optional>
#include <string>

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

struct TPngSettings {
  int Level;     // zlib level, 0..9
  int Filters;   // PNG_FILTER_* bits offered to libpng's per-row choice
  int Strategy;  // zlib strategy (Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...)
};

// What EncodePng uses unless told otherwise (see the benchmark for the measurements).
TPngSettings DefaultPngSettings();

// An 8-bit RGBA PNG of Size premultiplied BGRA pixels, with straight alpha as PNG has it.
// Nothing when the encoder fails.
std::optional<std::string> EncodePng(const uint8_t* Pixels, TImageSize Size,
                                     const TPngSettings& Settings = DefaultPngSettings());

}  // namespace lx::detail
