/*
 * Holds a bitmap's premultiplied pixel block together with its canvas, its platform handle and the
 * hooks that keep them in step. Every change of block goes through the same pair of steps.
 * ReleaseBlock or DetachBlock fires OnBeforeRecreate and OnReleaseHandle, then drops the handle
 * and the canvas. AdoptBlock then takes the new block and fires OnAfterRecreate. Pixel edits end
 * in PixelsChanged, which sets NeedUpdate and fires OnChange. Loading and saving go through the
 * default image filter.
 */
#include "scene/core/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"

namespace {

// A straight colour scaled to Opacity, stored premultiplied.
TlxColor PremultipliedWithOpacity(TlxColor Straight, float Opacity) {
  return ColorPremultiply(ColorWithOpacity(Straight, Opacity));
}

}  // namespace

void TlxPixelFree::operator()(TlxColor* Pixels) const {
  std::free(Pixels);
}

TlxPixelBlock AllocatePixels(int Width, int Height, bool Zeroed) {
  // Sizes below 1 count as 1, so 0 x 5 allocates 5 pixels; the product is taken in size_t so it
  // cannot overflow int.
  const size_t count = size_t(std::max(Width, 1)) * size_t(std::max(Height, 1));
  // Sizes no address space can hold are refused before they reach the allocator.
  void* block = count > size_t(PTRDIFF_MAX) / sizeof(TlxColor) ? nullptr
                : Zeroed ? std::calloc(count, sizeof(TlxColor))
                         : std::malloc(count * sizeof(TlxColor));
  // A null block comes either from the size check or from the allocator; both are reported the
  // same way.
  if (!block) {
    throw EOutOfMemory("Out of memory for a " + std::to_string(Width) + " x " +
                       std::to_string(Height) + " bitmap");
  }
  return TlxPixelBlock(static_cast<TlxColor*>(block));
}

const TClassInfo& TlxBitmap::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBitmap, TPersistent>("TlxBitmap");
  return info;
}

TlxBitmap::TlxBitmap(int Width, int Height) {
  Recreate(Width, Height);
}

TlxBitmap::TlxBitmap(Unallocated) {}

std::unique_ptr<TlxBitmap> TlxBitmap::CreateFromStream(TStream& Stream) {
  std::unique_ptr<TlxBitmap> bitmap(new TlxBitmap(Unallocated{}));
  bitmap->LoadFromStream(Stream);
  return bitmap;
}

std::unique_ptr<TlxBitmap> TlxBitmap::CreateEmpty() {
  return std::unique_ptr<TlxBitmap>(new TlxBitmap(Unallocated{}));
}

// The canvas goes before OnReleaseHandle fires, so nothing draws through it once the handle's
// owner has let it go.
TlxBitmap::~TlxBitmap() {
  BitmapCanvas.reset();
  OnReleaseHandle(this);
  Handle = nullptr;
}

void TlxBitmap::ReleaseBlock() {
  DetachBlock();
}

TlxPixelBlock TlxBitmap::DetachBlock() {
  OnBeforeRecreate(this);
  OnReleaseHandle(this);
  Handle = nullptr;
  BitmapCanvas.reset();
  BitmapWidth = 0;
  BitmapHeight = 0;
  // The block leaves the bitmap here; after this call the bitmap has no pixels until AdoptBlock
  // runs.
  return std::move(Pixels);
}

void TlxBitmap::AdoptBlock(TlxPixelBlock Block, int Width, int Height) {
  Pixels = std::move(Block);
  // A null block always gives 0 x 0, whatever size is passed in, so Width and Height never
  // describe memory that is not there.
  BitmapWidth = Pixels ? Width : 0;
  BitmapHeight = Pixels ? Height : 0;
  NeedUpdate = true;
  OnAfterRecreate(this);
}

void TlxBitmap::Recreate(int Width, int Height) {
  // The old block goes first, so that the two never need memory at the same time; a failed
  // allocation leaves the bitmap without pixels.
  ReleaseBlock();
  Width = std::max(Width, 1);
  Height = std::max(Height, 1);
  AdoptBlock(AllocatePixels(Width, Height, true), Width, Height);
}

