#pragma once
// How a picture that is not square becomes a square icon: its centred square (cover), the
// whole picture centred on a square canvas (contain), or a square the user chose; a margin
// inside the icon and a background behind the picture. The window and the command line
// frame pictures alike through these.

#include <memory>
#include <optional>

#include "scene/core/color.h"
#include "scene/core/geometry.h"

class TlxBitmap;

enum TFit { fiCover, fiContain };

struct TFraming {
  TFit Fit = fiCover;
  // A margin at each edge of the icon, in percent of its side: 0 to MaxPadding.
  float Padding = 0;
  // Straight colour behind the picture; transparent by default.
  TlxColor Background = 0;
  // A square the user chose, in pixels of the upright picture; it takes the place of Fit.
  std::optional<TlxRect> Crop;
  // The largest square, placed over the picture's most detailed region (attention_crop.h)
  // instead of centred.
  bool AutoCrop = false;
};

inline constexpr float MaxPadding = 40;

// The square Framing frames of a Width x Height picture, in its pixels. For contain it
// reaches beyond the picture on the shorter sides.
TlxRect FramedSquare(const TFraming& Framing, float Width, float Height);
// The share (0 to 1) of a Width x Height picture's area that Square leaves out.
float CutShare(const TlxRect& Square, float Width, float Height);
// A new Size x Size bitmap: the background, and Square of Picture drawn into the icon inside
// its padding. What the square holds outside the picture shows the background.
std::unique_ptr<TlxBitmap> RenderFramed(TlxBitmap& Picture, const TlxRect& Square,
                                        const TFraming& Framing, int Size);
