/*
 * Encodes straight RGBA pixels losslessly as JP2 through OpenJPEG, writing directly into a TStream
 * through write, skip and seek callbacks. EncodeJp2 checks the sizes and builds a four-plane
 * image, a JP2 compressor and an output stream. It then runs setup, start, encode and end in that
 * order, stopping at the first step that fails. The unique_ptr aliases free each OpenJPEG object
 * on every path.
 */
#include "app/iconfiles/jp2_encoder.h"

#include <openjpeg.h>

#include <memory>

#include "runtime/stream.h"

namespace {

constexpr int kComponents = 4;

struct TImageDeleter {
  void operator()(opj_image_t* Image) const { opj_image_destroy(Image); }
};
struct TCodecDeleter {
  void operator()(opj_codec_t* Codec) const { opj_destroy_codec(Codec); }
};
struct TStreamDeleter {
  void operator()(opj_stream_t* Stream) const { opj_stream_destroy(Stream); }
};
using TImagePtr = std::unique_ptr<opj_image_t, TImageDeleter>;
using TCodecPtr = std::unique_ptr<opj_codec_t, TCodecDeleter>;
using TOpjStreamPtr = std::unique_ptr<opj_stream_t, TStreamDeleter>;

// OpenJPEG reads this value from a stream callback as a failed transfer.
constexpr OPJ_SIZE_T kStreamFailed = static_cast<OPJ_SIZE_T>(-1);

// OpenJPEG loops while bytes remain unwritten, so a short write must report failure.
OPJ_SIZE_T WriteToStream(void* Buffer, OPJ_SIZE_T Count, void* User) {
  auto* out = static_cast<TStream*>(User);
  const int64_t written = out->Write(Buffer, static_cast<int64_t>(Count));
  return written == static_cast<int64_t>(Count) ? Count : kStreamFailed;
}

OPJ_OFF_T SkipInStream(OPJ_OFF_T Count, void* User) {
  auto* out = static_cast<TStream*>(User);
  const int64_t before = out->Position();
  // Reports Count only when the stream moved by exactly Count. A stream that stops short of the
  // target makes the skip fail with -1.
  return out->Seek(Count, soCurrent) - before == Count ? Count : -1;
}

OPJ_BOOL SeekInStream(OPJ_OFF_T Position, void* User) {
  auto* out = static_cast<TStream*>(User);
  // Succeeds only when the stream lands exactly on Position.
  return out->Seek(Position, soBeginning) == Position;
}

opj_cparameters_t LosslessParameters() {
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = 0;  // keep all data
  // With a single layer at rate 0 and rate-based allocation, that layer keeps every coded bit.
  parameters.cp_disto_alloc = 1;
  parameters.numresolution = 6;
  parameters.cblockw_init = 64;
  parameters.cblockh_init = 64;
  parameters.prog_order = OPJ_LRCP;
  parameters.irreversible = 0;
  parameters.tcp_mct = 0;
  return parameters;
}

// Red, green, blue and alpha planes; the alpha flag is what makes OpenJPEG write the channel
// definition box.
TImagePtr CreateImage(const std::vector<TlxColor>& Pixels, int Width, int Height) {
  opj_image_cmptparm_t parameters[kComponents] = {};
  for (opj_image_cmptparm_t& component : parameters) {
    component.dx = 1;
    component.dy = 1;
    component.w = static_cast<OPJ_UINT32>(Width);
    component.h = static_cast<OPJ_UINT32>(Height);
    component.prec = 8;
    component.sgnd = 0;
  }
  // The image is created in sRGB, and each of its planes holds w x h samples, which the loop below
  // fills.
  TImagePtr image(opj_image_create(kComponents, parameters, OPJ_CLRSPC_SRGB));
  if (!image) return nullptr;
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = static_cast<OPJ_UINT32>(Width);
  image->y1 = static_cast<OPJ_UINT32>(Height);
  image->comps[3].alpha = 1;
  static constexpr uint8_t (*kChannel[kComponents])(TlxColor) = {ColorRed, ColorGreen, ColorBlue,
                                                                 ColorAlpha};
  // The image is filled plane by plane, and each sample is one channel of the pixel at the same
  // index: pixel 5's alpha goes to comps[3].data[5]. EncodeJp2 has already checked that Pixels
  // holds exactly Width x Height entries.
  for (int c = 0; c < kComponents; ++c)
    for (size_t i = 0; i < Pixels.size(); ++i)
      image->comps[c].data[i] = kChannel[c](Pixels[i]);
  return image;
}

TOpjStreamPtr CreateOutput(TStream& Out) {
  // OPJ_FALSE makes this an output stream, so only the write, skip and seek callbacks are set.
  TOpjStreamPtr stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
  if (!stream) return nullptr;
  opj_stream_set_user_data(stream.get(), &Out, nullptr);
  opj_stream_set_write_function(stream.get(), WriteToStream);
  opj_stream_set_skip_function(stream.get(), SkipInStream);
  opj_stream_set_seek_function(stream.get(), SeekInStream);
  return stream;
}

}  // namespace

namespace lx::detail {

bool EncodeJp2(const std::vector<TlxColor>& Pixels, int Width, int Height, TStream& Out) {
  // A zero-sized image, or a pixel count other than Width x Height (for example 99 colours for 10
  // x 10), is refused before OpenJPEG sees it.
  if (Width < 1 || Height < 1 || Pixels.size() != size_t(Width) * size_t(Height)) return false;
  const TImagePtr image = CreateImage(Pixels, Width, Height);
  const TCodecPtr codec(opj_create_compress(OPJ_CODEC_JP2));
  const TOpjStreamPtr stream = CreateOutput(Out);
  if (!image || !codec || !stream) return false;
  opj_cparameters_t parameters = LosslessParameters();
  return opj_setup_encoder(codec.get(), &parameters, image.get()) &&
         opj_start_compress(codec.get(), image.get(), stream.get()) &&
         opj_encode(codec.get(), stream.get()) && opj_end_compress(codec.get(), stream.get());
}

}  // namespace lx::detail
