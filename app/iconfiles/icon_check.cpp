#include "app/iconfiles/icon_check.h"

#include "app/iconfiles/jp2_decoder.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/image_decode.h"

namespace lx::detail {

int TIconCheck::ProblemCount() const {
  size_t count = Problems.size();
  for (const TCheckedEntry& entry : Entries)
    count += entry.Problems.size();
  return static_cast<int>(count);
}

TIconCheck CheckIconFile(std::string_view Data) {
  if (Data.starts_with("icns")) return CheckIcns(Data);
  if (Data.starts_with(std::string_view("\0\0\1\0", 4)) ||
      Data.starts_with(std::string_view("\0\0\2\0", 4)))
    return CheckIco(Data);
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
  TImageSize size;
  if (Png) {
    try {
      TMemoryStream in{std::string(Data)};
      size = DecodeImage(in).Size;
    } catch (const Exception& e) {
      Problems.push_back(std::string("PNG does not decode: ") + e.what());
      return;
    }
  } else {
    const TJp2Result jp2 = DecodeJpeg2000(Data);
    if (!jp2.Decoded) {
      Problems.push_back("JPEG 2000 does not decode");
      return;
    }
    size = {jp2.Width, jp2.Height};
  }
  if (size.Width != Width || size.Height != Height)
    Problems.push_back("picture is " + SizeText(size.Width, size.Height) + ", the entry says " +
                       SizeText(Width, Height));
}

}  // namespace lx::detail
