#include "scene/canvas_cairo/webp_decoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <string>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/tiff_tags.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "WebP";

struct TDemuxDelete {
  void operator()(WebPDemuxer* Demux) const { WebPDemuxDelete(Demux); }
};
struct TAnimDelete {
  void operator()(WebPAnimDecoder* Decoder) const { WebPAnimDecoderDelete(Decoder); }
};
struct TDecBufferFree {
  void operator()(WebPDecBuffer* Buffer) const { WebPFreeDecBuffer(Buffer); }
};

// The bytes of the first chunk of the given kind; empty when there is none.
std::string_view Chunk(WebPDemuxer* Demux, const char Kind[4]) {
  WebPChunkIterator chunk;
  if (!WebPDemuxGetChunk(Demux, Kind, 1, &chunk)) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(chunk.chunk.bytes), chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);  // the bytes stay: they lie in the file's data
  return bytes;
}

// Reads the file and its chunk headers; every chunk must lie whole inside the data, so a
// truncated file is refused here, before any pixel is decoded. The demuxer and the profile
// point into Data: the file stays where it was made.
struct TWebpFile {
  explicit TWebpFile(TStream& Stream);
  TWebpFile(const TWebpFile&) = delete;
  TWebpFile& operator=(const TWebpFile&) = delete;

  std::string Data;
  std::unique_ptr<WebPDemuxer, TDemuxDelete> Demux;
  TImageSize Stored;
  bool Animated = false;
  bool Opaque = true;
  TOrientation Orientation;
  std::string_view Profile;

  TImageSize Upright() const { return Orientation.SwapsSides() ? Swapped(Stored) : Stored; }
  WebPData Bytes() const { return {reinterpret_cast<const uint8_t*>(Data.data()), Data.size()}; }
};

TWebpFile::TWebpFile(TStream& Stream) : Data(ReadEncoded(Stream)) {
  const WebPData bytes = Bytes();
  Demux.reset(WebPDemux(&bytes));
  if (!Demux) ThrowDamaged(Format);
  WebPDemuxer* demux = Demux.get();
  const uint32_t flags = WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS);
  Stored = {static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH)),
            static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT))};
  CheckPictureSize(Stored.Width, Stored.Height, Format);
  Animated = flags & ANIMATION_FLAG;
  if (Animated) {
    Opaque = false;
  } else {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.bytes, bytes.size, &features) != VP8_STATUS_OK) ThrowDamaged(Format);
    Opaque = !features.has_alpha;
  }
  if (flags & ICCP_FLAG) Profile = Chunk(demux, "ICCP");
  if (flags & EXIF_FLAG) {
    // The chunk holds the TIFF structure itself; some writers keep JPEG's "Exif\0\0" before it.
    const std::string_view exif = Chunk(demux, "EXIF");
    const std::string_view marker("Exif\0\0", 6);
    const std::string app1 =
        exif.starts_with(marker) ? std::string(exif) : std::string(marker).append(exif);
    if (const int code = ExifOrientation(app1)) Orientation = OrientationFromCode(code);
  }
}

// The first frame composed on the animation's canvas, at the canvas's size.
void DecodeFirstFrame(const TWebpFile& File, TDecodeTarget& Target) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) ThrowDamaged(Format);
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  const WebPData bytes = File.Bytes();
  std::unique_ptr<WebPAnimDecoder, TAnimDelete> decoder(WebPAnimDecoderNew(&bytes, &options));
  uint8_t* pixels = nullptr;
  int timestamp = 0;
  if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) ThrowDamaged(Format);
  Target.CommitRows(pixels, size_t(File.Stored.Width) * 4, TDecodeTarget::coBgra);
}

// A still picture at Delivered, which libwebp scales to as it decodes.
void DecodeStill(const TWebpFile& File, TImageSize Delivered, TDecodeTarget& Target) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) ThrowDamaged(Format);
  config.output.colorspace = MODE_BGRA;
  if (Delivered != File.Stored) {
    config.options.use_scaling = 1;
    config.options.scaled_width = Delivered.Width;
    config.options.scaled_height = Delivered.Height;
  }
  const WebPData bytes = File.Bytes();
  const VP8StatusCode status = WebPDecode(bytes.bytes, bytes.size, &config);
  std::unique_ptr<WebPDecBuffer, TDecBufferFree> output(&config.output);
  if (status == VP8_STATUS_OUT_OF_MEMORY) throw EOutOfMemory("Out of memory for a WebP picture");
  if (status != VP8_STATUS_OK || config.output.width != Delivered.Width ||
      config.output.height != Delivered.Height)
    ThrowDamaged(Format);
  const WebPRGBABuffer& rgba = config.output.u.RGBA;
  Target.CommitRows(rgba.rgba, static_cast<size_t>(rgba.stride), TDecodeTarget::coBgra);
}

}  // namespace

bool IsWebp(std::string_view Head) {
  return Head.size() >= 12 && Head.starts_with("RIFF") && Head.substr(8, 4) == "WEBP";
}

TDecodedImage DecodeWebp(TStream& Stream, const TDecodeOptions& Options) {
  const TWebpFile file(Stream);
  const TImageSize chosen = ChosenSize(Options.Choose, file.Upright());
  const TImageSize stored = file.Orientation.SwapsSides() ? Swapped(chosen) : chosen;
  // An animation's first frame comes whole, at the canvas's size.
  const TImageSize delivered = file.Animated ? file.Stored : stored;
  TDecodeTarget target({delivered, file.Orientation, file.Opaque, false}, file.Profile, chosen);
  if (file.Animated)
    DecodeFirstFrame(file, target);
  else
    DecodeStill(file, delivered, target);
  return target.Finish(Options.QuarterTurns);
}

TImageSize WebpSize(TStream& Stream) {
  return TWebpFile(Stream).Upright();
}

}  // namespace lx::detail
