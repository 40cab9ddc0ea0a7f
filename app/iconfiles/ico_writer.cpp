#include "app/iconfiles/ico_writer.h"

#include <algorithm>

#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/byte_order.h"
#include "app/iconfiles/icon_image.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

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

// Width and height bytes of a directory entry: 0 stands for 256.
char EntrySize(int Size) {
  return static_cast<char>(Size >= 256 ? 0 : Size);
}

// The image as a complete PNG file from the default image filter.
std::string EncodePng(TlxBitmap& Image) {
  TMemoryStream png;
  // An icon without one of its images would be broken; better to keep whatever file was there.
  if (!CreateDefaultFilter()->SaveToStream(png, Image, "png", "") || png.Size() == 0)
    throw EWriteError("The " + std::to_string(Image.Width()) +
                      "-pixel icon image could not be encoded as PNG");
  return png.Bytes();
}

}  // namespace

void SaveIcoToStream(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64,
                     TlxBitmap& B128, TlxBitmap& B256, TStream& Stream) {
  const std::unique_ptr<TlxBitmap> sized[] = {
      lx::detail::RedrawToSize(B16, 16),   lx::detail::RedrawToSize(B32, 32),
      lx::detail::RedrawToSize(B48, 48),   lx::detail::RedrawToSize(B64, 64),
      lx::detail::RedrawToSize(B128, 128), lx::detail::RedrawToSize(B256, 256)};
  TlxBitmap* const images[] = {sized[0].get(), sized[1].get(), sized[2].get(),
                               sized[3].get(), sized[4].get(), sized[5].get()};
  Stream.WriteString(BuildIco(images, ipLarge));
}

void SaveIcoFile(TlxBitmap& B16, TlxBitmap& B32, TlxBitmap& B48, TlxBitmap& B64, TlxBitmap& B128,
                 TlxBitmap& B256, const std::string& FileName) {
  SaveFileAtomically(FileName,
                     [&](TStream& Out) { SaveIcoToStream(B16, B32, B48, B64, B128, B256, Out); });
}

std::string BuildIco(std::span<TlxBitmap* const> Images, TIcoPng Png) {
  TMemoryStream out;
  lx::detail::WriteIconDirectory(out, 1, lx::detail::IconFileImages(Images, Png));
  return out.Bytes();
}

namespace lx::detail {

bool IsPngEntry(int Size, TIcoPng Png) {
  return Png == ipAll || (Png == ipLarge && Size >= 256);
}

std::string IconImageData(TlxBitmap& Image, bool Png) {
  return Png ? EncodePng(Image) : Dib(Image);
}

std::vector<TIconFileImage> IconFileImages(std::span<TlxBitmap* const> Images, TIcoPng Png) {
  std::vector<int> sizes;
  for (const TlxBitmap* image : Images)
    sizes.push_back(image->Width());
  std::vector<TIconFileImage> entries;
  for (const size_t i : DirectoryOrder(sizes))
    entries.push_back({sizes[i], IconImageData(*Images[i], IsPngEntry(sizes[i], Png))});
  return entries;
}

std::vector<size_t> DirectoryOrder(std::span<const int> Sizes) {
  std::vector<size_t> order(Sizes.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t A, size_t B) { return Sizes[A] < Sizes[B]; });
  if (!order.empty()) std::rotate(order.begin(), order.begin() + 1, order.end());
  return order;
}

void WriteIconDirectory(TStream& Out, uint16_t Type, const std::vector<TIconFileImage>& Images) {
  std::string head;
  AppendLE16(head, 0);  // reserved
  AppendLE16(head, Type);
  AppendLE16(head, static_cast<uint16_t>(Images.size()));
  auto offset = static_cast<uint32_t>(6 + 16 * Images.size());
  for (const TIconFileImage& image : Images) {
    head.push_back(EntrySize(image.Size));
    head.push_back(EntrySize(image.Size));
    head.append(2, '\0');  // colour count, reserved
    AppendLE16(head, image.Field4);
    AppendLE16(head, image.Field6);
    AppendLE32(head, static_cast<uint32_t>(image.Data.size()));
    AppendLE32(head, offset);
    offset += static_cast<uint32_t>(image.Data.size());
  }
  Out.WriteString(head);
  for (const TIconFileImage& image : Images)
    Out.WriteString(image.Data);
}

void WriteIco(TStream& Out, const std::array<const TlxBitmap*, 5>& Dibs, const std::string& Png) {
  // The 16-pixel image goes last; the images follow the directory in its order.
  WriteIconDirectory(Out, 1,
                     {{32, Dib(*Dibs[1])},
                      {48, Dib(*Dibs[2])},
                      {64, Dib(*Dibs[3])},
                      {128, Dib(*Dibs[4])},
                      {256, Png},
                      {16, Dib(*Dibs[0])}});
}

}  // namespace lx::detail
