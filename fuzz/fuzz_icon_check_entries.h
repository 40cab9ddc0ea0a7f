#pragma once
// The fuzzed entry point of the icon checker, shared by the libFuzzer target and the test
// that replays its corpus. Any data may only yield a report: nothing may escape, and an
// entry reported without problems must lie inside the file. A broken invariant raises
// std::logic_error.

#include <stdexcept>
#include <string_view>

#include "app/iconfiles/icon_check.h"

namespace lx::detail {

inline void FuzzIconCheckEntry(std::string_view Data) {
  const TIconCheck check = CheckIconFile(Data);
  for (const TCheckedEntry& entry : check.Entries)
    if (entry.Problems.empty() &&
        (entry.Offset < 0 || entry.Length < 0 || entry.Offset + entry.Length > check.FileSize))
      throw std::logic_error("an entry outside the file was reported sound");
}

}  // namespace lx::detail
