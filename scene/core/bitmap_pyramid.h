#pragma once
// TlxBitmapPyramid: a picture with its halvings, each level half the size of the one above
// and each of its pixels the mean of the 2 x 2 pixels beneath it. Drawing the picture much
// smaller than it is then reads about as many pixels as it draws, whatever the picture's size:
// a 24-megapixel photo shown 800 pixels wide costs what a 1-megapixel picture costs.

#include <memory>
#include <vector>

#include "scene/core/geometry.h"

class TlxBitmap;
class TlxCanvas;

class TlxBitmapPyramid {
 public:
  // The halvings of Picture, which must outlive the pyramid. None is made before a drawing
  // needs it.
  explicit TlxBitmapPyramid(TlxBitmap& Picture);
  ~TlxBitmapPyramid();
  TlxBitmapPyramid(const TlxBitmapPyramid&) = delete;
  TlxBitmapPyramid& operator=(const TlxBitmapPyramid&) = delete;

  TlxBitmap& Picture() const { return Source; }
  // The picture's pixels changed: its halvings go, and are made again when next needed.
  void PictureChanged();

  // Draws the Src rectangle of the picture (in picture pixels) onto Dst of Canvas with high
  // quality, as TlxCanvas::DrawBitmap does, reading the smallest level that still has a pixel
  // for every device pixel: the canvas' area filter then shrinks by at most two.
  void Draw(TlxCanvas& Canvas, const TlxRect& Src, const TlxRect& Dst, float Opacity);

  // The level for drawing at Scale device pixels per picture pixel: the largest L whose
  // 2^-L is at least Scale, and 0 when Scale is above one half.
  int LevelFor(double Scale) const;
  // The level for Scale with Src (picture pixels) moved onto it.
  TlxBitmap& LevelAt(double Scale, TlxRect& Src);
  // Level L (0: the picture itself), made from the one above when missing. A level is
  // ceil(W / 2) x ceil(H / 2) of the one above; an odd last column or row is averaged with
  // itself, so that picture pixel (x, y) lies under level pixel (x / 2^L, y / 2^L) everywhere.
  TlxBitmap& Level(int L);
  // How many halvings exist now.
  int LevelsMade() const { return int(Levels.size()); }

 private:
  // Levels were made from the picture as it is now (same block, same size).
  bool Current() const;

  TlxBitmap& Source;
  std::vector<std::unique_ptr<TlxBitmap>> Levels;  // level L at L - 1
  const void* MadeFrom = nullptr;                  // the picture's block they were made from
  int MadeWidth = 0, MadeHeight = 0;
};

// Halves Source into Target (resized to ceil(W / 2) x ceil(H / 2)): every target pixel is the
// rounded mean of the 2 x 2 source pixels under it, an odd last column or row standing in for
// the missing one.
void HalveBitmap(const TlxBitmap& Source, TlxBitmap& Target);
