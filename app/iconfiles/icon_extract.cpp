/*
 * Turns every image of a Windows icon or cursor, or of a Mac icon file, into a complete PNG file,
 * choosing the reader by the first bytes. Windows images go through the shared icon reader and are
 * re-encoded. Mac elements are split by their 8-byte headers. Packed colour elements are then
 * joined with their mask, PNG elements are kept as they are, and JPEG 2000 elements are decoded
 * and re-encoded. An image that fails goes to Skipped with its reason, and extraction continues.
 */
#include "app/iconfiles/icon_extract.h"

#include <map>

#include "app/iconfiles/jp2_decoder.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/canvas_cairo/ico_reader.h"
#include "scene/canvas_cairo/png_encoder.h"
#include "scene/core/color.h"

namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";
// No icon element is larger; a few damaged bytes must not make the reader decode gigabytes.
constexpr int MaxSide = 4096;

std::string PngOf(const TlxColor* Pixels, int Width, int Height) {
  const auto png = lx::detail::EncodePng(reinterpret_cast<const uint8_t*>(Pixels), {Width, Height});
  if (!png) throw EWriteError("Cannot encode an extracted image as PNG");
  return *png;
}

TExtraction ExtractIco(std::string_view Data) {
  TExtraction out;
  TMemoryStream in{std::string(Data)};
  for (const lx::detail::TIconEntry& entry : lx::detail::ReadIconImages(in)) {
    // The name only labels a Skipped line; a decoded image takes its size from the decoded pixels.
    const std::string name = std::to_string(entry.Width) + " \u00D7 " +
                             std::to_string(entry.Height) + (entry.Png ? " PNG" : " bitmap");
    try {
      const lx::detail::TDecodedImage image = lx::detail::DecodeIconEntry(in, entry, {});
      out.Images.push_back({image.Size.Width,
                            image.Size.Height,
                            entry.BitCount,
                            {},
                            PngOf(image.Pixels.get(), image.Size.Width, image.Size.Height)});
    } catch (const Exception& e) {
      out.Skipped.push_back(name + ": " + e.what());
    }
  }
  return out;
}

// Reads a big-endian 32-bit value at Pos without a bounds check: 00 00 01 00 gives 256.
uint32_t Be32(std::string_view Data, size_t Pos) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(Data[Pos + i]);
  return value;
}

// Count bytes unpacked from the run-length packets of Packed; nothing when they run short.
std::string Unpack(std::string_view Packed, size_t Count) {
  std::string bytes;
  bytes.reserve(Count);
  // A control byte under 128 copies the next control + 1 bytes. A control of 128 or more repeats
  // the next byte control − 125 times, so 0x80 gives 3 copies and 0xFF gives 130.
  for (size_t at = 0; bytes.size() < Count && at < Packed.size();) {
    const auto control = static_cast<uint8_t>(Packed[at++]);
    if (control < 128) {
      const size_t n = std::min<size_t>(control + 1, Packed.size() - at);
      bytes.append(Packed.substr(at, n));
      at += n;
    } else if (at < Packed.size()) {
      // A repeat control with no byte after it is dropped.
      bytes.append(size_t(control) - 125, Packed[at++]);
    }
  }
  // A short result comes back empty, which PackedImage treats as failure; a run that overshoots
  // Count is cut back.
  if (bytes.size() < Count) return {};
  bytes.resize(Count);
  return bytes;
}

// The run-length colour elements (and the packed ARGB ones) with their side and mask.
struct TPackedType {
  std::string_view Type;
  int Side;
  std::string_view Mask;  // empty for ARGB, which packs its own alpha first
};
constexpr TPackedType PackedTypes[] = {
    {"is32", 16, "s8mk"},  {"il32", 32, "l8mk"}, {"ih32", 48, "h8mk"},
    {"it32", 128, "t8mk"}, {"ic04", 16, ""},     {"ic05", 32, ""},
};
constexpr std::string_view ImageTypes[] = {"icp4", "icp5", "icp6", "ic07", "ic08", "ic09",
                                           "ic10", "ic11", "ic12", "ic13", "ic14"};
constexpr std::string_view OldTypes[] = {"ics#", "ICN#", "ich#", "icm#", "ics4", "icl4",
                                         "ich4", "icm4", "ics8", "icl8", "ich8", "icm8"};

template <class List>
bool Among(const List& Types, std::string_view Type) {
  for (const auto& type : Types)
    if (type == Type) return true;
  return false;
}

