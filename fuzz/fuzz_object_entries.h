#pragma once
// The fuzzed scene object loader, shared by the libFuzzer target and the corpus replay test.
// Any input either loads into an object tree or yields nullptr; nothing may escape. What
// loads is painted (shapes, paths and images with whatever values the stream holds) and
// written out again.

#include <memory>
#include <string_view>

#include "runtime/stream.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap_scene.h"
#include "scene/core/object.h"
#include "scene/core/scene_classes.h"
#include "scene/objects/object_classes.h"

namespace lx::detail {

inline void FuzzObjectStreamEntry(std::string_view Data) {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterObjectClasses();
  TMemoryStream in{std::string(Data)};
  TlxObject* object = CreateObjectFromBinStream(nullptr, in);
  if (!object) return;
  TlxBitmapScene scene(64, 64);
  scene.AddObject(object);
  scene.Render();
  TMemoryStream out;
  object->SaveToBinStream(out);
}

}  // namespace lx::detail
