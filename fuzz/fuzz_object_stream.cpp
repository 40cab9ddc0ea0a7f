/*
 * Feeds each fuzzer input to the scene object stream loader and painter.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_object_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  lx::detail::FuzzObjectStreamEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
