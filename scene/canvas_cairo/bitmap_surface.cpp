/*
 * Lends Cairo the bitmap's own pixels as an image surface cached in the bitmap's Handle. Each call
 * checks that the cached surface still wraps the same block at the same size, drops it otherwise
 * and creates a new one when needed, registering ReleaseSurface so the bitmap can free it.
 */
#include "scene/canvas_cairo/bitmap_surface.h"

#include "scene/core/bitmap.h"

namespace lx::detail {
namespace {

void ReleaseSurface(TObject* Sender) {
  auto* bitmap = static_cast<TlxBitmap*>(Sender);
  cairo_surface_destroy(static_cast<cairo_surface_t*>(bitmap->Handle));
  // Cleared so that a later call sees no surface and makes a new one.
  bitmap->Handle = nullptr;
}

bool SurfaceFits(cairo_surface_t* Surface, TlxBitmap& Bitmap) {
  // A resized or reallocated bitmap no longer matches, so its old surface is dropped.
  return cairo_image_surface_get_data(Surface) == reinterpret_cast<unsigned char*>(Bitmap.Bits()) &&
         cairo_image_surface_get_width(Surface) == Bitmap.Width() &&
         cairo_image_surface_get_height(Surface) == Bitmap.Height();
}

}  // namespace

cairo_surface_t* BitmapSurface(TlxBitmap& Bitmap) {
  auto* surface = static_cast<cairo_surface_t*>(Bitmap.Handle);
  if (surface && !SurfaceFits(surface, Bitmap)) {
    ReleaseSurface(&Bitmap);
    surface = nullptr;
  }
  if (!Bitmap.Bits()) return nullptr;
  if (!surface) {
    surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(Bitmap.Bits()), CAIRO_FORMAT_ARGB32, Bitmap.Width(),
        Bitmap.Height(), cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, Bitmap.Width()));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      // Beyond Cairo's size limit: such a bitmap cannot be drawn with or into.
      cairo_surface_destroy(surface);
      return nullptr;
    }
    Bitmap.Handle = surface;
    Bitmap.OnReleaseHandle = TNotifyEvent(ReleaseSurface);
  } else if (Bitmap.NeedUpdate) {
    // Tells Cairo that pixels were written outside it, so it drops anything cached for this
    // surface.
    cairo_surface_mark_dirty(surface);
  }
  Bitmap.NeedUpdate = false;
  return surface;
}

}  // namespace lx::detail
