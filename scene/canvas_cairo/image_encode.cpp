#include "scene/canvas_cairo/pixbuf_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/color_profile.h"
#include "scene/canvas_cairo/gif_encoder.h"
#include "scene/canvas_cairo/ico_reader.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

using namespace std::string_view_literals;

// How a GdkPixbuf loader tells that data ended early. Some say nothing: libjpeg fills the
// missing part with grey, the PNG and BMP loaders leave the rows unwritten.
enum TCompleteness { cmReported, cmAllRowsUpdated, cmEndMarker };

// The BMP loader allocates whatever info header and colour table sizes the file states
// before it checks them. Real headers have 12 to 124 bytes; real colour tables far fewer
// than 65536 entries.
bool BmpHeaderPlausible(std::string_view Data) {
  const auto u32 = [&](size_t Pos) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
    return value;
  };
  if (Data.size() < 18) return false;
  const uint32_t headerSize = u32(14);
  if (headerSize < 12 || headerSize > 124) return false;
  // Headers from 36 bytes on give the number of colours at their offset 32.
  return headerSize < 36 || (Data.size() >= 50 && u32(46) <= 65536);
}

// The GdkPixbuf loaders we decode with, picked by signature, so that its other loaders
// (SVG, XPM, TGA, ...) never see outside data.
struct TLoaderKind {
  std::string_view Magic;
  const char* Type;
  TCompleteness Completeness;
  // JPEG decodes at a reduced scale when asked for a smaller size; the other loaders would
  // only scale afterwards, and then no longer report their rows.
  bool ScalesWhileDecoding;
  // libtiff hands over colours premultiplied by alpha.
  bool Premultiplied;
  // Rejects data the loader would mishandle; null when any data may go to it.
  bool (*Plausible)(std::string_view Data) = nullptr;
};

constexpr TLoaderKind LoaderKinds[] = {
    {"BM"sv, "bmp", cmAllRowsUpdated, false, false, BmpHeaderPlausible},
    {"\xFF\xD8\xFF"sv, "jpeg", cmEndMarker, true, false},
    {"\x89PNG\r\n\x1a\n"sv, "png", cmAllRowsUpdated, false, false},
    {"II*\0"sv, "tiff", cmReported, false, true},
    {"MM\0*"sv, "tiff", cmReported, false, true},
    {"II+\0"sv, "tiff", cmReported, false, true},
    {"MM\0+"sv, "tiff", cmReported, false, true},
    {"GIF87a"sv, "gif", cmReported, false, false},
    {"GIF89a"sv, "gif", cmReported, false, false},
};

// The loader for Data, or null when no loader should see it.
const TLoaderKind* LoaderKindOf(std::string_view Data) {
  for (const TLoaderKind& kind : LoaderKinds) {
    if (Data.starts_with(kind.Magic))
      return !kind.Plausible || kind.Plausible(Data) ? &kind : nullptr;
  }
  return nullptr;
}

