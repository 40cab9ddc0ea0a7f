#pragma once
// Text through Pango: the canvas font, a layout rectangle, wrapping and alignment turned into
// a Pango layout placed in user space, for drawing, measuring and outlining.

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <string_view>

#include "scene/canvas_cairo/cairo_ptr.h"
#include "scene/canvas_cairo/gobject_ptr.h"
#include "scene/core/canvas.h"
#include "scene/core/font.h"
#include "scene/core/geometry.h"

class TlxPathData;

namespace lx::detail {

// A laid-out text: the layout, where its origin lies in user space, and the box of its lines.
struct TPlacedText {
  TGObjectPtr<PangoLayout> Layout;
  double X = 0, Y = 0;
  TlxRect Bounds;
};

class TTextLayout {
 public:
  TTextLayout();

  // Size is in pixels, given to Pango as Size * 0.75 points on a 96-dpi surface. Fontconfig
  // stands in a similar family for one that is not installed.
  void SetFont(const std::string& Family, float Size, TlxFontStyle Style);
  void SetRendering(TlxTextRendering Mode);

  // Lays Text out in R: wrapped at R's width when WordWrap is set and R has a width, otherwise
  // on unbounded lines; aligned horizontally and vertically inside R. With Cr the layout
  // follows Cr's transform and target for drawing; without, it is laid out for measuring.
  // False when the font size cannot show text.
  bool Place(TPlacedText& Out, cairo_t* Cr, const TlxRect& R, std::u16string_view Text,
             bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign);
  // Replaces Path with the outline of a text placed for measuring.
  void Outline(const TPlacedText& Text, TlxPathData& Path);

 private:
  void ApplyOptions();
  PangoContext* Context(bool Drawing);

  TGObjectPtr<PangoContext> DrawContext;
  TGObjectPtr<PangoContext> MeasureContext;
  TFontDescriptionPtr Font;
  TAttrListPtr Attributes;
  TlxTextRendering Rendering = lxAntiAlias;
  bool Usable = true;
  TCairoPtr Scratch;  // a context for extracting outlines
};

}  // namespace lx::detail
