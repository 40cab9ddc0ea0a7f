#pragma once
// One bitmap's rectangle drawn over the whole of another without a canvas, as the canvas draws
// bitmaps with high quality: the batch commands scale pictures into icons this way and so run
// without Cairo and the libraries it brings.

#include "scene/core/geometry.h"

class TlxBitmap;

namespace lx::detail {

// Src of Source (in its pixels) over the whole of Target, whose pixels it replaces: each
// target pixel the average of the area beneath it where the picture shrinks, interpolated
// bilinearly where it grows (edge pixels continuing outward). An axis that shrinks while the
// other grows is averaged first, then interpolated.
void ResampleInto(TlxBitmap& Target, const TlxBitmap& Source, const TlxRect& Src);

}  // namespace lx::detail
