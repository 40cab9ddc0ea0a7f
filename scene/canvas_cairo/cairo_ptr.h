#pragma once
// Owning pointers for Cairo and Pango objects, each released with its own destroy call.

#include <cairo.h>
#include <pango/pango.h>

#include <memory>

namespace lx::detail {

struct TCairoRelease {
  void operator()(cairo_t* Cr) const { cairo_destroy(Cr); }
  void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
  void operator()(cairo_pattern_t* Pattern) const { cairo_pattern_destroy(Pattern); }
  void operator()(cairo_path_t* Path) const { cairo_path_destroy(Path); }
  void operator()(cairo_font_options_t* Options) const { cairo_font_options_destroy(Options); }
  void operator()(PangoFontDescription* Font) const { pango_font_description_free(Font); }
  void operator()(PangoAttrList* Attributes) const { pango_attr_list_unref(Attributes); }
};

using TCairoPtr = std::unique_ptr<cairo_t, TCairoRelease>;
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TCairoRelease>;
using TPatternPtr = std::unique_ptr<cairo_pattern_t, TCairoRelease>;
using TCairoPathPtr = std::unique_ptr<cairo_path_t, TCairoRelease>;
using TFontOptionsPtr = std::unique_ptr<cairo_font_options_t, TCairoRelease>;
using TFontDescriptionPtr = std::unique_ptr<PangoFontDescription, TCairoRelease>;
using TAttrListPtr = std::unique_ptr<PangoAttrList, TCairoRelease>;

// Cairo applies its matrices to column vectors; the scene's matrices act on row vectors, so
// M21 is Cairo's xy and M12 its yx.
inline cairo_matrix_t CairoMatrix(float M11, float M12, float M21, float M22, float M31,
                                  float M32) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, M11, M12, M21, M22, M31, M32);
  return m;
}

}  // namespace lx::detail
