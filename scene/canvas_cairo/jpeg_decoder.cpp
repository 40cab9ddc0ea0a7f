#include "scene/canvas_cairo/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

// clang-format off: jpeglib.h needs stdio.h's FILE first
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/tiff_tags.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "JPEG";
constexpr int MaxScans = 500;
constexpr size_t SourceBufferSize = 65536;

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back
// to the guarded call (see TJpegDecoder::Guarded). Warnings of data that ended or broke off
// inside a scan mark the picture damaged; libjpeg would fill the rest with grey.
struct TJpegErrors : jpeg_error_mgr {
  std::jmp_buf Jump;
  bool Damaged = false;
};

[[noreturn]] void OnError(j_common_ptr Info) {
  std::longjmp(static_cast<TJpegErrors*>(Info->err)->Jump, 1);
}

void OnMessage(j_common_ptr Info, int Level) {
  auto* errors = static_cast<TJpegErrors*>(Info->err);
  if (Level < 0 && (errors->msg_code == JWRN_HIT_MARKER || errors->msg_code == JWRN_JPEG_EOF))
    errors->Damaged = true;
}

void OnProgress(j_common_ptr Info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(Info);
  if (decompress->input_scan_number > MaxScans) OnError(Info);
}

// Reads the stream in pieces. Where the data end, an end-of-image marker is fed in so that
// libjpeg stops, and the end is noted: a complete picture never needs more data than it has.
struct TJpegSource : jpeg_source_mgr {
  TStream* In = nullptr;
  bool ReachedEnd = false;
  JOCTET Buffer[SourceBufferSize];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

int64_t ReadQuietly(TStream& In, JOCTET* Buffer, int64_t Count) {
  try {
    return In.Read(Buffer, Count);
  } catch (const Exception&) {
    return 0;  // a failing stream ends the data like a short file
  }
}

boolean FillInput(j_decompress_ptr Info) {
  auto* source = static_cast<TJpegSource*>(Info->src);
  int64_t count = ReadQuietly(*source->In, source->Buffer, SourceBufferSize);
  if (count <= 0) {
    source->ReachedEnd = true;
    source->Buffer[0] = 0xFF;
    source->Buffer[1] = JPEG_EOI;
    count = 2;
  }
  source->next_input_byte = source->Buffer;
  source->bytes_in_buffer = static_cast<size_t>(count);
  return TRUE;
}

// Skipped segments (comments, unused application data) are passed over without reading them.
void SkipInput(j_decompress_ptr Info, long Count) {
  auto* source = static_cast<TJpegSource*>(Info->src);
  if (Count <= 0) return;
  if (static_cast<size_t>(Count) <= source->bytes_in_buffer) {
    source->next_input_byte += Count;
    source->bytes_in_buffer -= Count;
    return;
  }
  const int64_t beyond = Count - static_cast<int64_t>(source->bytes_in_buffer);
  source->bytes_in_buffer = 0;
  try {
    source->In->Seek(beyond, soCurrent);
  } catch (const Exception&) {
    source->ReachedEnd = true;
  }
}

// CMYK pictures are taken as Photoshop writes them, inks inverted, and converted without a
// colour profile, as GdkPixbuf did.
void CmykToBgra(uint8_t* Pixels, int Count) {
  for (uint8_t* p = Pixels; p < Pixels + 4 * size_t(Count); p += 4) {
    const int c = p[0], m = p[1], y = p[2], k = p[3];
    p[0] = static_cast<uint8_t>(y * k / 255);
    p[1] = static_cast<uint8_t>(m * k / 255);
    p[2] = static_cast<uint8_t>(c * k / 255);
    p[3] = 255;
  }
}

struct TJpegHeader {
  TImageSize Stored;
  TOrientation Orientation;
  std::string Profile;
};

class TJpegDecoder {
 public:
  explicit TJpegDecoder(TStream& In) {
    Info.err = jpeg_std_error(&Errors);
    Errors.error_exit = OnError;
    Errors.emit_message = OnMessage;
    jpeg_create_decompress(&Info);
    Source.In = &In;
    Source.init_source = InitSource;
    Source.fill_input_buffer = FillInput;
    Source.skip_input_data = SkipInput;
    Source.resync_to_restart = jpeg_resync_to_restart;
    Source.term_source = TermSource;
    Source.bytes_in_buffer = 0;
    Source.next_input_byte = nullptr;
    Info.src = &Source;
    Progress.progress_monitor = OnProgress;
    Info.progress = &Progress;
  }
  ~TJpegDecoder() { jpeg_destroy_decompress(&Info); }
  TJpegDecoder(const TJpegDecoder&) = delete;
  TJpegDecoder& operator=(const TJpegDecoder&) = delete;

