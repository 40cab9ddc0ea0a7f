/*
 * Checks JPEG 2000 data held in memory. OpenJPEG reads the data through three callbacks over a
 * TMemoryInput, and all of its messages are silenced. DecodeJpeg2000 reads the header first and
 * reports the size even when it then refuses a picture larger than MaxSide. Decoded is set only by
 * a full decode followed by a clean end of the stream, and Pixels converts the planes only when
 * they are plain 8-bit RGB or RGBA. The codec, stream and image are held by unique_ptrs with
 * OpenJPEG deleters, so every early return frees them.
 */
#include "app/iconfiles/jp2_decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace lx::detail {
namespace {

// Each signature is compared byte for byte at the start of the data. The length is given
// explicitly because the JP2 signature begins with zero bytes.
constexpr std::string_view Jp2Signature("\0\0\0\x0CjP  \r\n\x87\n", 12);
constexpr std::string_view J2kSignature("\xFF\x4F\xFF\x51", 4);

struct TImageDeleter {
  void operator()(opj_image_t* Image) const { opj_image_destroy(Image); }
};
struct TCodecDeleter {
  void operator()(opj_codec_t* Codec) const { opj_destroy_codec(Codec); }
};
struct TStreamDeleter {
  void operator()(opj_stream_t* Stream) const { opj_stream_destroy(Stream); }
};

// The bytes OpenJPEG reads, with its read position.
struct TMemoryInput {
  std::string_view Data;
  size_t Pos = 0;
};

// Copies at most Count bytes from Pos onward. At the end of the data it returns (OPJ_SIZE_T)-1,
// which OpenJPEG takes as the end of the stream.
OPJ_SIZE_T ReadInput(void* Buffer, OPJ_SIZE_T Count, void* User) {
  auto* in = static_cast<TMemoryInput*>(User);
  const size_t n = std::min<size_t>(Count, in->Data.size() - in->Pos);
  if (n == 0) return static_cast<OPJ_SIZE_T>(-1);
  std::memcpy(Buffer, in->Data.data() + in->Pos, n);
  in->Pos += n;
  return n;
}

OPJ_OFF_T SkipInput(OPJ_OFF_T Count, void* User) {
  auto* in = static_cast<TMemoryInput*>(User);
  // Clamps the move so Pos stays between 0 and the data's size, and returns the distance actually
  // moved. With 100 bytes and Pos 90, a skip of 50 moves 10 and returns 10.
  const auto n = static_cast<size_t>(std::clamp<OPJ_OFF_T>(
      Count, -static_cast<OPJ_OFF_T>(in->Pos), static_cast<OPJ_OFF_T>(in->Data.size() - in->Pos)));
  in->Pos += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekInput(OPJ_OFF_T Position, void* User) {
  auto* in = static_cast<TMemoryInput*>(User);
  // A Position equal to the size is allowed: it is the end of the data, and the next read then
  // reports the end.
  if (Position < 0 || static_cast<size_t>(Position) > in->Data.size()) return OPJ_FALSE;
  in->Pos = static_cast<size_t>(Position);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// The image's pixels when it is a plain 8-bit RGB or RGBA image at full resolution.
std::vector<TlxColor> Pixels(const opj_image_t& Image) {
  const OPJ_UINT32 width = Image.x1 - Image.x0, height = Image.y1 - Image.y0;
  if (Image.numcomps != 3 && Image.numcomps != 4) return {};
  for (OPJ_UINT32 c = 0; c < Image.numcomps; ++c) {
    const opj_image_comp_t& comp = Image.comps[c];
    // Each component must cover the whole image at 8 unsigned bits, or the shared index i below
    // would run past a smaller plane's data.
    if (comp.prec != 8 || comp.sgnd || comp.w != width || comp.h != height || !comp.data) return {};
  }
  std::vector<TlxColor> pixels(size_t{width} * height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const auto channel = [&](int C) { return static_cast<uint8_t>(Image.comps[C].data[i]); };
    const uint8_t alpha = Image.numcomps == 4 ? channel(3) : 255;
    pixels[i] = ColorPremultiply(MakeColor(channel(0), channel(1), channel(2), alpha));
  }
  return pixels;
}

}  // namespace

bool IsJpeg2000(std::string_view Data) {
  return Data.starts_with(Jp2Signature) || Data.starts_with(J2kSignature);
}

TJp2Result DecodeJpeg2000(std::string_view Data, int MaxSide) {
  TMemoryInput input{Data};
  const std::unique_ptr<opj_codec_t, TCodecDeleter> codec(
      opj_create_decompress(Data.starts_with(J2kSignature) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  const std::unique_ptr<opj_stream_t, TStreamDeleter> stream(
      opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
  if (!codec || !stream) return {};
  opj_set_info_handler(codec.get(), Quiet, nullptr);
  opj_set_warning_handler(codec.get(), Quiet, nullptr);
  opj_set_error_handler(codec.get(), Quiet, nullptr);
  opj_stream_set_user_data(stream.get(), &input, nullptr);
  opj_stream_set_user_data_length(stream.get(), Data.size());
  opj_stream_set_read_function(stream.get(), ReadInput);
  opj_stream_set_skip_function(stream.get(), SkipInput);
  opj_stream_set_seek_function(stream.get(), SeekInput);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  // Strict: a truncated code stream is a failure, not a blurred picture.
  if (!opj_setup_decoder(codec.get(), &parameters) ||
      !opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE))
    return {};
  opj_image_t* raw = nullptr;
  if (!opj_read_header(stream.get(), codec.get(), &raw)) return {};
  const std::unique_ptr<opj_image_t, TImageDeleter> image(raw);
  TJp2Result result{true,
                    false,
                    static_cast<int>(image->x1 - image->x0),
                    static_cast<int>(image->y1 - image->y0),
                    static_cast<int>(image->numcomps),
                    {}};
  // A picture that is too large is refused after its header is read. The result then has
  // HeaderRead true and its size, but Decoded false and no pixels.
  if (result.Width > MaxSide || result.Height > MaxSide) return result;
  result.Decoded = opj_decode(codec.get(), stream.get(), image.get()) &&
                   opj_end_decompress(codec.get(), stream.get()) && image->numcomps > 0;
  if (result.Decoded) result.Pixels = Pixels(*image);
  return result;
}

}  // namespace lx::detail
