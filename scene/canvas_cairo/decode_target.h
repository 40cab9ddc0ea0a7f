#pragma once
// Where a decoder puts the rows of a picture: one block of the upright picture's pixels,
// allocated once, into which each delivered row of straight B, G, R, A bytes is converted
// (colour profile, premultiplied alpha) and placed (orientation). At the end the picture is
// scaled to the size asked for and given its extra quarter turns.

#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/canvas_cairo/color_profile.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/canvas_cairo/orientation.h"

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
    // Rows that are never delivered stay transparent.
    bool Zeroed = false;
  };
  // Profile is the embedded ICC profile, empty when there is none.
  TDecodeTarget(const TLayout& Layout, std::string_view Profile);

  // The buffer for delivered row Y: Delivered.Width straight B, G, R, A pixels. It is row Y of
  // the block itself when the picture is stored upright, and then keeps what was written into
  // it (interlaced decoders fill a row in several passes); otherwise it is one row of
  // scratch, transparent when the target is Zeroed.
  uint8_t* Row(int Y);
  // Converts row Y as delivered into Row(Y) and puts it in its place; once per row.
  void Commit(int Y);
  // The upright picture scaled to Upright (when it is not that size already), then turned
  // clockwise by QuarterTurns.
  TDecodedImage Finish(TImageSize Upright, int QuarterTurns);
  // The size of the upright picture as decoded.
  TImageSize UprightSize() const;

 private:
  void Convert(uint8_t* Bgra) const;

  TLayout Layout;
  TSrgbConversion Conversion;
  TlxPixelBlock Pixels;
  std::vector<uint8_t> Scratch;
  TPixelWalk Walk;
};

}  // namespace lx::detail