  TJpegHeader ReadHeader() {
    const bool read = Guarded([this] {
      jpeg_save_markers(&Info, JPEG_APP0 + 1, 0xFFFF);
      jpeg_save_markers(&Info, JPEG_APP0 + 2, 0xFFFF);
      jpeg_read_header(&Info, TRUE);
    });
    if (!read || Source.ReachedEnd) ThrowDamaged(Format);
    TJpegHeader header;
    header.Stored = {static_cast<int>(Info.image_width), static_cast<int>(Info.image_height)};
    for (jpeg_saved_marker_ptr marker = Info.marker_list; marker; marker = marker->next) {
      if (marker->marker != JPEG_APP0 + 1) continue;
      const int code =
          ExifOrientation({reinterpret_cast<const char*>(marker->data), marker->data_length});
      if (code != 0) {
        header.Orientation = OrientationFromCode(code);
        break;
      }
    }
    JOCTET* profile = nullptr;
    unsigned int length = 0;
    Guarded([&] { jpeg_read_icc_profile(&Info, &profile, &length); });
    if (profile) {
      header.Profile.assign(reinterpret_cast<const char*>(profile), length);
      std::free(profile);
    }
    return header;
  }

  // Decodes at the smallest scale whose output covers Wanted; returns the output size.
  TImageSize Start(TImageSize Wanted) {
    const bool cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
    const bool started = Guarded([&] {
      Info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
      Info.scale_denom = 8;
      for (Info.scale_num = 1; Info.scale_num < 8; ++Info.scale_num) {
        jpeg_calc_output_dimensions(&Info);
        if (Info.output_width >= unsigned(Wanted.Width) &&
            Info.output_height >= unsigned(Wanted.Height))
          break;
      }
      jpeg_start_decompress(&Info);
    });
    if (!started) ThrowDamaged(Format);
    Cmyk = cmyk;
    return {static_cast<int>(Info.output_width), static_cast<int>(Info.output_height)};
  }

  // Row receives one row of output_width straight B, G, R, A pixels.
  void ReadRow(uint8_t* Row) {
    JSAMPROW rows[1] = {Row};
    if (!Guarded([&] { jpeg_read_scanlines(&Info, rows, 1); })) ThrowDamaged(Format);
    if (Cmyk) CmykToBgra(Row, static_cast<int>(Info.output_width));
  }

  // Reads on to the end-of-image marker; raises when the picture was incomplete.
  void Finish() {
    if (!Guarded([this] { jpeg_finish_decompress(&Info); }) || Source.ReachedEnd || Errors.Damaged)
      ThrowDamaged(Format);
  }

 private:
  // Runs Call, which calls libjpeg, and returns false when libjpeg gave up inside it. The
  // jump back skips nothing that needs destroying: Call holds no such objects, and this frame
  // none.
  template <class Call>
  bool Guarded(Call&& Body) {
    if (setjmp(Errors.Jump)) return false;
    Body();
    return true;
  }

  jpeg_decompress_struct Info{};
  TJpegErrors Errors{};
  TJpegSource Source{};
  jpeg_progress_mgr Progress{};
  bool Cmyk = false;
};

TImageSize Upright(const TJpegHeader& Header) {
  return Header.Orientation.SwapsSides() ? Swapped(Header.Stored) : Header.Stored;
}

}  // namespace

bool IsJpeg(std::string_view Head) {
  return Head.starts_with("\xFF\xD8\xFF");
}

TDecodedImage DecodeJpeg(TStream& Stream, const TDecodeOptions& Options) {
  TJpegDecoder jpeg(Stream);
  const TJpegHeader header = jpeg.ReadHeader();
  CheckPictureSize(header.Stored.Width, header.Stored.Height, Format);
  const TImageSize chosen = ChosenSize(Options.Choose, Upright(header));
  const TImageSize delivered =
      jpeg.Start(header.Orientation.SwapsSides() ? Swapped(chosen) : chosen);
  TDecodeTarget target({delivered, header.Orientation, true, false}, header.Profile, chosen);
  for (int y = 0; y < delivered.Height; ++y) {
    jpeg.ReadRow(target.Row(y));
    target.Commit(y);
  }
  jpeg.Finish();
  return target.Finish(Options.QuarterTurns);
}

TImageSize JpegSize(TStream& Stream) {
  TJpegDecoder jpeg(Stream);
  const TJpegHeader header = jpeg.ReadHeader();
  CheckPictureSize(header.Stored.Width, header.Stored.Height, Format);
  return Upright(header);
}

}  // namespace lx::detail