// Walks the JPEG marker segments to the first scan and looks for the end-of-image marker
// after it (scan data never contain it).
bool HasJpegEnd(std::string_view Data) {
  size_t pos = 2;
  while (pos + 4 <= Data.size() && static_cast<uint8_t>(Data[pos]) == 0xFF) {
    const uint8_t marker = Data[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    const size_t length =
        static_cast<uint8_t>(Data[pos + 2]) << 8 | static_cast<uint8_t>(Data[pos + 3]);
    if (marker == 0xDA) return Data.find("\xFF\xD9"sv, pos + 2 + length) != std::string_view::npos;
    pos += 2 + length;
  }
  return false;
}

// At most 2^28 pixels (1 GB as BGRA; 16384 x 16384): beyond any photo an icon is made from,
// and a few bytes of GIF or PNG must not make us allocate gigabytes.
bool FitsInBitmap(int64_t Width, int64_t Height) {
  constexpr int64_t MaxPixels = int64_t{1} << 28;
  return Width > 0 && Height > 0 && Width <= MaxPixels && Height <= MaxPixels &&
         Width * Height <= MaxPixels;
}

TImageSize Swapped(TImageSize Size) {
  return {Size.Height, Size.Width};
}

TImageSize SizeOf(const GdkPixbuf* Pixbuf) {
  return {gdk_pixbuf_get_width(Pixbuf), gdk_pixbuf_get_height(Pixbuf)};
}

// Turns colours premultiplied by alpha back into straight ones, in place.
void UnpremultiplyPixbuf(GdkPixbuf* Pixbuf) {
  const TImageSize size = SizeOf(Pixbuf);
  const size_t stride = gdk_pixbuf_get_rowstride(Pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(Pixbuf);
  for (int y = 0; y < size.Height; ++y) {
    guchar* p = pixels + y * stride;
    for (int x = 0; x < size.Width; ++x, p += 4) {
      for (int c = 0; c < 3; ++c)
        p[c] = Unpremultiply(p[c], p[3]);
    }
  }
}

TImageSize ChooseWithin(const TSizeChooser& Choose, TImageSize Upright) {
  const TImageSize chosen = Choose(Upright);
  return {std::clamp(chosen.Width, 1, Upright.Width), std::clamp(chosen.Height, 1, Upright.Height)};
}

struct TOrientation {
  bool Mirror = false;
  int Turns = 0;
};

// The EXIF orientation codes 1..8 as a left-right mirror followed by clockwise quarter turns.
TOrientation OrientationOf(GdkPixbuf* Pixbuf) {
  static constexpr std::array<TOrientation, 9> ByCode{{{false, 0},
                                                       {false, 0},
                                                       {true, 0},
                                                       {false, 2},
                                                       {true, 2},
                                                       {true, 3},
                                                       {false, 1},
                                                       {true, 1},
                                                       {false, 3}}};
  const char* option = gdk_pixbuf_get_option(Pixbuf, "orientation");
  int code = 0;
  if (option) std::from_chars(option, option + std::strlen(option), code);
  return code >= 1 && code <= 8 ? ByCode[code] : TOrientation{};
}

// The loaders hand embedded ICC profiles over base64-encoded.
std::string EmbeddedProfile(GdkPixbuf* Pixbuf) {
  const char* encoded = gdk_pixbuf_get_option(Pixbuf, "icc-profile");
  if (!encoded) return {};
  gsize length = 0;
  std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(encoded, &length), g_free);
  return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

bool IsPlainRgb8(GdkPixbuf* Pixbuf) {
  const int channels = gdk_pixbuf_get_n_channels(Pixbuf);
  return gdk_pixbuf_get_colorspace(Pixbuf) == GDK_COLORSPACE_RGB &&
         gdk_pixbuf_get_bits_per_sample(Pixbuf) == 8 &&
         channels == (gdk_pixbuf_get_has_alpha(Pixbuf) ? 4 : 3);
}

// Scales a freshly decoded pixbuf to the chosen size, converts it to sRGB and notes how it
// turns upright. Stored is the picture's size in the file.
std::optional<TDecodedImage> Finish(TGObjectPtr<GdkPixbuf> Pixbuf, TImageSize Stored,
                                    const TSizeChooser& Choose) {
  if (!IsPlainRgb8(Pixbuf.get())) return std::nullopt;
  const TOrientation orientation = OrientationOf(Pixbuf.get());
  const std::string profile = EmbeddedProfile(Pixbuf.get());
  if (Choose) {
    const bool sideways = orientation.Turns % 2 == 1;
    const TImageSize upright = ChooseWithin(Choose, sideways ? Swapped(Stored) : Stored);
    const TImageSize target = sideways ? Swapped(upright) : upright;
    if (target != SizeOf(Pixbuf.get())) {
      Pixbuf.reset(
          gdk_pixbuf_scale_simple(Pixbuf.get(), target.Width, target.Height, GDK_INTERP_BILINEAR));
      if (!Pixbuf) return std::nullopt;
    }
  }
  if (!profile.empty()) ConvertToSrgb(Pixbuf.get(), profile);
  return TDecodedImage(std::move(Pixbuf), orientation.Mirror, orientation.Turns);
}

struct TLoadState {
  const TLoaderKind* Kind = nullptr;
  const TSizeChooser* Choose = nullptr;
  TImageSize Stored;
  bool Unusable = false;
  std::vector<bool> RowsUpdated;
  // Upright size of the pixbuf the loader allocated, options set, before any pixel.
  TImageSize Prepared;
};

void OnSizePrepared(GdkPixbufLoader* Loader, int Width, int Height, gpointer Data) {
  auto& state = *static_cast<TLoadState*>(Data);
  state.Stored = {Width, Height};
  if (!FitsInBitmap(Width, Height)) {
    // A zero size makes the codecs stop before they allocate.
    state.Unusable = true;
    gdk_pixbuf_loader_set_size(Loader, 0, 0);
    return;
  }
  state.RowsUpdated.assign(Height, false);
  if (!*state.Choose || !state.Kind->ScalesWhileDecoding) return;
  // The orientation is not known yet: ask for enough pixels for either way round.
  const TImageSize upright = ChooseWithin(*state.Choose, state.Stored);
  const TImageSize sideways = Swapped(ChooseWithin(*state.Choose, Swapped(state.Stored)));
  const TImageSize request{std::max(upright.Width, sideways.Width),
                           std::max(upright.Height, sideways.Height)};
  if (request != state.Stored) gdk_pixbuf_loader_set_size(Loader, request.Width, request.Height);
}

void OnAreaUpdated(GdkPixbufLoader*, int, int Y, int, int Height, gpointer Data) {
  std::vector<bool>& rows = static_cast<TLoadState*>(Data)->RowsUpdated;
  const size_t end = std::min<size_t>(rows.size(), size_t(std::max(0, Y)) + std::max(0, Height));
  for (size_t row = std::max(0, Y); row < end; ++row)
    rows[row] = true;
}

void OnAreaPrepared(GdkPixbufLoader* Loader, gpointer Data) {
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(Loader);
  const TImageSize stored = SizeOf(pixbuf);
  static_cast<TLoadState*>(Data)->Prepared =
      OrientationOf(pixbuf).Turns % 2 == 1 ? Swapped(stored) : stored;
}

// A loader of Kind reporting to State, which must outlive it.
TGObjectPtr<GdkPixbufLoader> NewLoader(TLoadState& State) {
  TGObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(State.Kind->Type, nullptr));
  if (!loader) return nullptr;
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizePrepared), &State);
  g_signal_connect(loader.get(), "area-prepared", G_CALLBACK(OnAreaPrepared), &State);
  g_signal_connect(loader.get(), "area-updated", G_CALLBACK(OnAreaUpdated), &State);
  return loader;
}

