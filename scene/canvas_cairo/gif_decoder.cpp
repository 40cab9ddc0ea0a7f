#include "scene/canvas_cairo/gif_decoder.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "GIF";
constexpr uint8_t ExtensionIntroducer = 0x21, ImageSeparator = 0x2C, Trailer = 0x3B;

int ReadGif(GifFileType* Gif, GifByteType* Bytes, int Count) {
  try {
    return static_cast<int>(static_cast<TStream*>(Gif->UserData)->Read(Bytes, Count));
  } catch (const Exception&) {
    return 0;  // a failing stream ends the data like a short file
  }
}

struct TGifClose {
  void operator()(GifFileType* Gif) const {
    int error = 0;
    DGifCloseFile(Gif, &error);
  }
};
using TGifPtr = std::unique_ptr<GifFileType, TGifClose>;

TGifPtr OpenGif(TStream& Stream) {
  int error = 0;
  TGifPtr gif(DGifOpen(&Stream, ReadGif, &error));
  if (!gif) ThrowDamaged(Format);
  return gif;
}

// Reads the records before the first image and then its descriptor; the transparent colour
// index of its graphic control extension, or -1.
int ReadToFirstImage(GifFileType& Gif) {
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(&Gif, &type) != GIF_OK) ThrowDamaged(Format);
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(&Gif) != GIF_OK) ThrowDamaged(Format);
      return transparent;
    }
    if (type != EXTENSION_RECORD_TYPE) ThrowDamaged(Format);  // the trailer, or damage
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&Gif, &code, &block) != GIF_OK) ThrowDamaged(Format);
    // Graphic control: size, flags (bit 0: transparency), delay (2 bytes), index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
      transparent = block[1] & 1 ? block[4] : -1;
    while (block)
      if (DGifGetExtensionNext(&Gif, &block) != GIF_OK) ThrowDamaged(Format);
  }
}

// The stored row of line I of an interlaced image: rows 0, 8, 16, ... first, then 4, 12, ...,
// then 2, 6, ..., then the odd ones.
int InterlacedRow(int I, int Height) {
  static constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int count =
        Height > Start[pass] ? (Height - Start[pass] + Step[pass] - 1) / Step[pass] : 0;
    if (I < count) return Start[pass] + I * Step[pass];
    I -= count;
  }
  return I;
}

// Paints the frame's Line into a screen row of straight B, G, R, A pixels. Indexes beyond the
// colour table (or without one) read as black; the transparent index paints nothing.
void PaintLine(const std::vector<GifPixelType>& Line, int Left, int ScreenWidth,
               const ColorMapObject* Colours, int Transparent, uint8_t* Row) {
  const int colourCount = Colours ? Colours->ColorCount : 0;
  for (int x = 0; x < int(Line.size()); ++x) {
    const int column = Left + x;
    const int index = Line[x];
    if (column < 0 || column >= ScreenWidth || index == Transparent) continue;
    uint8_t* out = Row + 4 * size_t(column);
    const GifColorType colour = index < colourCount ? Colours->Colors[index] : GifColorType{};
    out[0] = colour.Blue;
    out[1] = colour.Green;
    out[2] = colour.Red;
    out[3] = 255;
  }
}

// The bytes after the first frame, read in large pieces: a file of many small blocks is
// walked at the speed of reading it.
class TBlockWalker {
 public:
  explicit TBlockWalker(TStream& Stream) : In(Stream) {}

  uint8_t Next() {
    if (At == Filled) {
      At = 0;
      Filled = static_cast<size_t>(In.Read(Buffer.data(), Buffer.size()));
      if (Filled == 0) ThrowDamaged(Format);
    }
    return Buffer[At++];
  }
  void Skip(size_t Count) {
    while (Count-- > 0)
      Next();
  }
  // Data sub-blocks up to and including the empty one that ends them.
  void SkipSubBlocks() {
    for (uint8_t size; (size = Next()) != 0;)
      Skip(size);
  }

  // Image descriptors and extensions, until the trailer.
  void WalkToTrailer() {
    for (;;) {
      switch (Next()) {
        case Trailer:
          return;
        case ExtensionIntroducer:
          Next();  // the label
          SkipSubBlocks();
          break;
        case ImageSeparator: {
          Skip(8);  // position and size
          const uint8_t flags = Next();
          if (flags & 0x80) Skip(3u << ((flags & 7) + 1));  // local colour table
          Next();                                           // LZW minimum code size
          SkipSubBlocks();
          break;
        }
        default:
          ThrowDamaged(Format);
      }
    }
  }

 private:
  TStream& In;
  std::array<uint8_t, 65536> Buffer{};
  size_t At = 0, Filled = 0;
};

}  // namespace

bool IsGif(std::string_view Head) {
  return Head.starts_with("GIF87a") || Head.starts_with("GIF89a");
}

TDecodedImage DecodeGif(TStream& Stream, const TDecodeOptions& Options) {
  const TGifPtr gif = OpenGif(Stream);
  const TImageSize screen{gif->SWidth, gif->SHeight};
  CheckPictureSize(screen.Width, screen.Height, Format);
  const int transparent = ReadToFirstImage(*gif);
  const GifImageDesc& frame = gif->Image;
  // Every pixel of the frame is decoded, seen or not: it counts against the limit too.
  CheckPictureSize(frame.Width, frame.Height, Format);
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  TDecodeTarget target({screen, {}, false, true}, {}, ChosenSize(Options.Choose, screen));
  std::vector<GifPixelType> line(frame.Width);
  for (int i = 0; i < frame.Height; ++i) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) != GIF_OK) ThrowDamaged(Format);
    const int y = frame.Top + (frame.Interlace ? InterlacedRow(i, frame.Height) : i);
    if (y < 0 || y >= screen.Height) continue;
    PaintLine(line, frame.Left, screen.Width, colours, transparent, target.Row(y));
    target.Commit(y);
  }
  TBlockWalker(Stream).WalkToTrailer();
  return target.Finish(Options.QuarterTurns);
}

TImageSize GifSize(TStream& Stream) {
  // Signature, then the logical screen's width and height.
  uint8_t head[10] = {};
  if (Stream.Read(head, sizeof head) != sizeof head) ThrowDamaged(Format);
  const TImageSize screen{head[6] | head[7] << 8, head[8] | head[9] << 8};
  CheckPictureSize(screen.Width, screen.Height, Format);
  return screen;
}

}  // namespace lx::detail
