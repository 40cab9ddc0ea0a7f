#include "scene/canvas_cairo/install.h"

#include "scene/canvas_cairo/canvas_cairo.h"
#include "scene/canvas_cairo/filter_pixbuf.h"

void InstallCairoCanvas() {
  SetDefaultCanvasClass(TlxCanvasCairo::CanvasClass());
  SetDefaultFilterClass(TlxFilterPixbuf::Create);
}
