#pragma once
// Preparing an input bitmap for an icon file element.

#include <vector>

#include "scene/core/color.h"

class TlxBitmap;

namespace lx::detail {

// The pixels row by row from the top, as straight (not premultiplied) colours. Icon formats
// store straight alpha: premultiplied colour would show as dark fringes on translucent edges.
std::vector<TlxColor> StraightPixels(const TlxBitmap& Bitmap);

}  // namespace lx::detail
