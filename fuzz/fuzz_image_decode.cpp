// libFuzzer target: image decoding of every supported format, icon files included.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_image_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  lx::detail::FuzzImageEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
