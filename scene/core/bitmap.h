#pragma once
// TlxBitmap: the one raster type. Width x Height pixels of 32-bit premultiplied BGRA
// (TlxColor in premultiplied form), rows top-down, stride Width * 4, at least 1 x 1.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/persistent.h"
#include "scene/core/color.h"

class TStream;
class TlxCanvas;

// A block of pixels as a bitmap holds them, from AllocatePixels.
struct TlxPixelFree {
  void operator()(TlxColor* Pixels) const;
};
using TlxPixelBlock = std::unique_ptr<TlxColor[], TlxPixelFree>;

// Width x Height pixels (both at least 1), transparent when Zeroed, else left for the caller
// to write. Zeroing a large block costs nothing until it is written: fresh memory from the
// system is zero already. Raises EOutOfMemory.
TlxPixelBlock AllocatePixels(int Width, int Height, bool Zeroed);

class TlxBitmap : public TPersistent {
 public:
  // Sizes below 1 become 1; the pixels start transparent.
  TlxBitmap(int Width, int Height);
  TlxBitmap() : TlxBitmap(0, 0) {}
  // A bitmap without pixels (0 x 0) loaded from Stream; stays empty when the data do not decode.
  static std::unique_ptr<TlxBitmap> CreateFromStream(TStream& Stream);
  // A bitmap without pixels (0 x 0), such as the picture of a brush that has none yet: it
  // draws nothing and streams nothing until it is given a size or loaded.
  static std::unique_ptr<TlxBitmap> CreateEmpty();
  ~TlxBitmap() override;
  TlxBitmap(const TlxBitmap&) = delete;
  TlxBitmap& operator=(const TlxBitmap&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int Width() const { return BitmapWidth; }
  int Height() const { return BitmapHeight; }
  // Reallocates a transparent block unless the size is unchanged.
  void SetSize(int Width, int Height);
  // Makes Pixels (Width x Height, every pixel written by the caller) the new block, as a
  // reallocation does (handle released, canvas dropped, events fired), without clearing it:
  // decoders fill a block once and hand it over.
  void TakePixels(TlxPixelBlock Pixels, int Width, int Height);
  // The same with the block of Source, which is left without pixels (0 x 0) as after a
  // reallocation: a picture decoded into a bitmap of its own is handed over, never copied.
  void TakePixels(TlxBitmap& Source);
  TlxColor* Bits() { return Pixels.get(); }
  const TlxColor* Bits() const { return Pixels.get(); }
  // Row Y, or nullptr outside 0..Height-1 or without pixels.
  TlxColor* Scanline(int Y);
  const TlxColor* Scanline(int Y) const;
  // The drawing canvas, created by the default canvas class on first request; discarded
  // whenever the pixel block is reallocated.
  TlxCanvas* Canvas();

  void Clear(TlxColor Color);
  void FlipVertical();
  void FlipHorizontal();
  void InvertAlpha();
  void ColorizeByAlpha(TlxColor Color);
  // Each pixel's alpha, row-major with stride Width.
  std::unique_ptr<uint8_t[]> AlphaCopy() const;
  // Erases pixels by the alpha of a copy made with AlphaCopy, offset by (DX, DY).
  void KnockOut(const uint8_t* Copy, int DX, int DY);
  // From a bitmap without pixels, this one loses its pixels too.
  void Assign(const TPersistent& Source) override;

  // Input and output through the default image filter. Loading raises EFOpenError when the
  // file cannot be opened and returns false (bitmap unchanged) when it does not decode.
  bool LoadFromFile(const std::string& FileName, float Rotate = 0);
  bool LoadFromStream(TStream& Stream);
  bool SaveToFile(const std::string& FileName, const std::string& Params = {});
  // PNG when any pixel is translucent, JPEG at quality 100 when all are opaque.
  bool SaveToStream(TStream& Stream);
  void DefineProperties(TFiler& Filer) override;

  // Change notification and the hooks the canvas implementation uses to keep a platform
  // image over the same memory.
  TNotifyEvent OnChange;
  TNotifyEvent OnReleaseHandle;
  TNotifyEvent OnBeforeRecreate;
  TNotifyEvent OnAfterRecreate;
  TNotifyEvent OnImageChange;  // for image objects; the bitmap never fires it
  // Pixels were rewritten (through Bits, Scanline or another canvas): the canvas must
  // resynchronise, owners repaint.
  void PixelsChanged();
  void* Handle = nullptr;
  bool NeedUpdate = true;

 private:
  struct Unallocated {};
  explicit TlxBitmap(Unallocated);
  void Recreate(int Width, int Height);
  // The two halves of a reallocation: the old block goes with its handle and canvas, then
  // Block (null: none) of Width x Height is taken.
  void ReleaseBlock();
  // ReleaseBlock, the block handed to the caller instead of freed.
  TlxPixelBlock DetachBlock();
  void AdoptBlock(TlxPixelBlock Block, int Width, int Height);
  int64_t PixelCount() const { return int64_t{BitmapWidth} * BitmapHeight; }

  int BitmapWidth = 0;
  int BitmapHeight = 0;
  TlxPixelBlock Pixels;
  std::unique_ptr<TlxCanvas> BitmapCanvas;
};
