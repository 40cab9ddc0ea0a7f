#include "scene/canvas_cairo/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "PNG";

// libpng reports fatal errors by a jump back to the guarded call (TPngDecoder::Guarded);
// warnings (a bad ancillary chunk) are no reason to refuse a picture.
[[noreturn]] void OnError(png_structp Png, png_const_charp) {
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadData(png_structp Png, png_bytep Data, size_t Count) {
  auto* in = static_cast<TStream*>(png_get_io_ptr(Png));
  int64_t read = 0;
  try {
    read = in->Read(Data, static_cast<int64_t>(Count));
  } catch (const Exception&) {
    read = -1;  // a failing stream ends the data like a short file
  }
  if (read != static_cast<int64_t>(Count)) png_error(Png, "data end early");
}

struct TPngHeader {
  TImageSize Size;
  bool Opaque = false;
  std::string Profile;
};

class TPngDecoder {
 public:
  explicit TPngDecoder(TStream& In) {
    Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (Png) Info = png_create_info_struct(Png);
    if (!Png || !Info) {
      png_destroy_read_struct(&Png, &Info, nullptr);
      throw EOutOfMemory("Out of memory for the PNG decoder");
    }
    png_set_read_fn(Png, &In, ReadData);
    // Our own limit applies, with its own message, once the header is read.
    png_set_user_limits(Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  }
  ~TPngDecoder() { png_destroy_read_struct(&Png, &Info, nullptr); }
  TPngDecoder(const TPngDecoder&) = delete;
  TPngDecoder& operator=(const TPngDecoder&) = delete;

  TPngHeader ReadHeader() {
    if (!Guarded([this] { png_read_info(Png, Info); })) ThrowDamaged(Format);
    TPngHeader header;
    header.Size = {static_cast<int>(png_get_image_width(Png, Info)),
                   static_cast<int>(png_get_image_height(Png, Info))};
    header.Opaque = !(png_get_color_type(Png, Info) & PNG_COLOR_MASK_ALPHA) &&
                    !png_get_valid(Png, Info, PNG_INFO_tRNS);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(Png, Info, &name, &compression, &profile, &length))
      header.Profile.assign(reinterpret_cast<const char*>(profile), length);
    return header;
  }

  // Sets up rows of straight B, G, R, A bytes whatever the stored form; whether the picture
  // is interlaced. Interlaced pictures come as their seven passes' small pictures, whose
  // pixels each land in their place at once: no pass needs the whole picture kept.
  bool Start(int Width) {
    const bool started = Guarded([&] {
      png_set_expand(Png);  // palettes, low bit depths and tRNS to 8-bit colour and alpha
      png_set_strip_16(Png);
      png_set_gray_to_rgb(Png);
      png_set_bgr(Png);
      png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
      png_read_update_info(Png, Info);
    });
    if (!started || png_get_rowbytes(Png, Info) != size_t(Width) * 4) ThrowDamaged(Format);
    return png_get_interlace_type(Png, Info) == PNG_INTERLACE_ADAM7;
  }

  // The next row: of the picture, or of the current pass's picture, at the start of Row
  // (which has room for a whole row of the picture).
  void ReadRow(uint8_t* Row) {
    if (!Guarded([&] { png_read_row(Png, Row, nullptr); })) ThrowDamaged(Format);
  }

  // Reads the chunks after the pixels, through IEND.
  void Finish() {
    if (!Guarded([this] { png_read_end(Png, nullptr); })) ThrowDamaged(Format);
  }

 private:
  // Runs Body, which calls libpng, and returns false when libpng gave up inside it. The jump
  // back skips nothing that needs destroying: Body holds no such objects, and this frame none.
  template <class Call>
  bool Guarded(Call&& Body) {
    if (setjmp(png_jmpbuf(Png))) return false;
    Body();
    return true;
  }

  png_structp Png = nullptr;
  png_infop Info = nullptr;
};

}  // namespace

bool IsPng(std::string_view Head) {
  return Head.starts_with("\x89PNG\r\n\x1a\n");
}

TDecodedImage DecodePng(TStream& Stream, const TDecodeOptions& Options) {
  TPngDecoder png(Stream);
  const TPngHeader header = png.ReadHeader();
  CheckPictureSize(header.Size.Width, header.Size.Height, Format);
  const TImageSize size = header.Size;
  const bool interlaced = png.Start(size.Width);
  TDecodeTarget target({size, {}, header.Opaque, false}, header.Profile,
                       ChosenSize(Options.Choose, size));
  if (interlaced) {
    std::vector<uint8_t> row(size_t(size.Width) * 4);
    for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
      // libpng passes over the passes that hold no pixel, as a small picture has.
      const int columns = PNG_PASS_COLS(size.Width, pass), rows = PNG_PASS_ROWS(size.Height, pass);
      if (columns == 0 || rows == 0) continue;
      for (int r = 0; r < rows; ++r) {
        png.ReadRow(row.data());
        target.CommitPart(PNG_ROW_FROM_PASS_ROW(r, pass), row.data(), PNG_PASS_START_COL(pass),
                          PNG_PASS_COL_OFFSET(pass), columns);
      }
    }
  } else {
    for (int y = 0; y < size.Height; ++y) {
      png.ReadRow(target.Row(y));
      target.Commit(y);
    }
  }
  png.Finish();
  return target.Finish(Options.QuarterTurns);
}

TImageSize PngSize(TStream& Stream) {
  TPngDecoder png(Stream);
  const TPngHeader header = png.ReadHeader();
  CheckPictureSize(header.Size.Width, header.Size.Height, Format);
  return header.Size;
}

}  // namespace lx::detail
