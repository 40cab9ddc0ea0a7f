#pragma once
// Painting with a TlxBrush through Cairo: solid colours, linear and radial gradients, and
// bitmaps in their three wrap modes. Gradients and stretched bitmaps are placed by the painted
// rectangle R; tiled bitmaps are anchored at the user-space origin.

#include <cairo.h>

#include "scene/core/color.h"
#include "scene/core/geometry.h"

class TlxBrush;

namespace lx::detail {

// Whether Brush paints one colour, its ResolvedColor: solid and resource brushes, and
// gradients with fewer than two points.
bool PaintsSolid(const TlxBrush& Brush);
// A resource brush takes over the style and values of the named brush it refers to; one
// whose reference is gone stays a resource brush, which paints nothing.
void ResolveResourceBrush(TlxBrush& Brush);
void SetSolidSource(cairo_t* Cr, TlxColor Straight);

// Fills the current path of Cr, consuming it, as a fill brush paints: linear gradients
// reflect beyond their ends, radial gradients fill the ellipse inscribed in R and repeat it
// beyond R, and a stretched bitmap covers R widened by StrokeThickness / 2. Styles with
// nothing to paint (none, visual) only clear the path.
void FillWithBrush(cairo_t* Cr, TlxBrush& Brush, const TlxRect& R, float Opacity,
                   float StrokeThickness);

// Strokes the current path of Cr, consuming it, with the pen already set on Cr, as a stroke
// brush paints: gradients are always linear and repeat beyond their ends. DeviceWidth takes
// the pen's width and dashes in device pixels (the brush stays placed in user space); it
// leaves Cr's matrix at the identity, so the caller saves and restores around it.
void StrokeWithBrush(cairo_t* Cr, TlxBrush& Brush, const TlxRect& R, float Opacity,
                     bool DeviceWidth);

}  // namespace lx::detail
