#include "scene/objects/blur.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "scene/core/bitmap.h"

// Both passes run the same loop down the columns of a block of bytes, with all columns of the
// block advancing together one row at a time: every access runs along a row and the loop
// vectorises. The vertical pass runs it on strips of the bitmap; the horizontal pass on strips
// of rows turned on their side.

namespace {

constexpr int Channels = 4;
// The pixels across a strip: its running sums and saved rows stay in the first-level cache,
// and a strip of rows stays within the ways of a cache set even when the bitmap's rows lie a
// power of two apart.
constexpr int StripPixels = 16;

// Sum div Weight for every sum a window reaches (at most 255·Weight), by one 32 x 32-bit
// multiplication instead of a table of 256·Weight quotients: such a table outgrows the caches
// from radius 10 on, costs more to fill than the blur itself, and defeats vectorisation. With
// Shift = 31 + floor(log2 Weight) the rounded-up reciprocal fits 32 bits and errs by less than
// Sum / 2^Shift <= 255·Weight / 2^Shift, which stays below the 1/Weight that separates a
// quotient from the next one as long as 255·Weight < 2^30: for every radius up to 2050.
class TDivider {
 public:
  explicit TDivider(uint32_t Weight)
      : Shift(31 + std::bit_width(Weight) - 1),
        Reciprocal(uint32_t(((uint64_t{1} << Shift) + Weight - 1) / Weight)) {}
  uint8_t operator()(uint32_t Sum) const { return uint8_t(uint64_t{Sum} * Reciprocal >> Shift); }

 private:
  int Shift;
  uint32_t Reciprocal;
};

// A block of lines to blur in place: Height rows of Width bytes, Pitch bytes apart, each
// column of bytes a line of its own.
struct TLines {
  uint8_t* Bytes;
  size_t Width, Pitch;
  int Height;
  uint8_t* Row(int Y) const { return Bytes + size_t(Y) * Pitch; }
};

// The stack blur down the columns of blocks of lines. The running sums of a column are the
// weighted window (at most 255·(r + 1)², 32 bits), and the samples at and above its centre
// (leaving, their weights falling) and below it (entering, weights rising), each at most
// 255·(r + 1): 16 bits up to MaxBlurBitmapRadius, which lets twice as many share a vector.
class TLineBlur {
 public:
  TLineBlur(int Radius, size_t MaxWidth, int MaxHeight)
      : Radius(Radius),
        Divide(uint32_t(Radius + 1) * uint32_t(Radius + 1)),
        Sum(std::make_unique_for_overwrite<uint32_t[]>(MaxWidth)),
        Out(std::make_unique_for_overwrite<uint16_t[]>(MaxWidth)),
        In(std::make_unique_for_overwrite<uint16_t[]>(MaxWidth)),
        Saved(std::make_unique_for_overwrite<uint8_t[]>(MaxWidth *
                                                        size_t(std::min(Radius + 1, MaxHeight)))) {}

  void Run(const TLines& Lines);

 private:
  void Start(const TLines& Lines);
  void Emit(uint8_t* Row, size_t Width);
  void EmitAndSlide(uint8_t* Row, const uint8_t* Leaving, const uint8_t* Entering,
                    const uint8_t* Centre, size_t Width);

