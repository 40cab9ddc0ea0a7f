#pragma once
// Colour management of decoded pictures: pixels described by an embedded ICC profile are
// converted to sRGB, the colour space of the scene bitmap.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>

namespace lx::detail {

// Converts the 8-bit RGB(A) pixels of Pixbuf in place from the RGB colour space described by
// Profile to sRGB; alpha is kept. Profiles that do not parse or do not describe RGB are ignored.
void ConvertToSrgb(GdkPixbuf* Pixbuf, std::string_view Profile);

}  // namespace lx::detail
