#pragma once
// Drawing a picture into a four-cornered shape: the perspective distortion of icon styles, on
// Anti-Grain Geometry.

#include <array>

#include "scene/core/geometry.h"

class TlxBitmap;

// Maps the whole of Source through the projective transformation that takes its corners to
// Corners (top-left, top-right, bottom-right, bottom-left, in Destination pixels) and draws it
// source-over into Destination: bilinear sampling, averaged over the covered area where the
// picture shrinks, antialiased edges. Corners that make no quadrilateral (collinear, crossing
// into a degenerate mapping, not finite) draw nothing.
void DrawPerspective(TlxBitmap& Destination, const TlxBitmap& Source,
                     const std::array<TlxPoint, 4>& Corners);