void TlxBitmap::TakePixels(TlxPixelBlock Block, int Width, int Height) {
  ReleaseBlock();
  AdoptBlock(std::move(Block), std::max(Width, 1), std::max(Height, 1));
}

void TlxBitmap::TakePixels(TlxBitmap& Source) {
  if (&Source == this) return;
  const int width = Source.BitmapWidth, height = Source.BitmapHeight;
  TlxPixelBlock block = Source.DetachBlock();
  // Source is completed as a reallocation to nothing, so its hooks see both the release and the
  // recreate events.
  Source.AdoptBlock(nullptr, 0, 0);
  ReleaseBlock();
  AdoptBlock(std::move(block), width, height);
}

void TlxBitmap::SetSize(int Width, int Height) {
  if (Width == BitmapWidth && Height == BitmapHeight) return;
  Recreate(Width, Height);
}

TlxColor* TlxBitmap::Scanline(int Y) {
  if (!Pixels || Y < 0 || Y >= BitmapHeight) return nullptr;
  // The offset is computed in size_t because Y * Width can exceed int on large bitmaps.
  return Pixels.get() + size_t(Y) * size_t(BitmapWidth);
}

const TlxColor* TlxBitmap::Scanline(int Y) const {
  return const_cast<TlxBitmap*>(this)->Scanline(Y);
}

TlxCanvas* TlxBitmap::Canvas() {
  if (!BitmapCanvas) {
    BitmapCanvas = DefaultCanvasClass().CreateFromBitmap(*this);
    // A new canvas starts from identity, so pixel coordinates map one to one onto the block.
    BitmapCanvas->SetMatrix(IdentityMatrix);
  }
  return BitmapCanvas.get();
}

void TlxBitmap::PixelsChanged() {
  NeedUpdate = true;
  OnChange(this);
}

void TlxBitmap::Clear(TlxColor Color) {
  // Only NeedUpdate is set here; unlike the other edits, no OnChange is fired.
  std::fill_n(Pixels.get(), PixelCount(), ColorPremultiply(Color));
  NeedUpdate = true;
}

