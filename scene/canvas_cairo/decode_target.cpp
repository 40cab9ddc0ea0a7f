/*
 * Collects a decoder's rows into a finished picture. Each row is colour converted and
 * premultiplied, then either written at its oriented place in one block of the delivered size or
 * fed to a row shrinker when the wanted size is a quarter of the area or less. Finish makes the
 * picture upright at the asked size: the shrinker's result is oriented, and a full block that is
 * not already that size is area-resampled. It then applies any extra quarter turns. The
 * constructor fixes the path, so every row must go through Row then Commit, or through CommitPart
 * or CommitRows, before Finish.
 */
#include "scene/canvas_cairo/decode_target.h"

#include <cstring>
#include <utility>

#include "scene/canvas_cairo/area_resample.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

// Alpha 255 leaves every channel unchanged, so those pixels are skipped; the alpha byte itself is
// never altered.
void PremultiplyRow(uint8_t* Pixels, int Count) {
  for (uint8_t* p = Pixels; p < Pixels + 4 * size_t(Count); p += 4) {
    const uint8_t alpha = p[3];
    if (alpha == 255) continue;
    p[0] = Premultiply(p[0], alpha);
    p[1] = Premultiply(p[1], alpha);
    p[2] = Premultiply(p[2], alpha);
  }
}

int64_t Area(TImageSize Size) {
  // Widened before multiplying: 50000 × 50000 is 2.5e9, past int.
  return int64_t{Size.Width} * Size.Height;
}

TlxPixelBlock Resampled(const TlxPixelBlock& Source, TImageSize From, TImageSize To) {
  TlxPixelBlock target = AllocatePixels(To.Width, To.Height, false);
  // Each axis maps the whole source span onto the whole target span.
  const TResampleAxis x{0, double(From.Width), 0, double(To.Width), 0, To.Width};
  const TResampleAxis y{0, double(From.Height), 0, double(To.Height), 0, To.Height};
  TResampleScratch scratch;
  AreaResample(Source.get(), From.Width, From.Height, x, y, target.get(), To.Width, scratch);
  return target;
}

// Source, Size as stored, with each pixel moved where Orientation puts it.
TlxPixelBlock Oriented(const TlxPixelBlock& Source, TImageSize Size, TOrientation Orientation) {
  TlxPixelBlock target = AllocatePixels(Size.Width, Size.Height, false);
  const TPixelWalk walk = WalkFor(Orientation, Size.Width, Size.Height);
  const TlxColor* in = Source.get();
  // Each source row starts at the walk's origin plus y row steps and advances StepX per pixel, so
  // orientation costs one index add per pixel.
  for (int64_t y = 0; y < Size.Height; ++y) {
    int64_t index = walk.Origin + y * walk.StepY;
    for (int x = 0; x < Size.Width; ++x, index += walk.StepX)
      target[index] = *in++;
  }
  return target;
}

}  // namespace

TDecodeTarget::TDecodeTarget(const TLayout& Layout, std::string_view Profile, TImageSize Upright)
    : Layout(Layout),
      Upright(Upright),
      Conversion(Profile),
      Walk(WalkFor(Layout.Orientation, Layout.Delivered.Width, Layout.Delivered.Height)) {
  // The shrinker keeps 16 bytes for each pixel of the small picture: it pays where that is
  // a quarter of the delivered picture or less.
  const TImageSize delivered = Layout.Delivered;
  // For 4000 × 3000 delivered and 1000 × 750 wanted, 4 × 750000 ≤ 12000000, so the shrinker is
  // used; 2000 × 1500 also qualifies, being exactly equal.
  if (4 * Area(Upright) <= Area(delivered)) {
    // The shrinker takes rows as stored, so its size is the wanted size before orientation; Finish
    // orients its result.
    const TImageSize stored = Layout.Orientation.SwapsSides() ? Swapped(Upright) : Upright;
    Shrinker.emplace(delivered.Width, delivered.Height, stored.Width, stored.Height);
  } else {
    Pixels = AllocatePixels(delivered.Width, delivered.Height, Layout.Zeroed);
  }
  // Rows need scratch whenever they do not land in place in Pixels: for the shrinker or any
  // non-identity orientation.
  if (Shrinker || !Layout.Orientation.IsIdentity())
    Scratch.resize(size_t(Layout.Delivered.Width) * 4);
}

