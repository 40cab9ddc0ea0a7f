#include "scene/canvas_cairo/pixbuf_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/gobject_ptr.h"
#include "scene/canvas_cairo/premultiply.h"
#include "scene/canvas_cairo/tiff_tags.h"

namespace lx::detail {
namespace {

using namespace std::string_view_literals;

struct TLoaderKind {
  const char* Type;
  std::string_view Format;
  // The BMP loader says nothing when data end early; it leaves the missing rows unwritten.
  bool CountsRows;
  // libtiff hands over colours premultiplied by alpha.
  bool Premultiplied;
};

constexpr TLoaderKind BmpLoader{"bmp", "BMP", true, false};
constexpr TLoaderKind TiffLoader{"tiff", "TIFF", false, true};

uint32_t Le(std::string_view Data, size_t Pos, int Bytes) {
  uint32_t value = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

// The file header and as much of the info header as tells the size and colour count.
constexpr size_t BmpHeadSize = 54;

// Real info headers have 12 to 124 bytes, real colour tables far fewer than 65536 entries.
bool BmpHeaderPlausible(std::string_view Head) {
  if (Head.size() < 18) return false;
  const uint32_t headerSize = Le(Head, 14, 4);
  if (headerSize < 12 || headerSize > 124) return false;
  // Headers from 36 bytes on give the number of colours at their offset 32.
  return headerSize < 36 || (Head.size() >= 50 && Le(Head, 46, 4) <= 65536);
}

std::string ReadHead(TStream& Stream, size_t Count) {
  std::string head(Count, '\0');
  head.resize(static_cast<size_t>(Stream.Read(head.data(), static_cast<int64_t>(Count))));
  return head;
}

struct TLoadState {
  std::vector<bool> RowsUpdated;
  bool TooLarge = false;
  TImageSize Stored;
};

void OnSizePrepared(GdkPixbufLoader* Loader, int Width, int Height, gpointer Data) {
  auto& state = *static_cast<TLoadState*>(Data);
  state.Stored = {Width, Height};
  if (Width < 1 || Height < 1 || int64_t{Width} * Height > MaxPicturePixels) {
    // A zero size makes the loaders stop before they allocate.
    state.TooLarge = true;
    gdk_pixbuf_loader_set_size(Loader, 0, 0);
    return;
  }
  state.RowsUpdated.assign(Height, false);
}

void OnAreaUpdated(GdkPixbufLoader*, int, int Y, int, int Height, gpointer Data) {
  std::vector<bool>& rows = static_cast<TLoadState*>(Data)->RowsUpdated;
  const size_t end = std::min<size_t>(rows.size(), size_t(std::max(0, Y)) + std::max(0, Height));
  for (size_t row = std::max(0, Y); row < end; ++row)
    rows[row] = true;
}

// Feeds Head and then the rest of the stream to a loader of Kind, in growing pieces, so that
// a picture refused by its header is not read to its end.
TGObjectPtr<GdkPixbuf> Load(TStream& Stream, std::string Head, const TLoaderKind& Kind) {
  TLoadState state;
  TGObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(Kind.Type, nullptr));
  if (!loader) ThrowDamaged(Kind.Format);
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizePrepared), &state);
  g_signal_connect(loader.get(), "area-updated", G_CALLBACK(OnAreaUpdated), &state);
  bool written = true;
  std::string piece = std::move(Head);
  for (size_t size = 65536; written && !state.TooLarge && !piece.empty();
       size = std::min(2 * size, size_t{1} << 20)) {
    written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(piece.data()),
                                      piece.size(), nullptr);
    piece = ReadHead(Stream, size);
  }
  // Closed in any case: a loader must not be released open.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  if (state.TooLarge) CheckPictureSize(state.Stored.Width, state.Stored.Height, Kind.Format);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  const bool allRows =
      !Kind.CountsRows || std::find(state.RowsUpdated.begin(), state.RowsUpdated.end(), false) ==
                              state.RowsUpdated.end();
  if (!written || !closed || !pixbuf || !allRows) ThrowDamaged(Kind.Format);
  return TGObjectPtr<GdkPixbuf>(GDK_PIXBUF(g_object_ref(pixbuf)));
}

TOrientation OrientationOf(GdkPixbuf* Pixbuf) {
  const char* option = gdk_pixbuf_get_option(Pixbuf, "orientation");
  int code = 0;
  if (option) std::from_chars(option, option + std::strlen(option), code);
  return OrientationFromCode(code);
}

// The loaders hand embedded ICC profiles over base64-encoded.
std::string EmbeddedProfile(GdkPixbuf* Pixbuf) {
  const char* encoded = gdk_pixbuf_get_option(Pixbuf, "icc-profile");
  if (!encoded) return {};
  gsize length = 0;
  std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(encoded, &length), g_free);
  return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