bool LoadedCompletely(const TLoadState& State, std::string_view Data) {
  switch (State.Kind->Completeness) {
    case cmAllRowsUpdated:
      return std::find(State.RowsUpdated.begin(), State.RowsUpdated.end(), false) ==
             State.RowsUpdated.end();
    case cmEndMarker:
      return HasJpegEnd(Data);
    default:
      return true;
  }
}

std::optional<TDecodedImage> DecodeWithLoader(std::string_view Data, const TLoaderKind& Kind,
                                              const TSizeChooser& Choose) {
  TLoadState state{&Kind, &Choose, {}, false, {}, {}};
  TGObjectPtr<GdkPixbufLoader> loader = NewLoader(state);
  if (!loader) return std::nullopt;
  // In growing pieces, so that a picture refused by its header is not read to the end.
  bool written = true;
  size_t piece = 4096;
  for (size_t pos = 0; written && !state.Unusable && pos < Data.size(); pos += piece) {
    piece = std::min(2 * piece, size_t{1} << 20);
    const std::string_view bytes = Data.substr(pos, piece);
    written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                      bytes.size(), nullptr);
  }
  // Closed in any case: a loader must not be released open.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!written || !closed || state.Unusable || !pixbuf || !LoadedCompletely(state, Data)) {
    return std::nullopt;
  }
  TGObjectPtr<GdkPixbuf> owned(GDK_PIXBUF(g_object_ref(pixbuf)));
  loader.reset();
  if (Kind.Premultiplied && gdk_pixbuf_get_has_alpha(owned.get())) UnpremultiplyPixbuf(owned.get());
  return Finish(std::move(owned), state.Stored, Choose);
}

// The best icon image that decodes: PNG images through the PNG loader, DIBs by our reader.
std::optional<TDecodedImage> DecodeIcon(std::string_view Data, const TSizeChooser& Choose) {
  for (const TIconEntry& entry : ReadIconDirectory(Data)) {
    std::optional<TDecodedImage> image;
    if (entry.IsPng()) {
      image = DecodeWithLoader(entry.Data, *LoaderKindOf(entry.Data), Choose);
    } else if (auto pixbuf = DecodeIconBitmap(entry.Data)) {
      const TImageSize stored = SizeOf(pixbuf.get());
      image = Finish(std::move(pixbuf), stored, Choose);
    }
    if (image) return image;
  }
  return std::nullopt;
}

// Where the pixels of a W x H source land in the turned picture: the index of pixel (0, 0)
// and the index steps for one source column and one source row.
struct TPixelWalk {
  int64_t Origin = 0;
  int64_t StepX = 0;
  int64_t StepY = 0;
};