uint8_t* TDecodeTarget::Row(int Y) {
  if (Scratch.empty())
    return reinterpret_cast<uint8_t*>(Pixels.get() + size_t(Y) * Layout.Delivered.Width);
  // The scratch still holds the previous row, so it is cleared again for each row that must start
  // transparent.
  if (Layout.Zeroed) std::fill(Scratch.begin(), Scratch.end(), 0);
  return Scratch.data();
}

void TDecodeTarget::Convert(uint8_t* Bgra, int Count) const {
  if (Conversion.Active()) Conversion.Apply(Bgra, Count);
  // Colour conversion runs first because it expects straight values; premultiplying is skipped for
  // opaque pictures.
  if (!Layout.Opaque) PremultiplyRow(Bgra, Count);
}

void TDecodeTarget::Place(int Y, const TlxColor* Row, int FirstX, int StepX, int Count) {
  if (Shrinker) return Shrinker->AddRow(Y, Row, Count, FirstX, StepX);
  // The index is 64-bit so large pictures do not overflow; interlaced parts advance StepX source
  // columns, each one Walk.StepX in the block.
  int64_t index = Walk.Origin + int64_t{Y} * Walk.StepY + int64_t{FirstX} * Walk.StepX;
  for (int k = 0; k < Count; ++k, index += StepX * Walk.StepX)
    Pixels[index] = Row[k];
}

void TDecodeTarget::Commit(int Y) {
  // Without scratch the row already sits in its place in the block, so converting it in place is
  // enough.
  if (Scratch.empty()) return Convert(Row(Y), Layout.Delivered.Width);
  Convert(Scratch.data(), Layout.Delivered.Width);
  Place(Y, reinterpret_cast<const TlxColor*>(Scratch.data()), 0, 1, Layout.Delivered.Width);
}

void TDecodeTarget::CommitPart(int Y, uint8_t* Part, int FirstX, int StepX, int Count) {
  Convert(Part, Count);
  Place(Y, reinterpret_cast<const TlxColor*>(Part), FirstX, StepX, Count);
}

void TDecodeTarget::CommitRows(const uint8_t* Source, size_t Stride, TChannelOrder Order) {
  const size_t width = size_t(Layout.Delivered.Width);
  for (int y = 0; y < Layout.Delivered.Height; ++y, Source += Stride) {
    uint8_t* row = Row(y);
    std::memcpy(row, Source, width * 4);
    // Swapping bytes 0 and 2 turns R, G, B, A into the B, G, R, A order the rest of the target
    // uses.
    if (Order == coRgba)
      for (uint8_t* p = row; p < row + width * 4; p += 4)
        std::swap(p[0], p[2]);
    Commit(y);
  }
}

TImageSize TDecodeTarget::UprightSize() const {
  return Layout.Orientation.SwapsSides() ? Swapped(Layout.Delivered) : Layout.Delivered;
}

TDecodedImage TDecodeTarget::Finish(int QuarterTurns) {
  TDecodedImage image;
  if (Shrinker) {
    // The shrinker's output has the stored orientation; for a side-swapping orientation, 1000 ×
    // 750 upright is stored 750 × 1000.
    const TImageSize stored = Layout.Orientation.SwapsSides() ? Swapped(Upright) : Upright;
    image = {Upright, Shrinker->Finish()};
    Shrinker.reset();
    if (!Layout.Orientation.IsIdentity())
      image.Pixels = Oriented(image.Pixels, stored, Layout.Orientation);
  } else {
    image = {UprightSize(), std::move(Pixels)};
    // The block matches the delivered scale; a smaller Upright is reached by area resampling.
    if (image.Size != Upright) {
      image.Pixels = Resampled(image.Pixels, image.Size, Upright);
      image.Size = Upright;
    }
  }
  // Normalises any count into 0 to 3, so -1 becomes 3.
  QuarterTurns = (QuarterTurns % 4 + 4) % 4;
  if (QuarterTurns != 0) {
    image.Pixels = Oriented(image.Pixels, image.Size, {false, QuarterTurns});
    // An odd number of quarter turns swaps width and height.
    if (QuarterTurns % 2 == 1) image.Size = Swapped(image.Size);
  }
  return image;
}

}  // namespace lx::detail
