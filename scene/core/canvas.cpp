#include "scene/core/canvas.h"

#include "runtime/exceptions.h"

namespace {
TlxCanvasClass DefaultCanvas;
}  // namespace

void SetDefaultCanvasClass(const TlxCanvasClass& Class) { DefaultCanvas = Class; }

const TlxCanvasClass& DefaultCanvasClass() {
  if (!DefaultCanvas.CreateFromBitmap) throw EInvalidOperation("No canvas class installed");
  return DefaultCanvas;
}

const TClassInfo& TlxCanvas::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxCanvas, TPersistent>("TlxCanvas");
  return info;
}
