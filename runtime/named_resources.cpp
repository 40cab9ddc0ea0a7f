/*
 * Keeps every registered resource in one function-local deque and searches it newest first, so a
 * later registration of the same name and type hides an earlier one while the earlier entry's
 * address stays valid.
 */
#include "runtime/named_resources.h"

#include <deque>

#include "runtime/stream.h"
#include "runtime/text_compare.h"

namespace {

struct TNamedResource {
  std::string Name;
  std::string Type;
  std::string Data;
};

// A deque keeps every entry in place as others are added.
std::deque<TNamedResource>& Resources() {
  static std::deque<TNamedResource> resources;
  return resources;
}

}  // namespace

void AddNamedResource(std::string_view Name, std::string_view Type, std::string Data) {
  Resources().push_back({std::string(Name), std::string(Type), std::move(Data)});
}

const std::string* FindNamedResource(std::string_view Name, std::string_view Type) {
  const auto& resources = Resources();
  // Walking from the back returns the most recent match; with two entries of the same name and
  // type, the second one is found.
  for (auto it = resources.rbegin(); it != resources.rend(); ++it)
    if (lx::SameText(it->Name, Name) && lx::SameText(it->Type, Type)) return &it->Data;
  return nullptr;
}

std::unique_ptr<TMemoryStream> OpenNamedResource(std::string_view Name, std::string_view Type) {
  const std::string* data = FindNamedResource(Name, Type);
  return data ? std::make_unique<TMemoryStream>(*data) : nullptr;
}
