#include "scene/canvas_cairo/decode_target.h"

#include <cstring>

#include "scene/canvas_cairo/area_resample.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

void PremultiplyRow(uint8_t* Pixels, int Count) {
  for (uint8_t* p = Pixels; p < Pixels + 4 * size_t(Count); p += 4) {
    const uint8_t alpha = p[3];
    if (alpha == 255) continue;
    p[0] = Premultiply(p[0], alpha);
    p[1] = Premultiply(p[1], alpha);
    p[2] = Premultiply(p[2], alpha);
  }
}

TlxPixelBlock Resampled(const TlxPixelBlock& Source, TImageSize From, TImageSize To) {
  TlxPixelBlock target = AllocatePixels(To.Width, To.Height, false);
  const TResampleAxis x{0, double(From.Width), 0, double(To.Width), 0, To.Width};
  const TResampleAxis y{0, double(From.Height), 0, double(To.Height), 0, To.Height};
  TResampleScratch scratch;
  AreaResample(Source.get(), From.Width, From.Height, x, y, target.get(), To.Width, scratch);
  return target;
}

TlxPixelBlock Turned(const TlxPixelBlock& Source, TImageSize Size, int QuarterTurns) {
  TlxPixelBlock target = AllocatePixels(Size.Width, Size.Height, false);
  const TPixelWalk walk = WalkFor({false, QuarterTurns}, Size.Width, Size.Height);
  const TlxColor* in = Source.get();
  for (int64_t y = 0; y < Size.Height; ++y) {
    int64_t index = walk.Origin + y * walk.StepY;
    for (int x = 0; x < Size.Width; ++x, index += walk.StepX)
      target[index] = *in++;
  }
  return target;
}

}  // namespace

TDecodeTarget::TDecodeTarget(const TLayout& Layout, std::string_view Profile)
    : Layout(Layout),
      Conversion(Profile),
      Pixels(AllocatePixels(Layout.Delivered.Width, Layout.Delivered.Height, Layout.Zeroed)),
      Walk(WalkFor(Layout.Orientation, Layout.Delivered.Width, Layout.Delivered.Height)) {
  if (!Layout.Orientation.IsIdentity()) Scratch.resize(size_t(Layout.Delivered.Width) * 4);
}

uint8_t* TDecodeTarget::Row(int Y) {
  if (Scratch.empty())
    return reinterpret_cast<uint8_t*>(Pixels.get() + size_t(Y) * Layout.Delivered.Width);
  if (Layout.Zeroed) std::fill(Scratch.begin(), Scratch.end(), 0);
  return Scratch.data();
}

void TDecodeTarget::Convert(uint8_t* Bgra) const {
  if (Conversion.Active()) Conversion.Apply(Bgra, Layout.Delivered.Width);
  if (!Layout.Opaque) PremultiplyRow(Bgra, Layout.Delivered.Width);
}

void TDecodeTarget::Commit(int Y) {
  if (Scratch.empty()) return Convert(Row(Y));
  Convert(Scratch.data());
  const auto* in = reinterpret_cast<const TlxColor*>(Scratch.data());
  int64_t index = Walk.Origin + int64_t{Y} * Walk.StepY;
  for (int x = 0; x < Layout.Delivered.Width; ++x, index += Walk.StepX)
    Pixels[index] = in[x];
}

TImageSize TDecodeTarget::UprightSize() const {
  return Layout.Orientation.SwapsSides() ? Swapped(Layout.Delivered) : Layout.Delivered;
}

TDecodedImage TDecodeTarget::Finish(TImageSize Upright, int QuarterTurns) {
  TDecodedImage image{UprightSize(), std::move(Pixels)};
  if (image.Size != Upright) {
    image.Pixels = Resampled(image.Pixels, image.Size, Upright);
    image.Size = Upright;
  }
  QuarterTurns = (QuarterTurns % 4 + 4) % 4;
  if (QuarterTurns != 0) {
    image.Pixels = Turned(image.Pixels, image.Size, QuarterTurns);
    if (QuarterTurns % 2 == 1) image.Size = Swapped(image.Size);
  }
  return image;
}

}  // namespace lx::detail
