/*
 * Works out the square that a framing takes from a picture and draws it into an icon. FramedSquare
 * picks the square, CutShare measures how much of the picture it loses, and RenderFramed scales
 * the part of the square the picture covers into the icon inside its margin.
 */
#include "app/styles/picture_framing.h"

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"

TlxRect FramedSquare(const TFraming& Framing, float Width, float Height) {
  if (Framing.Crop) return *Framing.Crop;
  // Contain takes the longer side, so the square reaches past the picture: 400 x 200 gives side
  // 400 and top -100.
  const float side = Framing.Fit == fiContain ? std::max(Width, Height) : std::min(Width, Height);
  const float left = (Width - side) / 2, top = (Height - side) / 2;
  return MakeRect(left, top, left + side, top + side);
}

float CutShare(const TlxRect& Square, float Width, float Height) {
  TlxRect kept;
  // An empty picture, or a square that misses it entirely, counts as cutting everything.
  if (Width <= 0 || Height <= 0 || !RectIntersect(kept, Square, MakeRect(0, 0, Width, Height)))
    return 1;
  return 1 - (kept.Right - kept.Left) * (kept.Bottom - kept.Top) / (Width * Height);
}

std::unique_ptr<TlxBitmap> RenderFramed(TlxBitmap& Picture, const TlxRect& Square,
                                        const TFraming& Framing, int Size) {
  auto icon = std::make_unique<TlxBitmap>(Size, Size);
  if (ColorAlpha(Framing.Background) != 0) icon->Clear(Framing.Background);
  const float padding = std::clamp(Framing.Padding, 0.0f, MaxPadding);
  // Size 256 with 10 percent padding gives a margin of 26 (25.6 rounded) and an inner side of 204.
  const float margin = std::round(Size * padding / 100);
  const float inner = std::max(1.0f, Size - 2 * margin);
  // The part of the square that the picture covers, and where it lands in the icon.
  TlxRect source;
  const float side = Square.Right - Square.Left;
  if (side <= 0 || !RectIntersect(source, Square,
                                  MakeRect(0, 0, float(Picture.Width()), float(Picture.Height()))))
    return icon;
  const float scale = inner / side;
  const TlxRect target = MakeRect(
      margin + (source.Left - Square.Left) * scale, margin + (source.Top - Square.Top) * scale,
      margin + (source.Right - Square.Left) * scale, margin + (source.Bottom - Square.Top) * scale);
  icon->Canvas()->DrawBitmap(Picture, source, target, 1, false);
  return icon;
}
