#pragma once
// GIF through giflib: the first frame, on its logical screen (transparent where the frame
// does not reach). The frames after it are never decoded, only walked over block by block to
// see that the file is whole, which takes time in proportion to its size.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsGif(std::string_view Head);
// The logical screen counts against the size limit before anything is allocated. A file that
// ends before its trailer is damaged.
TDecodedImage DecodeGif(TStream& Stream, const TDecodeOptions& Options);
TImageSize GifSize(TStream& Stream);

}  // namespace lx::detail
