#include "scene/canvas_cairo/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

[[noreturn]] void OnError(png_structp Png, png_const_charp) {
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void AppendData(png_structp Png, png_bytep Data, size_t Count) {
  static_cast<std::string*>(png_get_io_ptr(Png))
      ->append(reinterpret_cast<const char*>(Data), Count);
}

void Flush(png_structp) {}

// One row of premultiplied B, G, R, A as straight R, G, B, A.
void StraightRgba(const uint8_t* In, int Width, uint8_t* Out) {
  for (int x = 0; x < Width; ++x, In += 4, Out += 4) {
    const uint8_t alpha = In[3];
    Out[0] = Unpremultiply(In[2], alpha);
    Out[1] = Unpremultiply(In[1], alpha);
    Out[2] = Unpremultiply(In[0], alpha);
    Out[3] = alpha;
  }
}

class TPngWriter {
 public:
  TPngWriter() {
    Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (Png) Info = png_create_info_struct(Png);
  }
  ~TPngWriter() { png_destroy_write_struct(&Png, &Info); }
  TPngWriter(const TPngWriter&) = delete;
  TPngWriter& operator=(const TPngWriter&) = delete;

  // Writes the whole picture into Out; false when libpng gave up. The jump back from a libpng
  // error skips nothing that needs destroying: this frame holds only pointers and numbers.
  bool Write(const uint8_t* Pixels, TImageSize Size, const TPngSettings& Settings,
             uint8_t* RowBuffer, std::string& Out) {
    if (!Png || !Info) return false;
    if (setjmp(png_jmpbuf(Png))) return false;
    png_set_write_fn(Png, &Out, AppendData, Flush);
    png_set_IHDR(Png, Info, Size.Width, Size.Height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(Png, Settings.Level);
    png_set_compression_strategy(Png, Settings.Strategy);
    png_set_filter(Png, PNG_FILTER_TYPE_BASE, Settings.Filters);
    png_write_info(Png, Info);
    for (int y = 0; y < Size.Height; ++y) {
      StraightRgba(Pixels + size_t(y) * Size.Width * 4, Size.Width, RowBuffer);
      png_write_row(Png, RowBuffer);
    }
    png_write_end(Png, nullptr);
    return true;
  }

 private:
  png_structp Png = nullptr;
  png_infop Info = nullptr;
};

}  // namespace

// zlib level 3 with every row filter: for a 256-pixel icon about 9 % larger than level 6, in a
// third of the time (BM_EncodeIconPngSettings); the strategy makes no difference below level 4.
TPngSettings DefaultPngSettings() {
  return {3, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY};
}

std::optional<std::string> EncodePng(const uint8_t* Pixels, TImageSize Size,
                                     const TPngSettings& Settings) {
  if (Size.Width < 1 || Size.Height < 1 || int64_t{Size.Width} * Size.Height > MaxPicturePixels)
    return std::nullopt;
  std::vector<uint8_t> row(size_t(Size.Width) * 4);
  std::string out;
  TPngWriter writer;
  if (!writer.Write(Pixels, Size, Settings, row.data(), out)) return std::nullopt;
  return out;
}

}  // namespace lx::detail
