/*
 * Maps format names and file extensions to image formats, reads the quality item from encoder
 * parameters, and sends pixels to the matching encoder. The process-wide OtherEncoder handles
 * every format except PNG and GIF, and stays null until SetOtherFormatEncoder is called.
 */
#include "scene/canvas_cairo/image_encode.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "runtime/exceptions.h"
#include "scene/canvas_cairo/gif_encoder.h"
#include "scene/canvas_cairo/png_encoder.h"

namespace lx::detail {
namespace {

// Shared by every caller and set without any locking.
TOtherFormatEncoder OtherEncoder = nullptr;

struct TFormatName {
  std::string_view Name;
  TImageFormat Format;
};

// Compared against the lowercased name; two spellings each lead to JPEG and to TIFF.
constexpr TFormatName FormatNames[] = {{"jpeg", ifJpeg}, {"jpg", ifJpeg}, {"png", ifPng},
                                       {"bmp", ifBmp},   {"tif", ifTiff}, {"tiff", ifTiff},
                                       {"gif", ifGif}};

std::string AsciiLower(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower) {
    // Only ASCII letters change; other bytes stay as they are and so never match a name.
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
  // Comparing as unsigned char keeps bytes of 0x80 and above as text instead of trimming them as
  // negative values.
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ')
    Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ')
    Text.remove_suffix(1);
  return Text;
}

int ParseInteger(std::string_view Text) {
  std::string_view digits = Text;
  // from_chars does not take a leading '+', so one is dropped; "+-5" and a bare "+" stay as they
  // are and fail.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An empty text, an out-of-range value or trailing characters fail. For example, "12a" stops at
  // 'a'.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  }
  return value;
}

}  // namespace

TImageFormat FormatFromName(std::string_view Name) {
  return FormatNamed(Name).value_or(ifPng);
}

std::optional<TImageFormat> FormatFromFileName(std::string_view FileName) {
  // When there is no '/', npos + 1 wraps to 0 and the whole text is the name: "dir/a.JPG" gives
  // "JPG", which is JPEG, while "dir.x/file" has no dot and gives nothing.
  const std::string_view name = FileName.substr(FileName.find_last_of('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return FormatNamed(name.substr(dot + 1));
}

std::optional<int> QualityFromParams(std::string_view Params) {
  std::optional<int> quality;
  size_t pos = 0;
  // Using <= reads the item after the last space; pos = end + 1 then ends the loop. A later
  // quality item overrides an earlier one, and a bare "quality" parses "" and raises.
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
  // PNG and GIF get to handle an empty size themselves; for other formats it is refused before the
  // installed encoder is reached.
  if (Size.Width < 1 || Size.Height < 1) return std::nullopt;
  return OtherEncoder ? OtherEncoder(Pixels, Size, Format, Quality) : std::nullopt;
}

void SetOtherFormatEncoder(TOtherFormatEncoder Encoder) {
  OtherEncoder = Encoder;
}

}  // namespace lx::detail
