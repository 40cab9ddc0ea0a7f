#pragma once
// Decoding a JPEG 2000 picture (a JP2 file or a bare code stream) far enough to know that it
// is whole and how large it is: the icon checker's judge of JPEG 2000 elements.

#include <string>
#include <string_view>
#include <vector>

#include "scene/core/color.h"

namespace lx::detail {

struct TJp2Result {
  // The header was read: the size is known.
  bool HeaderRead = false;
  bool Decoded = false;
  int Width = 0;
  int Height = 0;
  int Components = 0;
  // When decoded with 3 or 4 components of 8 bits at full resolution (what icon files
  // hold): the pixels row by row, premultiplied, the fourth component taken as opacity.
  std::vector<TlxColor> Pixels;
};

// Signature of a JP2 file or of a bare J2K code stream at the start of Data.
bool IsJpeg2000(std::string_view Data);
// Reads the header of Data, then, when neither side is larger than MaxSide, decodes every
// tile. Damaged or truncated data give Decoded false.
TJp2Result DecodeJpeg2000(std::string_view Data, int MaxSide);

}  // namespace lx::detail