void TlxBitmap::FlipVertical() {
  for (int top = 0, bottom = BitmapHeight - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(Scanline(top), Scanline(top) + BitmapWidth, Scanline(bottom));
  PixelsChanged();
}

void TlxBitmap::FlipHorizontal() {
  for (int y = 0; y < BitmapHeight; ++y)
    std::reverse(Scanline(y), Scanline(y) + BitmapWidth);
  PixelsChanged();
}

void TlxBitmap::InvertAlpha() {
  TlxColor* pixels = Pixels.get();
  for (int64_t i = 0; i < PixelCount(); ++i) {
    const TlxColor straight = ColorUnpremultiply(pixels[i]);
    // Alpha sits in the top byte and is flipped while the colour is straight, then premultiplied
    // again. For example, alpha 64 becomes 191.
    const TlxColor inverted = (straight & 0x00FFFFFF) | TlxColor(255 - ColorAlpha(straight)) << 24;
    pixels[i] = ColorPremultiply(inverted);
  }
  PixelsChanged();
}

void TlxBitmap::ColorizeByAlpha(TlxColor Color) {
  // The result depends on the alpha alone: work out the 256 colours once.
  TlxColor byAlpha[256];
  // Entry 0 is never filled, because pixels with alpha 0 are skipped below and keep their value.
  for (int alpha = 1; alpha < 256; ++alpha)
    byAlpha[alpha] = PremultipliedWithOpacity(Color, alpha / 255.0f);
  TlxColor* pixels = Pixels.get();
  for (int64_t i = 0; i < PixelCount(); ++i)
    if (const uint8_t alpha = ColorAlpha(pixels[i]); alpha != 0) pixels[i] = byAlpha[alpha];
  PixelsChanged();
}

std::unique_ptr<uint8_t[]> TlxBitmap::AlphaCopy() const {
  // No zeroing is needed because the loop writes every byte.
  auto copy = std::make_unique_for_overwrite<uint8_t[]>(PixelCount());
  const TlxColor* pixels = Pixels.get();
  for (int64_t i = 0; i < PixelCount(); ++i)
    copy[i] = ColorAlpha(pixels[i]);
  return copy;
}

void TlxBitmap::KnockOut(const uint8_t* Copy, int DX, int DY) {
  if (!Copy) return;
  const int64_t w = BitmapWidth, h = BitmapHeight;
  // Only pixels whose shifted position lies inside the copy take part.
  const int64_t x0 = std::clamp<int64_t>(-int64_t{DX}, 0, w);
  // For w = 10 and DX = 3, x runs over 0..6 and reads copy columns 3..9. For DX = -2, x runs over
  // 2..9 and reads columns 0..7.
  const int64_t x1 = std::clamp<int64_t>(w - DX, 0, w);
  const int64_t y0 = std::clamp<int64_t>(-int64_t{DY}, 0, h);
  const int64_t y1 = std::clamp<int64_t>(h - DY, 0, h);
  for (int64_t y = y0; y < y1; ++y) {
    TlxColor* row = Pixels.get() + y * w;
    const int64_t maskRow = (y + DY) * w + DX;
    for (int64_t x = x0; x < x1; ++x) {
      // Where the object is opaque (most of it) the pixel goes entirely.
      const uint8_t c = Copy[maskRow + x];
      // A partly covering c fades the pixel by (255 - c) / 255; for example, c = 51 keeps it at
      // 0.8 opacity.
      if (c == 255)
        row[x] = 0;
      else if (c != 0)
        row[x] = PremultipliedWithOpacity(ColorUnpremultiply(row[x]), (255 - c) / 255.0f);
    }
  }
  PixelsChanged();
}

void TlxBitmap::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxBitmap*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  if (!source->Pixels) {
    ReleaseBlock();
    AdoptBlock(nullptr, 0, 0);
  } else if (source != this) {
    // SetSize keeps the block when the sizes already match, and the copy is capped at the smaller
    // pixel count.
    SetSize(source->BitmapWidth, source->BitmapHeight);
    std::copy_n(source->Pixels.get(), std::min(source->PixelCount(), PixelCount()), Pixels.get());
  }
  PixelsChanged();
}

bool TlxBitmap::LoadFromFile(const std::string& FileName, float Rotate) {
  // Success alone fires the change events; a failed decode leaves the bitmap and its listeners
  // untouched.
  const bool loaded = CreateDefaultFilter()->LoadFromFile(FileName, Rotate, *this);
  if (loaded) PixelsChanged();
  return loaded;
}

bool TlxBitmap::LoadFromStream(TStream& Stream) {
  const bool loaded = CreateDefaultFilter()->LoadFromStream(Stream, *this);
  if (loaded) PixelsChanged();
  return loaded;
}

bool TlxBitmap::SaveToFile(const std::string& FileName, const std::string& Params) {
  return CreateDefaultFilter()->SaveToFile(FileName, *this, Params);
}

bool TlxBitmap::SaveToStream(TStream& Stream) {
  const TlxColor* pixels = Pixels.get();
  // All pixels are scanned; a single alpha below 255 selects PNG.
  const bool translucent =
      std::any_of(pixels, pixels + PixelCount(), [](TlxColor c) { return ColorAlpha(c) < 255; });
  // Opaque pictures (photographs mostly) are far smaller as JPEG; quality 100 keeps them close.
  if (translucent) return CreateDefaultFilter()->SaveToStream(Stream, *this, "png", "");
  return CreateDefaultFilter()->SaveToStream(Stream, *this, "jpeg", "quality=100");
}

void TlxBitmap::DefineProperties(TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "PNG", [this](TStream& Stream) { LoadFromStream(Stream); },
      [this](TStream& Stream) {
        // The property is written only when the bitmap has pixels, which is the last argument
        // below.
        if (!HasDefaultFilterClass())
          throw EWriteError("Cannot write the bitmap: no image filter is installed");
        // An empty value would silently drop the picture from the stream.
        if (!SaveToStream(Stream)) throw EWriteError("Cannot encode the bitmap");
      },
      PixelCount() > 0);
}
