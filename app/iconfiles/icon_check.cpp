/*
 * Sends icon data to the Windows or Mac checker by their first bytes, and holds what both checkers
 * share: the problem and warning totals and the check of an embedded picture. That check first
 * reads the picture's size from its header and compares it with the entry's size. It decodes the
 * pixels only when neither side exceeds MaxCheckedSide.
 */
#include "app/iconfiles/icon_check.h"

#include <algorithm>

#include "app/iconfiles/jp2_decoder.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

int TIconCheck::ProblemCount() const {
  // Problems of the file as a whole are counted too; TIconCheck holds warnings only per entry.
  size_t count = Problems.size();
  for (const TCheckedEntry& entry : Entries)
    count += entry.Problems.size();
  return static_cast<int>(count);
}

int TIconCheck::WarningCount() const {
  size_t count = 0;
  for (const TCheckedEntry& entry : Entries)
    count += entry.Warnings.size();
  return static_cast<int>(count);
}

TIconCheck CheckIconFile(std::string_view Data) {
  if (Data.starts_with("icns")) return CheckIcns(Data);
  // These prefixes are the header CheckIco reads: a zero 16-bit field, then a little-endian type
  // of 1 or 2.
  if (Data.starts_with(std::string_view("\0\0\1\0", 4)) ||
      Data.starts_with(std::string_view("\0\0\2\0", 4)))
    return CheckIco(Data);
  // Any other data get a single problem and no Format.
  TIconCheck check;
  check.FileSize = static_cast<int64_t>(Data.size());
  check.Problems.push_back("neither a Windows icon (.ico) nor a Mac icon (.icns)");
  return check;
}

std::string SizeText(int64_t Width, int64_t Height) {
  return std::to_string(Width) + " \u00D7 " + std::to_string(Height);
}

void CheckEmbeddedPicture(std::string_view Data, bool Png, int Width, int Height,
                          std::vector<std::string>& Problems) {
  const std::string kind = Png ? "PNG" : "JPEG 2000";
  // The size comes from the header; the pixels are decoded only to see that they decode.
  TImageSize size;
  TJp2Result jp2;
  if (Png) {
    try {
      TMemoryStream in{std::string(Data)};
      size = ReadImageSize(in);
    } catch (const Exception& e) {
      Problems.push_back("PNG does not decode: " + std::string(e.what()));
      return;
    }
  } else {
    // The whole JPEG 2000 picture is decoded here, bounded by MaxCheckedSide; the header result
    // and the pixel result are reported separately below.
    jp2 = DecodeJpeg2000(Data, MaxCheckedSide);
    if (!jp2.HeaderRead) {
      Problems.push_back("JPEG 2000 does not decode");
      return;
    }
    size = {jp2.Width, jp2.Height};
  }
  // A size mismatch is reported, but the checks go on.
  if (size.Width != Width || size.Height != Height)
    Problems.push_back("picture is " + SizeText(size.Width, size.Height) + ", the entry says " +
                       SizeText(Width, Height));
  if (size.Width > MaxCheckedSide || size.Height > MaxCheckedSide) {
    Problems.push_back(kind + " not decoded: larger than " +
                       SizeText(MaxCheckedSide, MaxCheckedSide));
    return;
  }
  // The JPEG 2000 pixels were already decoded above, so only the outcome is left to report.
  if (!Png) {
    if (!jp2.Decoded) Problems.push_back("JPEG 2000 does not decode");
    return;
  }
  try {
    TMemoryStream in{std::string(Data)};
    // Decoded small, so that what a large picture costs is its decoding time alone.
    const auto small = [](TImageSize Upright) {
      // Each side of the decoded result is capped at 256.
      return TImageSize{std::min(Upright.Width, 256), std::min(Upright.Height, 256)};
    };
    DecodeImage(in, {small, 0});
  } catch (const Exception& e) {
    Problems.push_back("PNG does not decode: " + std::string(e.what()));
  }
}

}  // namespace lx::detail
