#pragma once
// The icon of each size the batch commands write, drawn once however many files use it.

#include <map>
#include <memory>

class TlxBitmap;
class TSquarePicture;
struct TStylePackage;

class TIconSource {
 public:
  // Without a Style each size is drawn from the picture's square; with one, the square is
  // rendered through the style at 256 pixels, as the studio's window does, and each size is
  // scaled from that (sizes up to 256 only).
  TIconSource(TSquarePicture& Picture, const TStylePackage* Style);
  ~TIconSource();
  // The Size x Size icon.
  TlxBitmap& operator()(int Size);

 private:
  TSquarePicture& Picture;
  std::unique_ptr<TlxBitmap> Styled;
  std::map<int, std::unique_ptr<TlxBitmap>> Images;
};
