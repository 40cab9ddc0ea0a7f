#pragma once
// A picture file made ready for icons in the batch commands: decoded (at reduced size where
// the codec allows and the icons lose nothing) with its framed square (the centred square by
// default), from which each icon size is drawn.

#include <memory>
#include <string>

#include "app/styles/picture_framing.h"
#include "scene/core/geometry.h"

class TlxBitmap;
class TlxBitmapPyramid;

class TSquarePicture {
 public:
  // Decodes FileName so that its square keeps at least LargestIcon pixels a side where the
  // picture has them. Raises TCommandError with the reason in a few words ("is a directory",
  // "damaged or truncated JPEG", a crop outside the picture...).
  TSquarePicture(const std::string& FileName, int LargestIcon, const TFraming& Framing = {});
  ~TSquarePicture();

  // The side of the square in the picture as stored, before any reduced decoding: icons
  // larger than this are scaled up.
  int OriginalSide() const { return Side; }
  // The share of the picture's area the centred or automatic square leaves out; 0 for the
  // other framings, which the user chose knowing what they keep.
  float CoverCut() const { return Cut; }
  // A new Size x Size bitmap of the square, drawn with high-quality sampling from the halving
  // of the picture that suits Size (each smaller icon reads a quarter as many pixels).
  std::unique_ptr<TlxBitmap> Render(int Size);

 private:
  std::unique_ptr<TlxBitmap> Picture;
  std::unique_ptr<TlxBitmapPyramid> Halvings;
  TFraming Framing;
  TlxRect Square;  // in the decoded picture's pixels
  int Side = 0;
  float Cut = 0;
};
