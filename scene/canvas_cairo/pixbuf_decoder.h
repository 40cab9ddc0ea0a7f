#pragma once
// BMP and TIFF through GdkPixbuf's loaders, fed the stream in pieces. Their sizes come from
// the headers alone: the BMP info header, the first TIFF directory.

#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

bool IsBmp(std::string_view Head);
bool IsTiff(std::string_view Head);
// A BMP whose rows do not all arrive, or a TIFF the loader reports broken, is damaged. BMP
// headers are checked before the loader sees them: it allocates whatever header and colour
// table sizes they state.
TDecodedImage DecodeBmp(TStream& Stream, const TDecodeOptions& Options);
TDecodedImage DecodeTiff(TStream& Stream, const TDecodeOptions& Options);
TImageSize BmpSize(TStream& Stream);
TImageSize TiffSize(TStream& Stream);

}  // namespace lx::detail
