/*
 * Reads and writes .wisp files: a length-prefixed magic, a header (a reserved word, three floats,
 * a count of 12-byte extra records), then eight entries, each a reserved word, five layer slots
 * (presence flag, name block, PNG block) and a distortion. Reading loads the whole stream and
 * walks it with the bounds-checked TPackageReader; only StyleEntry's layers are decoded and only
 * its distortion kept. Writing builds the same layout in a string, with layers only in that entry.
 */
#include "app/styles/style_package.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "app/iconfiles/byte_order.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/bitmap_resample.h"
#include "scene/canvas_cairo/image_decode.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

constexpr std::string_view Magic = "WI_STYLE_FILE_4";
constexpr int EntryCount = 8;
// The one entry of the eight that carries the style.
constexpr int StyleEntry = 6;
// Written as the presence flag of a stored layer; the reader takes any nonzero value as present.
constexpr uint32_t Present = 0xFFFFFFFF;
constexpr int ExtraRecordSize = 12;
// Four 256 x 256 pictures take well under a megabyte; anything this big is no package.
constexpr int64_t MaxPackageBytes = int64_t{64} << 20;

// Reads the package's little-endian fields from a byte block, refusing to run past its end.
class TPackageReader {
 public:
  explicit TPackageReader(std::string_view Data) : Bytes(Data) {}

  // Assembled byte by byte, so the value is little-endian on any host and needs no alignment: the
  // bytes 01 02 00 00 give 0x0201.
  bool U32(uint32_t& Value) {
    if (Remaining() < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data() + At);
    Value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    At += 4;
    return true;
  }
  bool Float(float& Value) {
    uint32_t bits;
    if (!U32(bits)) return false;
    Value = std::bit_cast<float>(bits);
    return true;
  }
  // A length-prefixed block of bytes.
  bool Block(std::string_view& Value) {
    uint32_t length;
    if (!U32(length) || length > Remaining()) return false;
    Value = Bytes.substr(At, length);
    At += length;
    return true;
  }
  // Count is 64-bit, so a 32-bit record count times 12 cannot wrap before the check.
  bool Skip(uint64_t Count) {
    if (Count > Remaining()) return false;
    At += Count;
    return true;
  }

 private:
  uint64_t Remaining() const { return Bytes.size() - At; }
  std::string_view Bytes;
  size_t At = 0;
};

std::string LayerText(int Layer) {
  return std::string("the ") + StyleLayerName(TStyleLayer(Layer)) + " layer";
}

// A layer's picture: its header checked, then (when Reading says so) decoded at no more than
// the size every layer is kept at and brought to exactly that size.
std::unique_ptr<TlxBitmap> ReadLayer(std::string_view Data, int Layer, TLayerReading Reading) {
  using namespace lx::detail;
  TMemoryStream stream{std::string(Data)};
  try {
    const TImageSize size = ReadImageSize(stream);
    if (size.Width > MaxLayerSide || size.Height > MaxLayerSide)
      throw EStylePackageError(LayerText(Layer) + " is too large (" + std::to_string(size.Width) +
                               " \u00D7 " + std::to_string(size.Height) + ", limit " +
                               std::to_string(MaxLayerSide) + " \u00D7 " +
                               std::to_string(MaxLayerSide) + ")");
    // A probe stops once the size check has passed, and the package slot stays nullptr.
    if (Reading == lrProbe) return nullptr;
    stream.SetPosition(0);
    // Caps each side at 256 as the decode target: a 1024 x 100 picture asks for 256 x 100.
    const auto fit = [](TImageSize Upright) {
      return TImageSize{std::min(Upright.Width, StyleLayerSize),
                        std::min(Upright.Height, StyleLayerSize)};
    };
    TDecodedImage image = DecodeImage(stream, {fit, 0});
    auto picture = TlxBitmap::CreateEmpty();
    picture->TakePixels(std::move(image.Pixels), image.Size.Width, image.Size.Height);
    // Any other result, such as that 256 x 100 one, is resampled from its whole area into a new
    // 256 x 256 bitmap.
    if (image.Size == TImageSize{StyleLayerSize, StyleLayerSize}) return picture;
    auto scaled = std::make_unique<TlxBitmap>(StyleLayerSize, StyleLayerSize);
    ResampleInto(*scaled, *picture, {0, 0, float(image.Size.Width), float(image.Size.Height)});
    return scaled;
  } catch (const EImageDecodeError& e) {
    throw EStylePackageError(LayerText(Layer) + " does not decode (" + e.what() + ")");
  }
}

bool ReadDistortion(TPackageReader& In, TDistortion& Distortion) {
  uint32_t kind;
  if (!In.U32(kind)) return false;
  // Only the low byte of the kind word is kept: 0x102 reads as 2.
  Distortion.Kind = static_cast<uint8_t>(kind & 0xFF);
  for (TlxPoint& corner : Distortion.Corners)
    if (!In.Float(corner.X) || !In.Float(corner.Y)) return false;
  return In.Float(Distortion.Shift.X) && In.Float(Distortion.Shift.Y) &&
         In.Float(Distortion.Rotation);
}

