// libFuzzer target: the icon checker over any bytes, as Windows or Mac icon files.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_icon_check_entries.h"
#include "scene/canvas_cairo/install.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool installed = (InstallCairoCanvas(), true);
  (void)installed;
  lx::detail::FuzzIconCheckEntry({reinterpret_cast<const char*>(Data), Size});
  return 0;
}