TPixelWalk WalkFor(bool Mirror, int Turns, int64_t W, int64_t H) {
  const auto place = [&](int64_t X, int64_t Y) {
    if (Mirror) X = W - 1 - X;
    switch (Turns) {
      case 1:  // (X, Y) goes to column H-1-Y of row X; rows are H wide
        return X * H + (H - 1 - Y);
      case 2:
        return (H - 1 - Y) * W + (W - 1 - X);
      case 3:  // to column Y of row W-1-X
        return (W - 1 - X) * H + Y;
      default:
        return Y * W + X;
    }
  };
  const int64_t origin = place(0, 0);
  return {origin, place(1, 0) - origin, place(0, 1) - origin};
}

void StoreBgra(uint8_t* Out, const guchar* Rgb, uint8_t Alpha) {
  if (Alpha == 255) {
    Out[0] = Rgb[2];
    Out[1] = Rgb[1];
    Out[2] = Rgb[0];
  } else {
    Out[0] = Premultiply(Rgb[2], Alpha);
    Out[1] = Premultiply(Rgb[1], Alpha);
    Out[2] = Premultiply(Rgb[0], Alpha);
  }
  Out[3] = Alpha;
}

struct TFormatName {
  std::string_view Name;
  TImageFormat Format;
};

constexpr TFormatName FormatNames[] = {{"jpeg", ifJpeg}, {"jpg", ifJpeg}, {"png", ifPng},
                                       {"bmp", ifBmp},   {"tif", ifTiff}, {"tiff", ifTiff},
                                       {"gif", ifGif}};

std::string AsciiLower(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<TImageFormat> FormatNamed(std::string_view Name) {
  const std::string lower = AsciiLower(Name);
  for (const TFormatName& entry : FormatNames) {
    if (entry.Name == lower) return entry.Format;
  }
  return std::nullopt;
}

// Removes spaces and control characters at both ends.
std::string_view Trim(std::string_view Text) {
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ')
    Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ')
    Text.remove_suffix(1);
  return Text;
}

int ParseInteger(std::string_view Text) {
  std::string_view digits = Text;
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  }
  return value;
}

// Straight RGBA, or RGB of the premultiplied colours (the picture composited over black).
TGObjectPtr<GdkPixbuf> ToPixbuf(const uint8_t* Pixels, TImageSize Size, bool KeepAlpha) {
  TGObjectPtr<GdkPixbuf> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, KeepAlpha, 8, Size.Width, Size.Height));
  if (!pixbuf) return nullptr;
  const size_t stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  guchar* target = gdk_pixbuf_get_pixels(pixbuf.get());
  for (int y = 0; y < Size.Height; ++y) {
    const uint8_t* in = Pixels + size_t(y) * Size.Width * 4;
    guchar* out = target + y * stride;
    for (int x = 0; x < Size.Width; ++x, in += 4) {
      const uint8_t alpha = KeepAlpha ? in[3] : 255;
      *out++ = Unpremultiply(in[2], alpha);
      *out++ = Unpremultiply(in[1], alpha);
      *out++ = Unpremultiply(in[0], alpha);
      if (KeepAlpha) *out++ = alpha;
    }
  }
  return pixbuf;
}

gboolean AppendBytes(const gchar* Bytes, gsize Count, GError**, gpointer Out) {
  static_cast<std::string*>(Out)->append(Bytes, Count);
  return TRUE;
}

}  // namespace

TDecodedImage::TDecodedImage(TGObjectPtr<GdkPixbuf> Pixbuf, bool Mirror, int Turns)
    : Pixbuf(std::move(Pixbuf)), Mirror(Mirror), Turns(Turns) {}

TImageSize TDecodedImage::Size() const {
  const TImageSize stored = SizeOf(Pixbuf.get());
  return Turns % 2 == 1 ? Swapped(stored) : stored;
}

