/*
 * Sets the Cairo canvas as the default, installs the image filter, and gives the encoder its
 * GdkPixbuf-based JPEG, BMP and TIFF support.
 */
#include "scene/canvas_cairo/install.h"

#include "scene/canvas_cairo/canvas_cairo.h"
#include "scene/canvas_cairo/filter_pixbuf.h"
#include "scene/canvas_cairo/pixbuf_encoder.h"

void InstallCairoCanvas() {
  SetDefaultCanvasClass(TlxCanvasCairo::CanvasClass());
  InstallImageFilter();
  lx::detail::SetOtherFormatEncoder(lx::detail::EncodeWithPixbuf);
}
