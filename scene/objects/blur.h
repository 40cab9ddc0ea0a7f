#pragma once
// The stack blur that every bitmap effect and the blurred rectangle shapes are built on.

class TlxBitmap;

// The largest radius BlurBitmap uses; larger ones are clamped to it, so that the running sums
// keep their size (each half of a window, at most 255·(r + 1), fits 16 bits) and the work of
// starting each line's window stays small. No effect asks for more than 135, and on an effect
// bitmap (at most 4096 pixels a side) a wider window would mostly add copies of the border.
inline constexpr int MaxBlurBitmapRadius = 254;

// Blurs all four premultiplied channels in place: a horizontal then a vertical pass of the
// integer stack blur (a tent of weights r + 1 - |i| for i = -r..r), edges repeating the border
// pixels. The cost per pixel does not depend on Radius. Nothing happens for Radius <= 0 or a
// bitmap without pixels.
void BlurBitmap(TlxBitmap& Bitmap, int Radius);
