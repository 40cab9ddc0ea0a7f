#include "scene/canvas_cairo/image_encode.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "runtime/exceptions.h"
#include "scene/canvas_cairo/gif_encoder.h"
#include "scene/canvas_cairo/gobject_ptr.h"
#include "scene/canvas_cairo/png_encoder.h"
#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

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
  if (Format == ifPng) return EncodePng(Pixels, Size);
  if (Size.Width < 1 || Size.Height < 1) return std::nullopt;
  // The GdkPixbuf savers for the rest; of them TIFF alone keeps transparency.
  const char* type = Format == ifJpeg ? "jpeg" : Format == ifBmp ? "bmp" : "tiff";
  const auto pixbuf = ToPixbuf(Pixels, Size, Format == ifTiff);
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
  if (!gdk_pixbuf_save_to_callbackv(pixbuf.get(), AppendBytes, &out, type, keys.data(),
                                    values.data(), nullptr)) {
    return std::nullopt;
  }
  return out;
}

}  // namespace lx::detail
