/*
 * Exposes the embedded default style text and offers it to the style lookup as a named resource.
 */
#include "scene/controls/default_style.h"

#include <string>

#include "runtime/named_resources.h"
#include "scene/core/style_lookup.h"

namespace lx::detail {
// Written by lxembed from the built style text.
extern const std::string_view DefaultStyleText;
}  // namespace lx::detail

std::string_view DefaultStyleText() {
  return lx::detail::DefaultStyleText;
}

void RegisterDefaultStyle() {
  const std::string* current =
      FindNamedResource(DefaultStyleResourceName, DefaultStyleResourceType);
  // The entry is added unless it exists and already holds this exact text, so repeated calls with
  // the same text do nothing.
  if (current && *current == DefaultStyleText()) return;
  AddNamedResource(DefaultStyleResourceName, DefaultStyleResourceType,
                   std::string(DefaultStyleText()));
}