void TDecodedImage::WriteBgra(uint8_t* Dest, int QuarterTurns) const {
  const TImageSize size = SizeOf(Pixbuf.get());
  const int channels = gdk_pixbuf_get_n_channels(Pixbuf.get());
  const size_t stride = gdk_pixbuf_get_rowstride(Pixbuf.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(Pixbuf.get());
  const TPixelWalk walk =
      WalkFor(Mirror, ((Turns + QuarterTurns) % 4 + 4) % 4, size.Width, size.Height);
  for (int y = 0; y < size.Height; ++y) {
    const guchar* in = pixels + y * stride;
    int64_t index = walk.Origin + y * walk.StepY;
    for (int x = 0; x < size.Width; ++x, in += channels, index += walk.StepX) {
      StoreBgra(Dest + 4 * index, in, channels == 4 ? in[3] : 255);
    }
  }
}

std::optional<TDecodedImage> DecodeImage(std::string_view Data, const TSizeChooser& ChooseSize) {
  if (IsIconFile(Data)) return DecodeIcon(Data, ChooseSize);
  const TLoaderKind* kind = LoaderKindOf(Data);
  if (!kind) return std::nullopt;
  return DecodeWithLoader(Data, *kind, ChooseSize);
}

TImageSize ReadImageSize(TStream& Stream) {
  constexpr size_t ChunkSize = 65536;
  std::string chunk(ChunkSize, '\0');
  chunk.resize(Stream.Read(chunk.data(), ChunkSize));
  if (IsIconFile(chunk)) {
    const auto image = DecodeImage(chunk + Stream.ReadRest());
    return image ? image->Size() : TImageSize{};
  }
  const TLoaderKind* kind = LoaderKindOf(chunk);
  if (!kind) return {};
  const TSizeChooser fullSize;
  TLoadState state{kind, &fullSize, {}, false, {}, {}};
  TGObjectPtr<GdkPixbufLoader> loader = NewLoader(state);
  if (!loader) return {};
  // Fed until the loader has allocated its pixbuf, or has refused the picture's size.
  while (!chunk.empty() && state.Prepared == TImageSize{} && !state.Unusable) {
    if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(chunk.data()),
                                 chunk.size(), nullptr)) {
      break;
    }
    chunk.resize(ChunkSize);
    chunk.resize(Stream.Read(chunk.data(), ChunkSize));
  }
  gdk_pixbuf_loader_close(loader.get(), nullptr);
  return state.Unusable ? TImageSize{} : state.Prepared;
}

TImageFormat FormatFromName(std::string_view Name) {
  return FormatNamed(Name).value_or(ifPng);
}

std::optional<TImageFormat> FormatFromFileName(std::string_view FileName) {
  const std::string_view name = FileName.substr(FileName.find_last_of('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return FormatNamed(name.substr(dot + 1));
}

std::optional<int> QualityFromParams(std::string_view Params) {
  std::optional<int> quality;
  size_t pos = 0;
  while (pos <= Params.size()) {
    const size_t end = std::min(Params.find(' ', pos), Params.size());
    const std::string_view item = Params.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    if (AsciiLower(Trim(item.substr(0, equals))) != "quality") continue;
    quality = ParseInteger(equals == std::string_view::npos ? "" : Trim(item.substr(equals + 1)));
  }
  return quality;
}

std::optional<std::string> EncodeImage(const uint8_t* Pixels, TImageSize Size, TImageFormat Format,
                                       std::optional<int> Quality) {
  if (Format == ifGif) return EncodeGif(Pixels, Size.Width, Size.Height);
  if (Size.Width < 1 || Size.Height < 1) return std::nullopt;
  struct TEncoder {
    const char* Type;
    bool KeepAlpha;
  };
  static constexpr std::array<TEncoder, 4> Encoders{
      {{"png", true}, {"jpeg", false}, {"bmp", false}, {"tiff", true}}};
  const TEncoder& encoder = Encoders[Format];
  const auto pixbuf = ToPixbuf(Pixels, Size, encoder.KeepAlpha);
  if (!pixbuf) return std::nullopt;
  // The option arrays are not written to; GdkPixbuf merely declares them mutable.
  std::vector<char*> keys, values;
  char qualityText[8] = {};
  if (Format == ifJpeg && Quality) {
    std::to_chars(qualityText, qualityText + sizeof qualityText - 1, std::clamp(*Quality, 0, 100));
    keys.push_back(const_cast<char*>("quality"));
    values.push_back(qualityText);
  }
  if (Format == ifTiff) {
    // LZW, as TIFF writers commonly default to; GdkPixbuf would store uncompressed.
    keys.push_back(const_cast<char*>("compression"));
    values.push_back(const_cast<char*>("5"));
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  std::string out;
  if (!gdk_pixbuf_save_to_callbackv(pixbuf.get(), AppendBytes, &out, encoder.Type, keys.data(),
                                    values.data(), nullptr)) {
    return std::nullopt;
  }
  return out;
}

}  // namespace lx::detail
