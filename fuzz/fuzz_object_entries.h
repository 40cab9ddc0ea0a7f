#pragma once
// The fuzzed scene object loader, shared by the libFuzzer target and the corpus replay test.
// Any input either loads into an object tree or yields nullptr; nothing may escape.

#include <memory>
#include <string_view>

#include "runtime/stream.h"
#include "scene/core/object.h"
#include "scene/core/scene_classes.h"

namespace lx::detail {

inline void FuzzObjectStreamEntry(std::string_view Data) {
  RegisterCoreSceneClasses();
  TMemoryStream in{std::string(Data)};
  std::unique_ptr<TlxObject> object(CreateObjectFromBinStream(nullptr, in));
  if (object) {
    // Whatever loads must write out again.
    TMemoryStream out;
    object->SaveToBinStream(out);
  }
}

}  // namespace lx::detail
