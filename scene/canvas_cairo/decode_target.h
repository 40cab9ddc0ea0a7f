#pragma once
// Where a decoder puts the rows of a picture. Each delivered row of straight B, G, R, A bytes
// is converted (colour profile, premultiplied alpha) and then either placed (orientation) in
// one block of the upright picture's pixels, allocated once, or, when the picture is wanted
// much smaller than it is stored, added into a row shrinker at once, so that only a row and
// the small picture are ever held. At the end the picture has the size asked for and its
// extra quarter turns.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/canvas_cairo/color_profile.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/orientation.h"
#include "scene/canvas_cairo/row_shrinker.h"

namespace lx::detail {

class TDecodeTarget {
 public:
  struct TLayout {
    // The size of the rows the decoder delivers: the stored picture, at any reduced scale the
    // codec decodes at.
    TImageSize Delivered;
    TOrientation Orientation;
    // Every alpha is 255: nothing to premultiply.
    bool Opaque = false;
    // Pixels that are never delivered stay transparent.
    bool Zeroed = false;
  };
  // Profile is the embedded ICC profile, empty when there is none. Upright is the size the
  // finished picture has before its quarter turns: at most the upright delivered size.
  TDecodeTarget(const TLayout& Layout, std::string_view Profile, TImageSize Upright);

  // The buffer for delivered row Y: Delivered.Width straight B, G, R, A pixels. It is row Y of
  // the block itself when the picture is stored upright at its delivered size, and then
  // keeps what was written into it; otherwise it is one row of scratch, transparent when
  // the target is Zeroed.
  uint8_t* Row(int Y);
  // Converts row Y as delivered into Row(Y) and puts it in its place; once per row.
  void Commit(int Y);
  // For interlaced formats, which deliver a row in parts: Count straight B, G, R, A pixels at
  // Pixels (converted in place) for columns FirstX, FirstX + StepX, ... of delivered row Y.
  // Each pixel of a row is delivered once, by Commit or by CommitPart.
  void CommitPart(int Y, uint8_t* Pixels, int FirstX, int StepX, int Count);
  // For codecs that decode a whole picture at once: commits each of its Delivered.Height
  // rows of straight pixels, Stride bytes apart, in B, G, R, A order or with red and blue
  // swapped (R, G, B, A).
  enum TChannelOrder { coBgra, coRgba };
  void CommitRows(const uint8_t* Pixels, size_t Stride, TChannelOrder Order);
  // The picture at its Upright size, then turned clockwise by QuarterTurns.
  TDecodedImage Finish(int QuarterTurns);
  // The size of the upright picture as delivered.
  TImageSize UprightSize() const;

 private:
  void Convert(uint8_t* Bgra, int Count) const;
  void Place(int Y, const TlxColor* Pixels, int FirstX, int StepX, int Count);

  TLayout Layout;
  TImageSize Upright;
  TSrgbConversion Conversion;
  // The delivered picture, upright; empty while a shrinker takes the rows.
  TlxPixelBlock Pixels;
  std::optional<TRowShrinker> Shrinker;
  std::vector<uint8_t> Scratch;
  TPixelWalk Walk;
};

}  // namespace lx::detail
