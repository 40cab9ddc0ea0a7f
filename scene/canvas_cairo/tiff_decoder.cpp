#include "scene/canvas_cairo/tiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view Format = "TIFF";

// The stream as libtiff's client: offsets count from where the TIFF data start.
struct TTiffClient {
  TStream& In;
  int64_t Base = 0;
  int64_t Size = 0;
  // libtiff reported an error: the picture is damaged, whatever the call returned.
  bool Failed = false;
};

TTiffClient& ClientOf(thandle_t Handle) {
  return *static_cast<TTiffClient*>(Handle);
}

tmsize_t ReadProc(thandle_t Handle, void* Buffer, tmsize_t Count) {
  try {
    return static_cast<tmsize_t>(ClientOf(Handle).In.Read(Buffer, Count));
  } catch (const Exception&) {
    return -1;
  }
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) {
  return -1;
}

toff_t SeekProc(thandle_t Handle, toff_t Offset, int Whence) {
  TTiffClient& client = ClientOf(Handle);
  try {
    const int64_t here = client.In.Position() - client.Base;
    const int64_t from = Whence == SEEK_CUR ? here : Whence == SEEK_END ? client.Size : 0;
    const auto delta = static_cast<int64_t>(Offset);
    if (delta < 0 || delta > INT64_MAX / 2 || from > INT64_MAX / 2) return toff_t(-1);
    client.In.SetPosition(client.Base + from + delta);
    return static_cast<toff_t>(from + delta);
  } catch (const Exception&) {
    return toff_t(-1);
  }
}

int CloseProc(thandle_t) {
  return 0;
}

toff_t SizeProc(thandle_t Handle) {
  return static_cast<toff_t>(ClientOf(Handle).Size);
}

int MapProc(thandle_t, void**, toff_t*) {
  return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* Client, const char*, const char*, va_list) {
  static_cast<TTiffClient*>(Client)->Failed = true;
  return 1;  // handled: nothing reaches standard error
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

struct TTiffClose {
  void operator()(TIFF* Tiff) const { TIFFClose(Tiff); }
};
using TTiffPtr = std::unique_ptr<TIFF, TTiffClose>;

// The first directory of the TIFF data at the stream's position, as libtiff reads it.
class TTiffFile {
 public:
  explicit TTiffFile(TStream& Stream) : Client{Stream, Stream.Position(), 0} {
    Client.Size = Stream.Size() - Client.Base;
    std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                             TIFFOpenOptionsFree);
    if (!options) throw EOutOfMemory("Out of memory for the TIFF decoder");
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &Client);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &Client);
    // "m": read through the stream, never map it.
    Tiff.reset(TIFFClientOpenExt("picture", "rm", &Client, ReadProc, WriteProc, SeekProc, CloseProc,
                                 SizeProc, MapProc, UnmapProc, options.get()));
    CheckHealthy(Tiff != nullptr);
    uint32_t width = 0, height = 0;
    CheckHealthy(TIFFGetField(Tiff.get(), TIFFTAG_IMAGEWIDTH, &width) == 1 &&
                 TIFFGetField(Tiff.get(), TIFFTAG_IMAGELENGTH, &height) == 1);
    CheckPictureSize(width, height, Format);
    Stored = {static_cast<int>(width), static_cast<int>(height)};
    uint16_t code = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(Tiff.get(), TIFFTAG_ORIENTATION, &code);
    Orientation = OrientationFromCode(code);
  }

  // Raises the damage when Ok is false or libtiff has reported an error.
  void CheckHealthy(bool Ok) const {
    if (!Ok || Client.Failed) ThrowDamaged(Format);
  }

  TImageSize Upright() const { return Orientation.SwapsSides() ? Swapped(Stored) : Stored; }

  std::string Profile() const {
    uint32_t length = 0;
    const void* data = nullptr;
    if (TIFFGetField(Tiff.get(), TIFFTAG_ICCPROFILE, &length, &data) != 1 || !data) return {};
    return std::string(static_cast<const char*>(data), length);
  }

  // How many rows libtiff decodes at once: a strip, or a row of tiles. Reading by these
  // bands decodes each strip once and holds one at a time.
  int BandHeight() const {
    uint32_t rows = 0;
    if (TIFFIsTiled(Tiff.get()))
      TIFFGetField(Tiff.get(), TIFFTAG_TILELENGTH, &rows);
    else
      TIFFGetFieldDefaulted(Tiff.get(), TIFFTAG_ROWSPERSTRIP, &rows);
    return static_cast<int>(std::clamp<uint32_t>(rows, 1, uint32_t(Stored.Height)));
  }

  TIFF* Handle() const { return Tiff.get(); }

  TImageSize Stored;
  TOrientation Orientation;

 private:
  TTiffClient Client;
  TTiffPtr Tiff;
};

struct TRgbaImageEnd {
  void operator()(TIFFRGBAImage* Image) const { TIFFRGBAImageEnd(Image); }
};

// One row of libtiff's packed RGBA (red in the low byte, colours premultiplied) as straight
// B, G, R, A.
void ToBgra(const uint32_t* In, int Width, uint8_t* Out) {
  for (int x = 0; x < Width; ++x, Out += 4) {
    const uint32_t pixel = In[x];
    const auto alpha = static_cast<uint8_t>(TIFFGetA(pixel));
    Out[0] = Unpremultiply(static_cast<uint8_t>(TIFFGetB(pixel)), alpha);
    Out[1] = Unpremultiply(static_cast<uint8_t>(TIFFGetG(pixel)), alpha);
    Out[2] = Unpremultiply(static_cast<uint8_t>(TIFFGetR(pixel)), alpha);
    Out[3] = alpha;
  }
}

}  // namespace

bool IsTiff(std::string_view Head) {
  for (const std::string_view magic : {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv})
    if (Head.starts_with(magic)) return true;
  return false;
}

TDecodedImage DecodeTiff(TStream& Stream, const TDecodeOptions& Options) {
  TTiffFile tiff(Stream);
  TIFF* handle = tiff.Handle();
  char message[1024] = "";
  TIFFRGBAImage image{};
  // Stop at the first error: a strip cut short is damage, not a picture with a hole.
  tiff.CheckHealthy(TIFFRGBAImageOK(handle, message) == 1 &&
                    TIFFRGBAImageBegin(&image, handle, 1, message) == 1);
  const std::unique_ptr<TIFFRGBAImage, TRgbaImageEnd> ending(&image);
  // Asked for the orientation it has, libtiff delivers the rows as stored; the decode
  // target turns them upright, as it does for JPEG.
  image.req_orientation = image.orientation;
  const TImageSize stored = tiff.Stored;
  TDecodeTarget target({stored, tiff.Orientation, image.alpha == 0, false}, tiff.Profile(),
                       ChosenSize(Options.Choose, tiff.Upright()));
  const int band = tiff.BandHeight();
  std::vector<uint32_t> rows(size_t(stored.Width) * band);
  for (int top = 0; top < stored.Height; top += band) {
    const int count = std::min(band, stored.Height - top);
    image.row_offset = top;
    image.col_offset = 0;
    tiff.CheckHealthy(TIFFRGBAImageGet(&image, rows.data(), stored.Width, count) == 1);
    for (int y = 0; y < count; ++y) {
      ToBgra(rows.data() + size_t(y) * stored.Width, stored.Width, target.Row(top + y));
      target.Commit(top + y);
    }
  }
  return target.Finish(Options.QuarterTurns);
}

TImageSize TiffSize(TStream& Stream) {
  return TTiffFile(Stream).Upright();
}

}  // namespace lx::detail
