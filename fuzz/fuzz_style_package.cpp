// libFuzzer target: style package reading, and writing what was read.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_style_entries.h"
#include "scene/canvas_cairo/install.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool installed = (InstallCairoCanvas(), true);
  (void)installed;
  lx::detail::FuzzStylePackageEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
