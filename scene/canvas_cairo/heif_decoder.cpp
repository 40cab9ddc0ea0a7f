#include "scene/canvas_cairo/heif_decoder.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"

namespace lx::detail {
namespace {

struct TContextFree {
  void operator()(heif_context* Context) const { heif_context_free(Context); }
};
struct THandleRelease {
  void operator()(heif_image_handle* Handle) const { heif_image_handle_release(Handle); }
};
struct TImageRelease {
  void operator()(heif_image* Image) const { heif_image_release(Image); }
};
struct TOptionsFree {
  void operator()(heif_decoding_options* Options) const { heif_decoding_options_free(Options); }
};

constexpr std::string_view ImageBrands[] = {"heic", "heix", "heim", "heis", "mif1", "avif"};

// The major brand of the file type box at the start of Head.
std::string_view Brand(std::string_view Head) {
  return Head.size() >= 12 ? Head.substr(8, 4) : std::string_view();
}

// The primary image of a file read whole; its size is checked against the limit before any
// pixel is decoded.
class THeifFile {
 public:
  explicit THeifFile(TStream& Stream) : Data(ReadEncoded(Stream)) {
    Format = Brand(Data) == "avif" ? "AVIF" : "HEIF";
    Context.reset(heif_context_alloc());
    if (!Context) throw EOutOfMemory("Out of memory for the HEIF decoder");
    // The batch decodes pictures side by side already: tiles are decoded in this thread.
    heif_context_set_max_decoding_threads(Context.get(), 0);
    const heif_error read = heif_context_read_from_memory_without_copy(Context.get(), Data.data(),
                                                                       Data.size(), nullptr);
    // libheif checks each image's extent against its own limit as it reads the boxes.
    if (read.subcode == heif_suberror_Security_limit_exceeded)
      throw EImageDecodeError("picture too large (limit " + std::to_string(MaxPicturePixels) +
                              " pixels)");
    if (read.code != heif_error_Ok) ThrowDamaged(Format);
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(Context.get(), &handle).code != heif_error_Ok)
      ThrowDamaged(Format);
    Handle.reset(handle);
    Size = {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
    CheckPictureSize(Size.Width, Size.Height, Format);
  }

  std::string_view Format;
  TImageSize Size;  // upright

  TDecodedImage Decode(const TDecodeOptions& Options) {
    std::unique_ptr<heif_decoding_options, TOptionsFree> options(heif_decoding_options_alloc());
    if (!options) throw EOutOfMemory("Out of memory for the HEIF decoder");
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    const heif_error error = heif_decode_image(Handle.get(), &decoded, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, options.get());
    std::unique_ptr<heif_image, TImageRelease> image(decoded);
    if (error.code == heif_error_Memory_allocation_error)
      throw EOutOfMemory("Out of memory for a " + std::string(Format) + " picture");
    if (error.code != heif_error_Ok || !image) ThrowDamaged(Format);
    // Cropping (clap) may leave the decoded picture other than the handle said.
    const TImageSize delivered{heif_image_get_width(decoded, heif_channel_interleaved),
                               heif_image_get_height(decoded, heif_channel_interleaved)};
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!pixels || delivered.Width < 1 || delivered.Height < 1 ||
        int64_t{delivered.Width} * delivered.Height > int64_t{Size.Width} * Size.Height)
      ThrowDamaged(Format);
    const bool opaque = !heif_image_handle_has_alpha_channel(Handle.get());
    TDecodeTarget target({delivered, {}, opaque, false}, Profile(),
                         ChosenSize(Options.Choose, delivered));
    target.CommitRows(pixels, static_cast<size_t>(stride), TDecodeTarget::coRgba);
    return target.Finish(Options.QuarterTurns);
  }

 private:
  // The ICC profile ("prof" or "rICC"); colours described by code points (nclx) are taken
  // as sRGB.
  std::string Profile() const {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(Handle.get());
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    std::string profile(heif_image_handle_get_raw_color_profile_size(Handle.get()), '\0');
    if (heif_image_handle_get_raw_color_profile(Handle.get(), profile.data()).code != heif_error_Ok)
      return {};
    return profile;
  }

  std::string Data;  // read without a copy by the context: declared before it, freed after it
  std::unique_ptr<heif_context, TContextFree> Context;
  std::unique_ptr<heif_image_handle, THandleRelease> Handle;
};

}  // namespace

bool IsHeif(std::string_view Head) {
  return Head.size() >= 12 && Head.substr(4, 4) == "ftyp" &&
         std::find(std::begin(ImageBrands), std::end(ImageBrands), Brand(Head)) !=
             std::end(ImageBrands);
}

TDecodedImage DecodeHeif(TStream& Stream, const TDecodeOptions& Options) {
  return THeifFile(Stream).Decode(Options);
}

TImageSize HeifSize(TStream& Stream) {
  return THeifFile(Stream).Size;
}

}  // namespace lx::detail
