#pragma once
// The Mac OS X icon (.icns) writer.

#include <array>
#include <string>
#include <string_view>

class TlxBitmap;

namespace lx::detail {

// An icon file from images already at their sizes 16, 32, 48, 128 and 256: for each of the
// first four a run-length packed colour element and its 8-bit mask element, then "ic08" with
// the largest as a lossless JP2 file, empty when the encoder fails.
std::string BuildIcns(const std::array<const TlxBitmap*, 5>& Images);

// Type, big-endian length counting the 8-byte head, data.
std::string IcnsElement(std::string_view Type, std::string_view Data);

}  // namespace lx::detail