// Every slot's blocks are read for bounds even when Keep is false, so damage in any entry fails
// the read; the name block is ignored, and only a kept entry decodes its layers and sets the
// distortion.
bool ReadEntry(TPackageReader& In, bool Keep, TLayerReading Reading, TStylePackage& Package) {
  uint32_t reserved;
  if (!In.U32(reserved)) return false;
  for (int layer = 0; layer < StyleLayerCount; ++layer) {
    uint32_t present;
    if (!In.U32(present)) return false;
    if (!present) continue;
    std::string_view name, data;
    if (!In.Block(name) || !In.Block(data)) return false;
    if (Keep) Package.Layers[layer] = ReadLayer(data, layer, Reading);
  }
  TDistortion distortion;
  if (!ReadDistortion(In, distortion)) return false;
  if (Keep) Package.Distortion = distortion;
  return true;
}

std::string EncodePng(TlxBitmap& Picture) {
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, Picture, "png", {}))
    throw EWriteError("Cannot encode a style layer as PNG");
  return png.Bytes();
}

void AppendFloat(std::string& Out, float Value) {
  lx::detail::AppendLE32(Out, std::bit_cast<uint32_t>(Value));
}

// With Full false, or for the shadow, a slot is one zero word, so an entry without layers takes 72
// bytes: the reserved word, five flags and 48 bytes of distortion.
void AppendEntry(std::string& Out, const TStylePackage& Package, bool Full) {
  lx::detail::AppendLE32(Out, 0);
  for (int layer = 0; layer < StyleLayerCount; ++layer) {
    TlxBitmap* picture = Full && layer != slShadow ? Package.Layers[layer].get() : nullptr;
    if (!picture) {
      lx::detail::AppendLE32(Out, 0);
      continue;
    }
    const std::string png = EncodePng(*picture);
    lx::detail::AppendLE32(Out, Present);
    lx::detail::AppendLE32(Out, 0);  // the name, always empty
    lx::detail::AppendLE32(Out, static_cast<uint32_t>(png.size()));
    Out += png;
  }
  const TDistortion& d = Package.Distortion;
  lx::detail::AppendLE32(Out, d.Kind);
  for (const TlxPoint& corner : d.Corners) {
    AppendFloat(Out, corner.X);
    AppendFloat(Out, corner.Y);
  }
  AppendFloat(Out, d.Shift.X);
  AppendFloat(Out, d.Shift.Y);
  AppendFloat(Out, d.Rotation);
}

}  // namespace

const char* StyleLayerName(TStyleLayer Layer) {
  static const char* const names[StyleLayerCount] = {"texture", "mask", "style", "top", "shadow"};
  return names[Layer];
}

TStylePackage ReadStylePackage(TStream& Stream, TLayerReading Reading) {
  // Checked before ReadRest, so an oversized stream is refused without being read into memory.
  if (Stream.Remaining() > MaxPackageBytes)
    throw EStylePackageError("too large for a style package");
  const std::string bytes = Stream.ReadRest();
  TPackageReader in(bytes);
  std::string_view magic;
  if (!in.Block(magic) || magic != Magic) throw EStylePackageError("not a style package");
  uint32_t reserved, extraCount;
  float unused;
  const auto cutShort = [] { return EStylePackageError("cut short or damaged"); };
  // The reserved word and the three floats are read only to be passed over; the extra records are
  // skipped unread.
  if (!in.U32(reserved) || !in.Float(unused) || !in.Float(unused) || !in.Float(unused) ||
      !in.U32(extraCount) || !in.Skip(uint64_t{extraCount} * ExtraRecordSize))
    throw cutShort();
  // The package is returned only after all eight entries parse, so any failure leaves the caller
  // with nothing.
  TStylePackage package;
  for (int entry = 0; entry < EntryCount; ++entry)
    if (!ReadEntry(in, entry == StyleEntry, Reading, package)) throw cutShort();
  return package;
}

void WriteStylePackage(TStream& Stream, const TStylePackage& Package) {
  std::string out;
  lx::detail::AppendLE32(out, static_cast<uint32_t>(Magic.size()));
  out += Magic;
  lx::detail::AppendLE32(out, 0);
  for (int i = 0; i < 3; ++i)
    AppendFloat(out, 0);
  lx::detail::AppendLE32(out, 0);
  for (int entry = 0; entry < EntryCount; ++entry)
    AppendEntry(out, Package, entry == StyleEntry);
  // The whole file is built first and written at once, so a layer that fails to encode raises
  // before Stream receives any byte.
  Stream.WriteString(out);
}