// One pixbuf row (R, G, B and maybe A) as straight B, G, R, A.
void ToBgra(const guchar* In, int Width, int Channels, bool Premultiplied, uint8_t* Out) {
  for (int x = 0; x < Width; ++x, In += Channels, Out += 4) {
    const uint8_t alpha = Channels == 4 ? In[3] : 255;
    Out[0] = Premultiplied ? Unpremultiply(In[2], alpha) : In[2];
    Out[1] = Premultiplied ? Unpremultiply(In[1], alpha) : In[1];
    Out[2] = Premultiplied ? Unpremultiply(In[0], alpha) : In[0];
    Out[3] = alpha;
  }
}

TDecodedImage Decode(TStream& Stream, std::string Head, const TLoaderKind& Kind,
                     const TDecodeOptions& Options) {
  const TGObjectPtr<GdkPixbuf> pixbuf = Load(Stream, std::move(Head), Kind);
  GdkPixbuf* p = pixbuf.get();
  const int channels = gdk_pixbuf_get_n_channels(p);
  if (gdk_pixbuf_get_colorspace(p) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(p) != 8 || channels != (gdk_pixbuf_get_has_alpha(p) ? 4 : 3))
    ThrowDamaged(Kind.Format);
  const TImageSize stored{gdk_pixbuf_get_width(p), gdk_pixbuf_get_height(p)};
  TDecodeTarget target({stored, OrientationOf(p), channels == 3, false}, EmbeddedProfile(p));
  const guchar* pixels = gdk_pixbuf_read_pixels(p);
  const size_t stride = gdk_pixbuf_get_rowstride(p);
  for (int y = 0; y < stored.Height; ++y) {
    ToBgra(pixels + y * stride, stored.Width, channels, Kind.Premultiplied, target.Row(y));
    target.Commit(y);
  }
  return target.Finish(ChosenSize(Options.Choose, target.UprightSize()), Options.QuarterTurns);
}

std::string BmpHead(TStream& Stream) {
  std::string head = ReadHead(Stream, BmpHeadSize);
  if (!BmpHeaderPlausible(head)) ThrowDamaged(BmpLoader.Format);
  return head;
}

}  // namespace

bool IsBmp(std::string_view Head) {
  return Head.starts_with("BM");
}

bool IsTiff(std::string_view Head) {
  for (const std::string_view magic : {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv})
    if (Head.starts_with(magic)) return true;
  return false;
}

TDecodedImage DecodeBmp(TStream& Stream, const TDecodeOptions& Options) {
  return Decode(Stream, BmpHead(Stream), BmpLoader, Options);
}

TDecodedImage DecodeTiff(TStream& Stream, const TDecodeOptions& Options) {
  return Decode(Stream, ReadHead(Stream, 65536), TiffLoader, Options);
}

TImageSize BmpSize(TStream& Stream) {
  const std::string head = BmpHead(Stream);
  // The core header of 12 bytes has 16-bit sides; the others 32-bit ones, a negative height
  // meaning rows stored top-down.
  const bool core = Le(head, 14, 4) == 12;
  if (head.size() < (core ? 22u : 26u)) ThrowDamaged(BmpLoader.Format);
  const int64_t width = core ? Le(head, 18, 2) : static_cast<int32_t>(Le(head, 18, 4));
  const int64_t height = core ? Le(head, 20, 2) : static_cast<int32_t>(Le(head, 22, 4));
  CheckPictureSize(width, std::abs(height), BmpLoader.Format);
  return {static_cast<int>(width), static_cast<int>(std::abs(height))};
}

TImageSize TiffSize(TStream& Stream) {
  const auto tags = ReadTiffTags(Stream, {TiffImageWidth, TiffImageLength, TiffOrientation});
  const auto width = tags.find(TiffImageWidth), height = tags.find(TiffImageLength);
  if (width == tags.end() || height == tags.end()) ThrowDamaged(TiffLoader.Format);
  CheckPictureSize(std::min<uint64_t>(width->second, INT64_MAX / 2),
                   std::min<uint64_t>(height->second, INT64_MAX / 2), TiffLoader.Format);
  const TImageSize stored{static_cast<int>(width->second), static_cast<int>(height->second)};
  // GdkPixbuf's loader turns the orientations 5 to 8 sideways, and only those.
  const auto orientation = tags.find(TiffOrientation);
  const bool sideways =
      orientation != tags.end() && orientation->second >= 5 && orientation->second <= 8;
  return sideways ? Swapped(stored) : stored;
}

}  // namespace lx::detail