TExtractedImage PackedImage(const TPackedType& Kind, std::string_view Body,
                            const std::map<std::string, std::string_view>& Elements) {
  const size_t count = size_t(Kind.Side) * Kind.Side;
  const bool argb = Kind.Mask.empty();
  // An ARGB element may begin with the four letters "ARGB", which are not packed data.
  if (argb && Body.starts_with("ARGB")) Body.remove_prefix(4);
  if (Kind.Type == "it32" && Body.size() >= 4) Body.remove_prefix(4);  // four zero bytes
  // The channels unpack as whole planes, each count bytes long: three colour planes, with an alpha
  // plane first for ARGB. For "ic04" that is 16 × 16 × 4 = 1024 bytes.
  const std::string channels = Unpack(Body, count * (argb ? 4 : 3));
  if (channels.empty()) throw EReadError("its packed channels run short");
  std::string_view alpha;
  if (argb) alpha = std::string_view(channels).substr(0, count);
  const auto mask = argb ? Elements.end() : Elements.find(std::string(Kind.Mask));
  // A mask element shorter than one byte per pixel is ignored, and the image stays opaque; no mask
  // is looked up for ARGB.
  if (mask != Elements.end() && mask->second.size() >= count) alpha = mask->second;
  const size_t first = argb ? count : 0;
  std::vector<TlxColor> pixels(count);
  for (size_t i = 0; i < count; ++i) {
    // Channel c of pixel i sits at first + c × count + i, where first skips an ARGB element's
    // alpha plane.
    const auto at = [&](size_t Channel) { return uint8_t(channels[first + Channel * count + i]); };
    pixels[i] =
        ColorPremultiply(MakeColor(at(0), at(1), at(2), alpha.empty() ? 255 : uint8_t(alpha[i])));
  }
  return {Kind.Side, Kind.Side, 0, std::string(Kind.Type),
          PngOf(pixels.data(), Kind.Side, Kind.Side)};
}

TExtractedImage PictureImage(std::string_view Type, std::string_view Body) {
  // PNG data are returned byte for byte; only the header is read, for the size.
  if (Body.starts_with(PngSignature)) {
    TMemoryStream in{std::string(Body)};
    const lx::detail::TImageSize size = lx::detail::ReadImageSize(in);
    if (size.Width < 1 || size.Height < 1) throw EReadError("its PNG has no pixels");
    return {size.Width, size.Height, 0, std::string(Type), std::string(Body)};
  }
  if (!lx::detail::IsJpeg2000(Body)) throw EReadError("neither PNG nor JPEG 2000");
  const lx::detail::TJp2Result jp2 = lx::detail::DecodeJpeg2000(Body, MaxSide);
  if (!jp2.Decoded || jp2.Pixels.empty()) throw EReadError("its JPEG 2000 does not decode");
  return {jp2.Width, jp2.Height, 0, std::string(Type),
          PngOf(jp2.Pixels.data(), jp2.Width, jp2.Height)};
}

TExtraction ExtractIcns(std::string_view Data) {
  // Element types in file order, with their data; a mask may come before or after its colours.
  std::vector<std::pair<std::string, std::string_view>> order;
  std::map<std::string, std::string_view> elements;
  // The total length at offset 4 is used only up to the data's size; the caller has ensured that 8
  // bytes exist.
  const size_t end = std::min<size_t>(Data.size(), Be32(Data, 4));
  // Each element is a 4-byte type and a 4-byte length that counts those 8 bytes. A length under 8
  // or past the end stops the walk, and the elements already read are kept.
  for (size_t at = 8; at + 8 <= end;) {
    const uint32_t length = Be32(Data, at + 4);
    if (length < 8 || length > end - at) break;
    const std::string type(Data.substr(at, 4));
    order.emplace_back(type, Data.substr(at + 8, length - 8));
    // emplace keeps the first element of each type for the mask lookups, while order still lists
    // every element.
    elements.emplace(type, Data.substr(at + 8, length - 8));
    at += length;
  }
  TExtraction out;
  // Elements in none of the lists, mask elements among them, give neither an image nor a Skipped
  // line.
  for (const auto& element : order) {
    // Named references rather than a structured binding: clang 14 cannot capture bindings.
    const auto& type = element.first;
    const auto& body = element.second;
    try {
      const auto packed = std::find_if(std::begin(PackedTypes), std::end(PackedTypes),
                                       [&](const TPackedType& P) { return P.Type == type; });
      if (packed != std::end(PackedTypes))
        out.Images.push_back(PackedImage(*packed, body, elements));
      else if (Among(ImageTypes, type))
        out.Images.push_back(PictureImage(type, body));
      else if (Among(OldTypes, type))
        out.Skipped.push_back(type + ": images of 1, 4 or 8 bits are not extracted");
    } catch (const Exception& e) {
      out.Skipped.push_back(type + ": " + e.what());
    }
  }
  return out;
}

}  // namespace

TExtraction ExtractIconImages(std::string_view Data) {
  // "icns" data also need 8 bytes, because ExtractIcns reads the total length at offset 4.
  if (Data.size() >= 8 && Data.starts_with("icns")) return ExtractIcns(Data);
  if (Data.starts_with(std::string_view("\0\0\1\0", 4)) ||
      Data.starts_with(std::string_view("\0\0\2\0", 4)))
    return ExtractIco(Data);
  throw EReadError("neither a Windows icon or cursor nor a Mac icon");
}
