/*
 * Encodes premultiplied B, G, R, A pixels as JPEG, BMP or TIFF through GdkPixbuf. ToPixbuf copies
 * them into a new pixbuf as straight colour, keeping alpha only when asked. The saver then writes
 * with its options, and AppendBytes gathers its output into one string. A failure at any step
 * yields nothing.
 */
#include "scene/canvas_cairo/pixbuf_encoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "scene/canvas_cairo/gobject_ptr.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

// Straight RGBA, or RGB of the premultiplied colours (the picture composited over black).
TGObjectPtr<GdkPixbuf> ToPixbuf(const uint8_t* Pixels, TImageSize Size, bool KeepAlpha) {
  TGObjectPtr<GdkPixbuf> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, KeepAlpha, 8, Size.Width, Size.Height));
  if (!pixbuf) return nullptr;
  // Pixbuf rows may be padded beyond Width times channels, so each row starts at the rowstride;
  // the input rows are packed Width*4 bytes apart.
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

// Save callback: returning TRUE tells the saver the bytes were taken, so it never stops the save.
gboolean AppendBytes(const gchar* Bytes, gsize Count, GError**, gpointer Out) {
  static_cast<std::string*>(Out)->append(Bytes, Count);
  return TRUE;
}

}  // namespace

std::optional<std::string> EncodeWithPixbuf(const uint8_t* Pixels, TImageSize Size,
                                            TImageFormat Format, std::optional<int> Quality) {
  // PNG and GIF are left to other encoders; an empty picture gives nothing.
  if (Size.Width < 1 || Size.Height < 1 || Format == ifPng || Format == ifGif) return std::nullopt;
  // Of these formats TIFF alone keeps transparency.
  const char* type = Format == ifJpeg ? "jpeg" : Format == ifBmp ? "bmp" : "tiff";
  const auto pixbuf = ToPixbuf(Pixels, Size, Format == ifTiff);
  if (!pixbuf) return std::nullopt;
  // The option arrays are not written to; GdkPixbuf merely declares them mutable.
  std::vector<char*> keys, values;
  char qualityText[8] = {};
  if (Format == ifJpeg && Quality) {
    // Room for three digits, with the last byte left zero to end the text; 150, for example,
    // clamps to "100".
    std::to_chars(qualityText, qualityText + sizeof qualityText - 1, std::clamp(*Quality, 0, 100));
    keys.push_back(const_cast<char*>("quality"));
    values.push_back(qualityText);
  }
  if (Format == ifTiff) {
    // LZW, as TIFF writers commonly default to; GdkPixbuf would store uncompressed.
    keys.push_back(const_cast<char*>("compression"));
    values.push_back(const_cast<char*>("5"));
  }
  // Both option arrays end in a null entry, which is how the saver finds their end.
  keys.push_back(nullptr);
  values.push_back(nullptr);
  std::string out;
  if (!gdk_pixbuf_save_to_callbackv(pixbuf.get(), AppendBytes, &out, type, keys.data(),
                                    values.data(), nullptr)) {
    return std::nullopt;
  }
  return out;
}

}  // namespace lx::detail
