#pragma once
// The square a picture's content asks for, not its position: where the detail is. Edges and
// colour contrast count, skin tones count extra (a photo of a person keeps the face), and the
// centre is slightly preferred, in the manner of libvips' "attention" crop.

#include "scene/core/geometry.h"

class TlxBitmap;

// The largest square of Picture (its shorter side) placed over its most detailed region, in
// its pixels. A square picture gives itself.
TlxRect AttentionSquare(const TlxBitmap& Picture);
