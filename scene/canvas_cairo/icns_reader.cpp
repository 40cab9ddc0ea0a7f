#include "scene/canvas_cairo/icns_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "runtime/stream.h"
#include "scene/canvas_cairo/decode_target.h"
#include "scene/canvas_cairo/png_decoder.h"

namespace lx::detail {
namespace {

constexpr std::string_view Format = "icns";

enum TElementKind { ekPacked, ekPicture };

struct TElementType {
  std::string_view Type;
  TElementKind Kind;
  int Side;
  std::string_view Mask;  // the 8-bit mask of a packed element
};

constexpr TElementType ElementTypes[] = {
    {"is32", ekPacked, 16, "s8mk"},  {"il32", ekPacked, 32, "l8mk"}, {"ih32", ekPacked, 48, "h8mk"},
    {"it32", ekPacked, 128, "t8mk"}, {"icp4", ekPicture, 16, ""},    {"icp5", ekPicture, 32, ""},
    {"icp6", ekPicture, 64, ""},     {"ic07", ekPicture, 128, ""},   {"ic08", ekPicture, 256, ""},
    {"ic09", ekPicture, 512, ""},    {"ic10", ekPicture, 1024, ""},  {"ic11", ekPicture, 32, ""},
    {"ic12", ekPicture, 64, ""},     {"ic13", ekPicture, 256, ""},   {"ic14", ekPicture, 512, ""},
    {"ic04", ekPicture, 16, ""},     {"ic05", ekPicture, 32, ""},
};

uint32_t BigEndian32(std::string_view Bytes) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<uint8_t>(Bytes[i]);
  return value;
}

struct TElement {
  std::string_view Type;
  std::string_view Data;
};

// The elements whose bytes lie inside the file, in file order.
std::vector<TElement> ReadElements(std::string_view File) {
  if (File.size() < 8) ThrowDamaged(Format);
  // The declared length bounds the elements; a file longer than it has trailing bytes.
  File = File.substr(0, std::min<size_t>(File.size(), BigEndian32(File.substr(4))));
  std::vector<TElement> elements;
  for (size_t at = 8; at + 8 <= File.size();) {
    const uint32_t length = BigEndian32(File.substr(at + 4));
    if (length < 8 || length > File.size() - at) break;
    elements.push_back({File.substr(at, 4), File.substr(at + 8, length - 8)});
    at += length;
  }
  return elements;
}

// Unpacks one channel of Count bytes from Packed, onward from At, into every fourth byte of
// Out; false when the packets run past the data or past Count.
bool UnpackChannel(std::string_view Packed, size_t& At, uint8_t* Out, size_t Count) {
  size_t written = 0;
  while (written < Count) {
    if (At >= Packed.size()) return false;
    const uint8_t control = static_cast<uint8_t>(Packed[At++]);
    if (control < 128) {
      const size_t n = control + 1u;
      if (n > Count - written || n > Packed.size() - At) return false;
      for (size_t i = 0; i < n; ++i)
        Out[4 * written++] = static_cast<uint8_t>(Packed[At++]);
    } else {
      const size_t n = control - 125u;
      if (n > Count - written || At >= Packed.size()) return false;
      const uint8_t value = static_cast<uint8_t>(Packed[At++]);
      for (size_t i = 0; i < n; ++i)
        Out[4 * written++] = value;
    }
  }
  return true;
}

// A candidate picture: an element that can be decoded, and its side.
struct TCandidate {
  const TElementType* Type = nullptr;
  std::string_view Data;
  std::string_view Mask;  // packed elements only; empty: opaque
  TImageSize Size;
  bool Png = false;
};

bool IsPngData(std::string_view Data) {
  return IsPng(Data.substr(0, 8));
}

// Every element that can be decoded, best first: the largest, PNG before packed pixels.
std::vector<TCandidate> Candidates(const std::vector<TElement>& Elements) {
  std::vector<TCandidate> candidates;
  for (const TElement& element : Elements) {
    const auto type = std::find_if(std::begin(ElementTypes), std::end(ElementTypes),
                                   [&](const TElementType& T) { return T.Type == element.Type; });
    if (type == std::end(ElementTypes)) continue;
    TCandidate candidate{type, element.Data, {}, {type->Side, type->Side}, false};
    if (IsPngData(element.Data)) {
      try {
        TMemoryStream png{std::string(element.Data)};
        candidate.Size = PngSize(png);
        candidate.Png = true;
      } catch (const EImageDecodeError&) {
        continue;
      }
    } else if (type->Kind == ekPicture && !element.Data.starts_with("ARGB")) {
      continue;  // JPEG 2000, or nothing we know
    }
    if (type->Kind == ekPacked) {
      const size_t maskSize = size_t(type->Side) * type->Side;
      for (const TElement& mask : Elements)
        if (mask.Type == type->Mask && mask.Data.size() == maskSize) candidate.Mask = mask.Data;
    }
    candidates.push_back(candidate);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& A, const TCandidate& B) {
                     const int64_t a = int64_t{A.Size.Width} * A.Size.Height,
                                   b = int64_t{B.Size.Width} * B.Size.Height;
                     return a != b ? a > b : A.Png && !B.Png;
                   });
  return candidates;
}

