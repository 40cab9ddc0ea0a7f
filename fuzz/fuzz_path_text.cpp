// libFuzzer target: path data, its text reader and its binary "Path" reader.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_path_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  lx::detail::FuzzPathEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
