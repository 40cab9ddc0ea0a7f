/*
 * Paints objects into a bitmap it owns. The scene keeps a flat list of top-level objects and frees
 * them when it is destroyed. Render clears the picture, then paints each visible object and its
 * children under that object's absolute matrix.
 */
#include "scene/core/bitmap_scene.h"

#include <algorithm>

#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
#include "scene/core/visual_object.h"

TlxBitmapScene::TlxBitmapScene(int Width, int Height)
    : Picture(std::make_unique<TlxBitmap>(Width, Height)) {}

TlxBitmapScene::~TlxBitmapScene() {
  // The list is emptied before the loop, so a RemoveObject reached during teardown finds nothing
  // to erase.
  for (TlxObject* object : std::exchange(Objects, {})) {
    object->SetScene(nullptr);
    delete object;
  }
}

void TlxBitmapScene::AddObject(TlxObject* Object) {
  if (!Object) return;
  Object->SetParent(nullptr);
  Objects.push_back(Object);
  Object->SetScene(this);
}

void TlxBitmapScene::RemoveObject(TlxObject* Object) {
  Object->SetScene(nullptr);
  Objects.erase(std::remove(Objects.begin(), Objects.end(), Object), Objects.end());
}

TlxRect TlxBitmapScene::GetUpdateRect(int) {
  return {0, 0, float(Picture->Width()), float(Picture->Height())};
}

TlxCanvas* TlxBitmapScene::GetCanvas() {
  return Picture->Canvas();
}

void TlxBitmapScene::Render() {
  Picture->Clear(0);
  TlxCanvas& canvas = *Picture->Canvas();
  // Painting walks a copy, so objects added or removed while painting do not disturb the loop.
  for (TlxObject* object : std::vector(Objects)) {
    if (!object->IsVisual()) continue;
    auto* visual = static_cast<TlxVisualObject*>(object);
    if (!visual->Visible()) continue;
    canvas.SetMatrix(visual->GetAbsoluteMatrix());
    visual->BeforePaint();
    visual->Paint();
    visual->AfterPaint();
    visual->PaintChildren();
  }
  // Other users of the canvas get back the identity matrix.
  canvas.SetMatrix(IdentityMatrix);
}
