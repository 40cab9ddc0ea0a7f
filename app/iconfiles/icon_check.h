#pragma once
// The icon checker: reads any Windows (.ico, .cur) or Mac (.icns) icon file, whoever wrote
// it, and lists each image with its size, encoding and byte range, and every problem a reader
// could trip over. Never reads outside the data, whatever they hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lx::detail {

struct TCheckedEntry {
  // "#1", "#2"... for the images of a Windows icon; the element type ("is32") for a Mac icon.
  std::string Name;
  // The image's size as the file announces it; 0 x 0 for elements that are no image.
  int Width = 0;
  int Height = 0;
  // "PNG", "DIB 32-bit with AND mask", "RLE channels", "8-bit mask", "JPEG 2000"...
  std::string Encoding;
  // The entry's bytes in the file: [Offset, Offset + Length).
  int64_t Offset = 0;
  int64_t Length = 0;
  // A cursor image's hotspot, from its directory entry.
  bool HasHotspot = false;
  int HotspotX = 0;
  int HotspotY = 0;
  std::vector<std::string> Problems;
  // What readers cope with but a careful writer avoids; warnings alone leave a file clean.
  std::vector<std::string> Warnings;
};

struct TIconCheck {
  // "ico", "cur", "icns", or empty when the data are neither.
  std::string Format;
  int64_t FileSize = 0;
  std::vector<TCheckedEntry> Entries;
  // Problems of the file as a whole (header, directory, stray bytes).
  std::vector<std::string> Problems;
  int ProblemCount() const;
  int WarningCount() const;
};

// Checks an icon file held in Data.
TIconCheck CheckIconFile(std::string_view Data);
TIconCheck CheckIco(std::string_view Data);
TIconCheck CheckIcns(std::string_view Data);

// ---- shared by the two checkers ----

// The largest embedded picture the checker decodes: no icon format holds a larger one, and a
// few bytes of PNG must not make it decode gigabytes.
inline constexpr int MaxCheckedSide = 4096;

// The problems of an embedded PNG or JPEG 2000 picture that should be Width x Height: its
// header gives another size, it is larger than MaxCheckedSide on a side (and not decoded),
// or it does not decode.
void CheckEmbeddedPicture(std::string_view Data, bool Png, int Width, int Height,
                          std::vector<std::string>& Problems);
// "W × H".
std::string SizeText(int64_t Width, int64_t Height);

}  // namespace lx::detail
