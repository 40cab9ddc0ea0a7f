#pragma once
// A named list of the pictures a build tool draws: each name with the painter that draws it.

#include <string_view>
#include <utility>
#include <vector>

template <class Painter>
using TPictureList = std::vector<std::pair<std::string_view, Painter>>;

// The names, in list order.
template <class Painter>
std::vector<std::string_view> PictureNames(const TPictureList<Painter>& List) {
  std::vector<std::string_view> names;
  for (const auto& [name, painter] : List)
    names.push_back(name);
  return names;
}

// The painter of Name, or nullptr.
template <class Painter>
const Painter* FindPainter(const TPictureList<Painter>& List, std::string_view Name) {
  for (const auto& [name, painter] : List)
    if (name == Name) return &painter;
  return nullptr;
}
