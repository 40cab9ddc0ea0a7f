#include "app/commands/icon_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "app/commands/framing_options.h"

namespace {

// A Windows icon's directory gives each side in one byte, 0 standing for 256.
constexpr int MaxIcoSize = 256;
// The largest icon any platform asks for (the App Store's); PNG sizes stop there.
constexpr int MaxPngSize = 1024;
// The sizes the freedesktop.org hicolor theme lists for application icons: icons in other
// folders are never found.
constexpr int HicolorThemeSizes[] = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};

std::string SizeList(std::span<const int> Sizes) {
  std::string text;
  for (const int size : Sizes)
    text += (text.empty() ? "" : ", ") + std::to_string(size);
  return text;
}

// Why Format cannot hold an icon of Size pixels, or nothing.
std::string SizeRefusal(int Size, TOutputFormat Format) {
  const std::string size = std::to_string(Size);
  switch (Format) {
    case ofIco:
    case ofCur:
      if (Size > MaxIcoSize) return "a Windows icon holds sizes up to 256, not " + size;
      break;
    case ofPng:
      if (Size > MaxPngSize) return "PNG icons go up to 1024 pixels, not " + size;
      break;
    case ofHicolor:
      if (std::find(std::begin(HicolorThemeSizes), std::end(HicolorThemeSizes), Size) ==
          std::end(HicolorThemeSizes))
        return "the hicolor theme has no folder for " + size + " pixels (it has " +
               SizeList(HicolorThemeSizes) + ")";
      break;
    default:
      break;
  }
  return {};
}

int ParseSize(std::string_view Word) {
  int size = 0;
  const auto parsed = std::from_chars(Word.data(), Word.data() + Word.size(), size);
  if (parsed.ec != std::errc() || parsed.ptr != Word.data() + Word.size() || size < 1)
    throw TCommandError{
        "--sizes needs whole numbers of 1 or more separated by commas, or "
        "windows; '" +
        std::string(Word) + "' is not one"};
  return size;
}

TIcoPng ParseIcoPng(const std::string& Text) {
  if (Text == "large") return ipLarge;
  if (Text == "all") return ipAll;
  if (Text == "none") return ipNone;
  throw TCommandError{"unknown --ico-png '" + Text + "' (use all, large or none)"};
}

// "X,Y", each 0 to 255: a pixel of the 256-pixel image.
TCursorHotspot ParseHotspot(const std::string& Text) {
  const size_t comma = Text.find(',');
  const std::string_view parts[2] = {
      std::string_view(Text).substr(0, comma),
      comma == std::string::npos ? std::string_view() : std::string_view(Text).substr(comma + 1)};
  int xy[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    const auto parsed = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), xy[i]);
    if (parsed.ec != std::errc() || parsed.ptr != parts[i].data() + parts[i].size() || xy[i] < 0 ||
        xy[i] > 255)
      throw TCommandError{
          "--hotspot needs X,Y, each a whole number from 0 to 255 (a pixel of "
          "the 256-pixel cursor), not '" +
          Text + "'"};
  }
  return {xy[0], xy[1]};
}

}  // namespace

std::vector<int> DefaultIconSizes(TOutputFormat Format) {
  switch (Format) {
    case ofIco:
      return {16, 32, 48, 64, 128, 256};
    case ofCur:
      // The pointer sizes of Windows's size settings start at 32.
      return {32, 48, 64, 96, 128, 256};
    case ofPng:
      return {256};
    case ofHicolor:
      return {std::begin(HicolorSizes), std::end(HicolorSizes)};
    default:
      return {};
  }
}

std::vector<int> ParseIconSizes(std::string_view Text, TOutputFormat Format) {
  std::vector<int> sizes;
  if (Text == "windows") {
    sizes.assign(std::begin(WindowsIconSizes), std::end(WindowsIconSizes));
  } else {
    for (size_t start = 0; start <= Text.size();) {
      const size_t comma = std::min(Text.find(',', start), Text.size());
      sizes.push_back(ParseSize(Text.substr(start, comma - start)));
      start = comma + 1;
    }
  }
  for (const int size : sizes)
    if (const std::string refusal = SizeRefusal(size, Format); !refusal.empty())
      throw TCommandError{"--sizes: " + refusal};
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

TIconOptions IconOptionsOf(const TCommandLine& Line, TOutputFormat Format) {
  TIconOptions options;
  options.Sizes = DefaultIconSizes(Format);
  if (Line.Has("--sizes")) {
    if (options.Sizes.empty())
      throw TCommandError{"--sizes applies to ico, cur, png and hicolor: the sizes of " +
                          OutputFormatName(Format) + " are fixed"};
    options.Sizes = ParseIconSizes(Line.Value("--sizes"), Format);
  }
  if (Line.Has("--ico-png")) {
    if (Format != ofIco && Format != ofCur)
      throw TCommandError{"--ico-png applies to the ico and cur formats only"};
    options.IcoPng = ParseIcoPng(Line.Value("--ico-png"));
  }
  if (Line.Has("--hotspot")) {
    if (Format != ofCur) throw TCommandError{"--hotspot applies to the cur format only"};
    options.Hotspot = ParseHotspot(Line.Value("--hotspot"));
  }
  // Icons that must be opaque lie on the colour --background gives (it also frames the
  // picture), made opaque; on white when it is not given or transparent.
  if (Line.Has("--background"))
    if (const TlxColor colour = FramingOf(Line).Background; ColorAlpha(colour) > 0)
      options.Background = colour;
  options.Largest = options.Sizes.empty() ? LargestIconSize(Format) : options.Sizes.back();
  return options;
}
