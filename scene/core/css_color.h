#pragma once
// Colours as people type them on a command line or in a settings field, in CSS's spelling:
// the 148 named colours, "transparent", and "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa".

#include <optional>
#include <string_view>

#include "scene/core/color.h"

// The straight colour Text names, or nothing when it names none. Names and hexadecimal
// digits are read without regard to case; spaces around the text are ignored.
std::optional<TlxColor> ParseCssColor(std::string_view Text);
