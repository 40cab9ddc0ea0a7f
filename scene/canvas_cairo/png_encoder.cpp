#include "scene/canvas_cairo/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "scene/canvas_cairo/premultiply.h"

namespace lx::detail {
namespace {

enum TFilterType : uint8_t { ftNone, ftSub, ftUp, ftAverage, ftPaeth };
constexpr int BytesPerPixel = 4;

struct TCompressorFree {
  void operator()(libdeflate_compressor* C) const { libdeflate_free_compressor(C); }
};

void PutBigEndian(std::string& Out, uint32_t Value) {
  const char bytes[4] = {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
  Out.append(bytes, 4);
}

void AppendChunk(std::string& Out, const char (&Type)[5], const void* Data, size_t Size) {
  PutBigEndian(Out, uint32_t(Size));
  const size_t start = Out.size();
  Out.append(Type, 4);
  if (Size) Out.append(static_cast<const char*>(Data), Size);
  PutBigEndian(Out, libdeflate_crc32(0, Out.data() + start, Size + 4));
}

// One row of premultiplied B, G, R, A as straight R, G, B, A.
void StraightRgba(const uint8_t* In, int Width, uint8_t* Out) {
  for (int x = 0; x < Width; ++x, In += 4, Out += 4) {
    const uint8_t alpha = In[3];
    Out[0] = Unpremultiply(In[2], alpha);
    Out[1] = Unpremultiply(In[1], alpha);
    Out[2] = Unpremultiply(In[0], alpha);
    Out[3] = alpha;
  }
}

// The neighbour nearest to Left + Above - AboveLeft, ties to Left, then Above. Written with
// selections only, so that the loop over a row vectorises.
inline int Paeth(int Left, int Above, int AboveLeft) {
  const int toLeft = std::abs(Above - AboveLeft), toAbove = std::abs(Left - AboveLeft);
  const int toAboveLeft = std::abs(Left + Above - 2 * AboveLeft);
  const int nearer = toAbove <= toAboveLeft ? Above : AboveLeft;
  return toLeft <= toAbove && toLeft <= toAboveLeft ? Left : nearer;
}

// What Type predicts for a byte from its neighbours: left, above and above-left.
template <TFilterType Type>
inline int Predicted(int Left, int Above, int AboveLeft) {
  if constexpr (Type == ftSub) return Left;
  if constexpr (Type == ftUp) return Above;
  if constexpr (Type == ftAverage) return (Left + Above) / 2;
  if constexpr (Type == ftPaeth) return Paeth(Left, Above, AboveLeft);
  return 0;
}

// Row filtered by Type against Prior (the row above, zeros above the first) into Out; returns
// the filtered bytes' sum read as signed bytes: small residues tend to compress best (the
// choice the PNG specification recommends).
template <TFilterType Type>
uint64_t FilterRow(const uint8_t* __restrict Row, const uint8_t* __restrict Prior, size_t Bytes,
                   uint8_t* __restrict Out) {
  // The first pixel has nothing to its left: zeros stand there.
  const size_t first = std::min<size_t>(BytesPerPixel, Bytes);
  for (size_t i = 0; i < first; ++i)
    Out[i] = uint8_t(Row[i] - Predicted<Type>(0, Prior[i], 0));
  for (size_t i = first; i < Bytes; ++i)
    Out[i] = uint8_t(Row[i] -
                     Predicted<Type>(Row[i - BytesPerPixel], Prior[i], Prior[i - BytesPerPixel]));
  uint64_t sum = 0;
  for (size_t i = 0; i < Bytes; ++i)
    sum += uint32_t(std::abs(int(int8_t(Out[i]))));
  return sum;
}

// A compressor of each level for each thread (the batch encodes on several), made once:
// making one clears tables larger than a 256-pixel icon's data.
libdeflate_compressor* Compressor(int Level) {
  thread_local std::unique_ptr<libdeflate_compressor, TCompressorFree> compressors[13];
  if (Level < 0 || Level > 12) return nullptr;
  auto& compressor = compressors[Level];
  if (!compressor) compressor.reset(libdeflate_alloc_compressor(Level));
  return compressor.get();
}

// The picture as PNG's filtered scanlines, a filter type byte before each row.
std::unique_ptr<uint8_t[]> FilteredRows(const uint8_t* Pixels, TImageSize Size, int Filters,
                                        size_t& Count) {
  using TFilter = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, uint8_t*);
  static constexpr TFilter filters[] = {FilterRow<ftNone>, FilterRow<ftSub>, FilterRow<ftUp>,
                                        FilterRow<ftAverage>, FilterRow<ftPaeth>};
  const size_t bytes = size_t(Size.Width) * BytesPerPixel;
  Count = (bytes + 1) * Size.Height;
  // Written in full below; left uncleared, its pages are touched once.
  auto out = std::make_unique_for_overwrite<uint8_t[]>(Count);
  std::vector<uint8_t> row(bytes), prior(bytes, 0), trial(bytes), best(bytes);
  for (int y = 0; y < Size.Height; ++y) {
    StraightRgba(Pixels + size_t(y) * bytes, Size.Width, row.data());
    uint8_t* line = out.get() + size_t(y) * (bytes + 1);
    uint64_t least = UINT64_MAX;
    for (const TFilterType type : {ftNone, ftSub, ftUp, ftAverage, ftPaeth}) {
      if (!(Filters & (1 << type))) continue;
      const uint64_t cost = filters[type](row.data(), prior.data(), bytes, trial.data());
      if (cost >= least) continue;
      least = cost;
      line[0] = type;
      trial.swap(best);
    }
    std::copy(best.begin(), best.end(), line + 1);
    row.swap(prior);
  }
  return out;
}

}  // namespace

// libdeflate level 3 with every row filter: for a 256-pixel icon a little smaller than zlib at
// level 3 through libpng (what was used before), in about three quarters of its time
// (BM_EncodeIconPngSettings); level 1 is a tenth larger again.
TPngSettings DefaultPngSettings() {
  return {3, pfAll};
}

std::optional<std::string> EncodePng(const uint8_t* Pixels, TImageSize Size,
                                     const TPngSettings& Settings) {
  if (Size.Width < 1 || Size.Height < 1 || int64_t{Size.Width} * Size.Height > MaxPicturePixels ||
      !(Settings.Filters & pfAll))
    return std::nullopt;
  libdeflate_compressor* compressor = Compressor(Settings.Level);
  if (!compressor) return std::nullopt;
  size_t count = 0;
  const std::unique_ptr<uint8_t[]> rows = FilteredRows(Pixels, Size, Settings.Filters, count);
  // Only the pages the compressed data reach are touched.
  const size_t bound = libdeflate_zlib_compress_bound(compressor, count);
  const auto data = std::make_unique_for_overwrite<uint8_t[]>(bound);
  const size_t packed = libdeflate_zlib_compress(compressor, rows.get(), count, data.get(), bound);
  if (packed == 0) return std::nullopt;

  std::string out("\x89PNG\r\n\x1A\n", 8);
  std::string header;
  PutBigEndian(header, uint32_t(Size.Width));
  PutBigEndian(header, uint32_t(Size.Height));
  // 8 bits a sample, colour type 6 (RGBA), deflate, adaptive filtering, no interlacing.
  header.append("\x08\x06\x00\x00\x00", 5);
  AppendChunk(out, "IHDR", header.data(), header.size());
  AppendChunk(out, "IDAT", data.get(), packed);
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace lx::detail
