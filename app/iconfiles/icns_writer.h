#pragma once
// The Mac OS X icon (.icns) writer.

#include <array>
#include <string>
#include <string_view>

class TlxBitmap;

// Writes the five images, each redrawn to its size 16, 32, 48, 128 or 256 first, as one Mac
// icon file. Raises EFCreateError or EWriteError; a file already there is then unchanged.
void SaveIcnsFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B128, TlxBitmap& B256,
                  const std::string& FileName);

namespace lx::detail {

// An icon file from images already at their sizes 16, 32, 48, 128 and 256: for each of the
// first four a run-length packed colour element and its 8-bit mask element, then "ic08" with
// the largest as a lossless JP2 file, empty when the encoder fails.
std::string BuildIcns(const std::array<const TlxBitmap*, 5>& Images);

// Type, big-endian length counting the 8-byte head, data.
std::string IcnsElement(std::string_view Type, std::string_view Data);

}  // namespace lx::detail
