// libFuzzer target: the object stream text reader (text -> binary conversion).

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  lx::detail::FuzzTextToBinaryEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
