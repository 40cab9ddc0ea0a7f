#pragma once
// PNG from premultiplied BGRA pixels: rows filtered here, compressed with libdeflate, with the
// compression settings open to measurement (bench/filter_bench.cpp compares them).

#include <optional>
#include <string>

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

// The row filters offered to the per-row choice.
enum TPngFilters { pfNone = 1, pfSub = 2, pfUp = 4, pfAverage = 8, pfPaeth = 16, pfAll = 31 };

struct TPngSettings {
  int Level;    // libdeflate level, 0..12
  int Filters;  // TPngFilters bits
};

// What EncodePng uses unless told otherwise (see the benchmark for the measurements).
TPngSettings DefaultPngSettings();

// An 8-bit RGBA PNG of Size premultiplied BGRA pixels, with straight alpha as PNG has it.
// Nothing when the encoder fails.
std::optional<std::string> EncodePng(const uint8_t* Pixels, TImageSize Size,
                                     const TPngSettings& Settings = DefaultPngSettings());

}  // namespace lx::detail