// Straight B, G, R, A pixels of a packed or ARGB element; nothing when its data are damaged.
std::optional<std::vector<uint8_t>> Unpacked(const TCandidate& Candidate) {
  const size_t count = size_t(Candidate.Size.Width) * Candidate.Size.Height;
  std::vector<uint8_t> pixels(count * 4, 255);
  std::string_view data = Candidate.Data;
  size_t at = 0;
  // Byte offsets of the channels in B, G, R, A order, as they come.
  std::vector<int> channels{2, 1, 0};
  if (data.starts_with("ARGB")) {
    at = 4;
    channels = {3, 2, 1, 0};
  } else if (Candidate.Type->Type == "it32") {
    at = 4;  // four zero bytes before the channels
  }
  for (const int channel : channels)
    if (!UnpackChannel(data, at, pixels.data() + channel, count)) return std::nullopt;
  if (!Candidate.Mask.empty())
    for (size_t i = 0; i < count; ++i)
      pixels[4 * i + 3] = static_cast<uint8_t>(Candidate.Mask[i]);
  return pixels;
}

std::optional<TDecodedImage> Decoded(const TCandidate& Candidate, const TDecodeOptions& Options) {
  if (Candidate.Png) {
    try {
      TMemoryStream png{std::string(Candidate.Data)};
      return DecodePng(png, Options);
    } catch (const EImageDecodeError&) {
      return std::nullopt;
    }
  }
  const auto pixels = Unpacked(Candidate);
  if (!pixels) return std::nullopt;
  const bool opaque = Candidate.Mask.empty() && !Candidate.Data.starts_with("ARGB");
  TDecodeTarget target({Candidate.Size, {}, opaque, false}, {},
                       ChosenSize(Options.Choose, Candidate.Size));
  target.CommitRows(pixels->data(), size_t(Candidate.Size.Width) * 4, TDecodeTarget::coBgra);
  return target.Finish(Options.QuarterTurns);
}

}  // namespace

bool IsIcns(std::string_view Head) {
  return Head.starts_with("icns");
}

TDecodedImage DecodeIcns(TStream& Stream, const TDecodeOptions& Options) {
  const std::string file = ReadEncoded(Stream);
  for (const TCandidate& candidate : Candidates(ReadElements(file)))
    if (auto image = Decoded(candidate, Options)) return std::move(*image);
  ThrowDamaged(Format);
}

TImageSize IcnsSize(TStream& Stream) {
  const std::string file = ReadEncoded(Stream);
  const std::vector<TCandidate> candidates = Candidates(ReadElements(file));
  if (candidates.empty()) ThrowDamaged(Format);
  return candidates.front().Size;
}

}  // namespace lx::detail