  int Radius;
  TDivider Divide;
  std::unique_ptr<uint32_t[]> Sum;
  std::unique_ptr<uint16_t[]> Out, In;
  // The last Radius + 1 rows as they were before the result overwrote them: they have yet to
  // leave the window.
  std::unique_ptr<uint8_t[]> Saved;
};

void TLineBlur::Run(const TLines& Lines) {
  const int height = Lines.Height, slots = std::min(Radius + 1, height);
  const auto row = [&](int y) { return Lines.Row(std::min(y, height - 1)); };
  const auto saved = [&](int y) { return Saved.get() + size_t(y % slots) * Lines.Width; };
  Start(Lines);
  for (int y = 0; y + 1 < height; ++y) {
    std::memcpy(saved(y), row(y), Lines.Width);
    // Above the top the window repeats row 0, which stays saved until row Radius + 1.
    EmitAndSlide(row(y), saved(std::max(y - Radius, 0)), row(y + Radius + 1), row(y + 1),
                 Lines.Width);
  }
  Emit(row(height - 1), Lines.Width);
}

// The window of row 0: row 0 itself for the centre and every row above, then rows 1..Radius,
// those past the bottom being copies of the last row.
void TLineBlur::Start(const TLines& Lines) {
  const uint32_t r1 = uint32_t(Radius) + 1;
  const uint8_t* first = Lines.Row(0);
  for (size_t j = 0; j < Lines.Width; ++j) {
    Sum[j] = first[j] * (r1 * (r1 + 1) / 2);
    Out[j] = uint16_t(first[j] * r1);
    In[j] = 0;
  }
  const int inside = std::min(Radius, Lines.Height - 1);
  for (int i = 1; i <= inside; ++i) {
    const uint8_t* row = Lines.Row(i);
    for (size_t j = 0; j < Lines.Width; ++j) {
      In[j] += row[j];
      Sum[j] += (r1 - uint32_t(i)) * row[j];
    }
  }
  // The copies of the last row for i = inside + 1 .. Radius, weights Radius - inside .. 1.
  const uint32_t copies = uint32_t(Radius - inside), weights = copies * (copies + 1) / 2;
  const uint8_t* last = Lines.Row(Lines.Height - 1);
  for (size_t j = 0; j < Lines.Width; ++j) {
    In[j] += uint16_t(copies * last[j]);
    Sum[j] += weights * last[j];
  }
}

void TLineBlur::Emit(uint8_t* __restrict Row, size_t Width) {
  const uint32_t* __restrict sum = Sum.get();
  const TDivider divide = Divide;
  for (size_t j = 0; j < Width; ++j)
    Row[j] = divide(sum[j]);
}

// Writes the result of every window into Row, then moves the windows one row down: Leaving
// drops out at the top, Entering comes in at the bottom, and Centre (the next row's own
// sample) passes from the entering to the leaving half.
void TLineBlur::EmitAndSlide(uint8_t* __restrict Row, const uint8_t* __restrict Leaving,
                             const uint8_t* __restrict Entering, const uint8_t* __restrict Centre,
                             size_t Width) {
  uint32_t* __restrict sum = Sum.get();
  uint16_t* __restrict out = Out.get();
  uint16_t* __restrict in = In.get();
  const TDivider divide = Divide;
  for (size_t j = 0; j < Width; ++j) {
    const uint32_t s = sum[j];
    Row[j] = divide(s);
    const uint16_t o = out[j] - Leaving[j], i = in[j] + Entering[j];
    sum[j] = s + i - out[j];
    out[j] = o + Centre[j];
    in[j] = i - Centre[j];
  }
}

// Copies Count rows of Width pixels into Strip as Width rows of Count pixels, and back. Both
// walk the bitmap along its rows, which may lie a power of two apart and so share cache sets.
void TurnStrip(const TlxColor* Rows, int Width, int Count, TlxColor* Strip) {
  for (int y = 0; y < Count; ++y)
    for (int x = 0; x < Width; ++x)
      Strip[size_t(x) * Count + y] = Rows[size_t(y) * Width + x];
}

void UnturnStrip(const TlxColor* Strip, int Width, int Count, TlxColor* Rows) {
  for (int y = 0; y < Count; ++y)
    for (int x = 0; x < Width; ++x)
      Rows[size_t(y) * Width + x] = Strip[size_t(x) * Count + y];
}

void BlurRows(TlxColor* Pixels, int Width, int Height, TLineBlur& Blur) {
  auto strip = std::make_unique_for_overwrite<TlxColor[]>(size_t(Width) * StripPixels);
  for (int y = 0; y < Height; y += StripPixels) {
    const int count = std::min(StripPixels, Height - y);
    TlxColor* rows = Pixels + size_t(y) * Width;
    TurnStrip(rows, Width, count, strip.get());
    const size_t bytes = size_t(count) * Channels;
    Blur.Run({reinterpret_cast<uint8_t*>(strip.get()), bytes, bytes, Width});
    UnturnStrip(strip.get(), Width, count, rows);
  }
}

void BlurColumns(TlxColor* Pixels, int Width, int Height, TLineBlur& Blur) {
  auto* bytes = reinterpret_cast<uint8_t*>(Pixels);
  const size_t pitch = size_t(Width) * Channels;
  for (int x = 0; x < Width; x += StripPixels) {
    const size_t columns = size_t(std::min(StripPixels, Width - x));
    Blur.Run({bytes + size_t(x) * Channels, columns * Channels, pitch, Height});
  }
}

}  // namespace

void BlurBitmap(TlxBitmap& Bitmap, int Radius) {
  if (Radius <= 0 || !Bitmap.Bits()) return;
  Radius = std::min(Radius, MaxBlurBitmapRadius);
  const int width = Bitmap.Width(), height = Bitmap.Height();
  TLineBlur blur(Radius, size_t(StripPixels) * Channels, std::max(width, height));
  BlurRows(Bitmap.Bits(), width, height, blur);
  BlurColumns(Bitmap.Bits(), width, height, blur);
  Bitmap.NeedUpdate = true;
}
