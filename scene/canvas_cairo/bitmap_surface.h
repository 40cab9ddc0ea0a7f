#pragma once
// The Cairo image surface over a TlxBitmap's own pixels, kept as the bitmap's Handle.
// CAIRO_FORMAT_ARGB32 is the bitmap's layout (premultiplied B G R A, stride Width * 4), so
// drawing into the surface writes the bitmap and drawing from it reads the bitmap, no copy.

#include <cairo.h>

class TlxBitmap;

namespace lx::detail {

// Makes the surface on first use (and again when the bitmap's block was reallocated), tells
// Cairo about pixels the bitmap changed itself (NeedUpdate) and returns it; nullptr for a
// bitmap without pixels. The bitmap frees it through OnReleaseHandle when its block goes.
cairo_surface_t* BitmapSurface(TlxBitmap& Bitmap);

}  // namespace lx::detail
