#include "scene/canvas_cairo/jxl_decoder.h"

#include <jxl/decode.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "JPEG XL";

struct TDecoderDestroy {
  void operator()(JxlDecoder* Decoder) const { JxlDecoderDestroy(Decoder); }
};

constexpr JxlPixelFormat PixelFormat{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

JxlColorEncoding Srgb() {
  JxlColorEncoding srgb{};
  srgb.color_space = JXL_COLOR_SPACE_RGB;
  srgb.white_point = JXL_WHITE_POINT_D65;
  srgb.primaries = JXL_PRIMARIES_SRGB;
  srgb.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
  srgb.rendering_intent = JXL_RENDERING_INTENT_RELATIVE;
  return srgb;
}

bool IsSrgb(const JxlColorEncoding& Encoding) {
  return (Encoding.color_space == JXL_COLOR_SPACE_RGB ||
          Encoding.color_space == JXL_COLOR_SPACE_GRAY) &&
         Encoding.white_point == JXL_WHITE_POINT_D65 && Encoding.primaries == JXL_PRIMARIES_SRGB &&
         Encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

struct TJxlPicture {
  TImageSize Size;  // upright
  bool Opaque = true;
  std::string Profile;
  std::vector<uint8_t> Pixels;  // straight R, G, B, A
};

enum TJxlWanted { jwSize, jwPixels };

// Runs the decoder over the whole file: to the basic information alone, or through the
// first frame. The size is checked against the limit before libjxl decodes any pixel.
TJxlPicture Read(TStream& Stream, TJxlWanted Wanted) {
  const std::string data = ReadEncoded(Stream);
  std::unique_ptr<JxlDecoder, TDecoderDestroy> decoder(JxlDecoderCreate(nullptr));
  JxlDecoder* jxl = decoder.get();
  if (!jxl) throw EOutOfMemory("Out of memory for the JPEG XL decoder");
  const int events = Wanted == jwSize
                         ? JXL_DEC_BASIC_INFO
                         : JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE;
  if (JxlDecoderSubscribeEvents(jxl, events) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(jxl, reinterpret_cast<const uint8_t*>(data.data()), data.size()) !=
          JXL_DEC_SUCCESS)
    ThrowDamaged(Format);
  // The input is left open: data that end early then ask for more (a truncated file) where
  // a closed input would make libjxl print an error of its own.
  // Premultiplied pictures come straight, as the target expects.
  JxlDecoderSetUnpremultiplyAlpha(jxl, JXL_TRUE);
  TJxlPicture picture;
  JxlBasicInfo info{};
  for (;;) {
    switch (JxlDecoderProcessInput(jxl)) {
      case JXL_DEC_BASIC_INFO: {
        if (JxlDecoderGetBasicInfo(jxl, &info) != JXL_DEC_SUCCESS) ThrowDamaged(Format);
        CheckPictureSize(info.xsize, info.ysize, Format);
        picture.Size = {static_cast<int>(info.xsize), static_cast<int>(info.ysize)};
        // Orientations 5 to 8 turn the picture a quarter.
        if (info.orientation >= JXL_ORIENT_TRANSPOSE) picture.Size = Swapped(picture.Size);
        picture.Opaque = info.alpha_bits == 0;
        if (Wanted == jwSize) return picture;
        break;
      }
      case JXL_DEC_COLOR_ENCODING: {
        if (!info.uses_original_profile) {
          const JxlColorEncoding srgb = Srgb();
          JxlDecoderSetPreferredColorProfile(jxl, &srgb);
        }
        JxlColorEncoding encoding{};
        if (JxlDecoderGetColorAsEncodedProfile(jxl, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                               &encoding) == JXL_DEC_SUCCESS &&
            IsSrgb(encoding))
          break;
        size_t size = 0;
        if (JxlDecoderGetICCProfileSize(jxl, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) !=
            JXL_DEC_SUCCESS)
          break;
        picture.Profile.resize(size);
        if (JxlDecoderGetColorAsICCProfile(jxl, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                           reinterpret_cast<uint8_t*>(picture.Profile.data()),
                                           size) != JXL_DEC_SUCCESS)
          picture.Profile.clear();
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        size_t size = 0;
        if (JxlDecoderImageOutBufferSize(jxl, &PixelFormat, &size) != JXL_DEC_SUCCESS ||
            size != size_t(picture.Size.Width) * picture.Size.Height * 4)
          ThrowDamaged(Format);
        picture.Pixels.resize(size);
        if (JxlDecoderSetImageOutBuffer(jxl, &PixelFormat, picture.Pixels.data(), size) !=
            JXL_DEC_SUCCESS)
          ThrowDamaged(Format);
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        return picture;  // the first frame: the rest of an animation is not wanted
      default:
        // An error, data that end early, or the end of a file that held no frame.
        ThrowDamaged(Format);
    }
  }
}

}  // namespace

bool IsJxl(std::string_view Head) {
  return Head.starts_with("\xFF\x0A") ||
         Head.starts_with(std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12));
}

TDecodedImage DecodeJxl(TStream& Stream, const TDecodeOptions& Options) {
  const TJxlPicture picture = Read(Stream, jwPixels);
  if (picture.Pixels.empty()) ThrowDamaged(Format);
  TDecodeTarget target({picture.Size, {}, picture.Opaque, false}, picture.Profile,
                       ChosenSize(Options.Choose, picture.Size));
  target.CommitRows(picture.Pixels.data(), size_t(picture.Size.Width) * 4, TDecodeTarget::coRgba);
  return target.Finish(Options.QuarterTurns);
}

TImageSize JxlSize(TStream& Stream) {
  return Read(Stream, jwSize).Size;
}

}  // namespace lx::detail
