#include "app/iconfiles/ico_writer.h"

#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/byte_order.h"
#include "app/iconfiles/icon_image.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

constexpr int kImageCount = 6;
constexpr uint32_t kInfoHeaderSize = 40;

// The AND mask of an icon bitmap: one bit per pixel, set where the pixel is fully transparent,
// rows from the bottom up, each padded to 4 bytes. Readers that ignore the alpha channel show
// the icon through it, and its size is part of the one the header's doubled height announces.
void AppendMask(std::string& Dib, const std::vector<TlxColor>& Pixels, uint32_t Size) {
  const size_t stride = (Size + 31) / 32 * 4;
  for (uint32_t row = Size; row-- > 0;) {
    std::string bits(stride, '\0');
    for (uint32_t x = 0; x < Size; ++x)
      if (ColorAlpha(Pixels[row * Size + x]) == 0) bits[x / 8] |= static_cast<char>(0x80 >> x % 8);
    Dib += bits;
  }
}

// A 40-byte bitmap info header, the rows from the bottom up, each pixel as the bytes blue,
// green, red, alpha, and the AND mask. The height is doubled: colour rows and mask rows.
std::string Dib(const TlxBitmap& Bitmap) {
  const auto size = static_cast<uint32_t>(Bitmap.Width());
  std::string dib;
  lx::detail::AppendLE32(dib, kInfoHeaderSize);
  lx::detail::AppendLE32(dib, size);
  lx::detail::AppendLE32(dib, 2 * size);
  lx::detail::AppendLE16(dib, 1);   // planes
  lx::detail::AppendLE16(dib, 32);  // bits per pixel
  lx::detail::AppendLE32(dib, 0);   // no compression
  lx::detail::AppendLE32(dib, size * size * 4);
  dib.append(16, '\0');  // resolution and colour counts
  const std::vector<TlxColor> pixels = lx::detail::StraightPixels(Bitmap);
  for (uint32_t row = size; row-- > 0;)
    for (uint32_t x = 0; x < size; ++x)
      lx::detail::AppendLE32(dib, pixels[row * size + x]);
  AppendMask(dib, pixels, size);
  return dib;
}

struct TIcoImage {
  int Size;
  std::string Data;
};

TIcoImage DibImage(const TlxBitmap& Bitmap) {
  return {Bitmap.Width(), Dib(Bitmap)};
}

// Width and height bytes of a directory entry: 0 stands for 256.
char EntrySize(int Size) {
  return static_cast<char>(Size >= 256 ? 0 : Size);
}

// The 256-pixel image as a PNG file, made by the default image filter.
std::string EncodePng(TlxBitmap& Source) {
  const std::unique_ptr<TlxBitmap> image = lx::detail::RedrawToSize(Source, 256);
  TMemoryStream png;
  // An icon without its largest image would be broken; better to keep whatever file was there.
  if (!CreateDefaultFilter()->SaveToStream(png, *image, "png", "") || png.Size() == 0)
    throw EWriteError("The 256-pixel icon image could not be encoded as PNG");
  return png.Bytes();
}

}  // namespace

void SaveIcoToStream(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64,
                     TlxBitmap& B128, TlxBitmap& B256, TStream& Stream) {
  const std::string png = EncodePng(B256);
  const std::unique_ptr<TlxBitmap> sized[] = {
      lx::detail::RedrawToSize(B16, 16), lx::detail::RedrawToSize(B32, 32),
      lx::detail::RedrawToSize(B48, 48), lx::detail::RedrawToSize(B64, 64),
      lx::detail::RedrawToSize(B128, 128)};
  lx::detail::WriteIco(
      Stream, {sized[0].get(), sized[1].get(), sized[2].get(), sized[3].get(), sized[4].get()},
      png);
}

void SaveIcoFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64, TlxBitmap& B128,
                 TlxBitmap& B256, const std::string& FileName) {
  SaveFileAtomically(FileName,
                     [&](TStream& Out) { SaveIcoToStream(B16, B32, B48, B64, B128, B256, Out); });
}

namespace lx::detail {

void WriteIco(TStream& Out, const std::array<const TlxBitmap*, 5>& Dibs, const std::string& Png) {
  // The 16-pixel image goes last; the images follow the directory in its order.
  const std::array<TIcoImage, kImageCount> images = {DibImage(*Dibs[1]),  DibImage(*Dibs[2]),
                                                     DibImage(*Dibs[3]),  DibImage(*Dibs[4]),
                                                     TIcoImage{256, Png}, DibImage(*Dibs[0])};
  std::string head;
  AppendLE16(head, 0);  // reserved
  AppendLE16(head, 1);  // icon
  AppendLE16(head, kImageCount);
  uint32_t offset = 6 + 16 * kImageCount;
  for (const TIcoImage& image : images) {
    head.push_back(EntrySize(image.Size));
    head.push_back(EntrySize(image.Size));
    head.append(2, '\0');  // colour count, reserved
    AppendLE16(head, 1);   // planes
    AppendLE16(head, 32);  // bits per pixel
    AppendLE32(head, static_cast<uint32_t>(image.Data.size()));
    AppendLE32(head, offset);
    offset += static_cast<uint32_t>(image.Data.size());
  }
  Out.WriteString(head);
  for (const TIcoImage& image : images)
    Out.WriteString(image.Data);
}

}  // namespace lx::detail
