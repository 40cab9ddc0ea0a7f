#pragma once
// TlxCanvas: the abstract drawing surface of the scene library.

#include <memory>
#include <string_view>

#include "runtime/persistent.h"
#include "scene/core/geometry.h"

class TlxBitmap;
class TlxCanvas;

// The process-wide default canvas class: how bitmap canvases (and, later, window canvases)
// are made. Set once at start-up by the canvas implementation.
struct TlxCanvasClass {
  std::string_view Name;
  std::unique_ptr<TlxCanvas> (*CreateFromBitmap)(TlxBitmap& Bitmap) = nullptr;
};
void SetDefaultCanvasClass(const TlxCanvasClass& Class);
// Raises EInvalidOperation when no canvas implementation has been installed.
const TlxCanvasClass& DefaultCanvasClass();

class TlxCanvas : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  ~TlxCanvas() override = default;

  const TlxMatrix& Matrix() const { return CurrentMatrix; }
  virtual void SetMatrix(const TlxMatrix& M) { CurrentMatrix = M; }

 protected:
  TlxMatrix CurrentMatrix = IdentityMatrix;
};
