#pragma once
// The fuzzed entry point of the icon checker and of the extraction of icon images, which read
// the same files, shared by the libFuzzer target and the test that replays its corpus. Any
// data may only yield a report: nothing may escape, an entry reported without problems must
// lie inside the file, and extraction either refuses the data or gives whole pictures. A
// broken invariant raises std::logic_error.

#include <stdexcept>
#include <string_view>

#include "app/iconfiles/icon_check.h"
#include "app/iconfiles/icon_extract.h"
#include "runtime/exceptions.h"

namespace lx::detail {

inline void FuzzIconCheckEntry(std::string_view Data) {
  const TIconCheck check = CheckIconFile(Data);
  for (const TCheckedEntry& entry : check.Entries)
    if (entry.Problems.empty() &&
        (entry.Offset < 0 || entry.Length < 0 || entry.Offset + entry.Length > check.FileSize))
      throw std::logic_error("an entry outside the file was reported sound");
  try {
    for (const TExtractedImage& image : ExtractIconImages(Data).Images)
      if (image.Width < 1 || image.Height < 1 || !image.Png.starts_with("\x89PNG"))
        throw std::logic_error("an extracted image is no whole picture");
  } catch (const Exception&) {
    // Data that are no icon, or a picture that cannot be encoded: refused, as it should be.
  }
}

}  // namespace lx::detail
