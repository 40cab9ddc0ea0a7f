#pragma once
// Preparing an input bitmap for an icon file element.

#include <memory>
#include <vector>

#include "scene/core/color.h"

class TlxBitmap;

namespace lx::detail {

// A fresh Size x Size bitmap with Source drawn into it, whole image to whole bitmap, with
// high-quality interpolation: any input size becomes the element's size.
std::unique_ptr<TlxBitmap> RedrawToSize(TlxBitmap& Source, int Size);

// The pixels row by row from the top, as straight (not premultiplied) colours. Icon formats
// store straight alpha: premultiplied colour would show as dark fringes on translucent edges.
std::vector<TlxColor> StraightPixels(const TlxBitmap& Bitmap);

}  // namespace lx::detail
