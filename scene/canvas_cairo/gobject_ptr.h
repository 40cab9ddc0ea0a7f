#pragma once
// Owning pointer for GObject instances (pixbufs, loaders): releases with g_object_unref.

#include <glib-object.h>

#include <memory>

namespace lx::detail {

struct TGObjectUnref {
  void operator()(void* Object) const { g_object_unref(Object); }
};

template <class T>
using TGObjectPtr = std::unique_ptr<T, TGObjectUnref>;

}  // namespace lx::detail
