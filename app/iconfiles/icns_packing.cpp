#include "app/iconfiles/icns_packing.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t kMaxRun = 130;
constexpr size_t kMaxLiteral = 128;
constexpr uint8_t kRunBias = 125;

// How many bytes from P on equal Bytes[P], at most Cap.
size_t RunLength(std::span<const uint8_t> Bytes, size_t P, size_t Cap) {
  const size_t end = std::min(Bytes.size(), P + Cap);
  size_t q = P + 1;
  while (q < end && Bytes[q] == Bytes[P])
    ++q;
  return q - P;
}

// From P up to the first position where four equal bytes begin, or the end; at most 128.
size_t LiteralLength(std::span<const uint8_t> Bytes, size_t P) {
  const size_t end = std::min(Bytes.size(), P + kMaxLiteral);
  size_t q = P + 1;
  while (q < end && RunLength(Bytes, q, 4) < 4)
    ++q;
  return q - P;
}

// Readers (Pillow among them) take a colour element whose packed channels are exactly three
// bytes per pixel long for unpacked data.
bool LooksUnpacked(size_t PackedLength, size_t PixelCount) {
  return PackedLength == 3 * PixelCount;
}

}  // namespace

namespace lx::detail {

std::string PackChannel(std::span<const uint8_t> Bytes) {
  std::string packed;
  size_t p = 0;
  while (p < Bytes.size()) {
    const size_t run = RunLength(Bytes, p, kMaxRun);
    if (run >= 3) {
      packed.push_back(static_cast<char>(run + kRunBias));
      packed.push_back(static_cast<char>(Bytes[p]));
      p += run;
      continue;
    }
    const size_t length = LiteralLength(Bytes, p);
    packed.push_back(static_cast<char>(length - 1));
    packed.append(reinterpret_cast<const char*>(Bytes.data() + p), length);
    p += length;
  }
  return packed;
}

bool SplitLiteralPacket(std::string& Packed) {
  for (size_t p = 0; p < Packed.size(); p += 2) {
    const auto control = static_cast<uint8_t>(Packed[p]);
    // A run packet and a one-byte literal packet are both two bytes long.
    if (control == 0 || control >= 128) continue;
    // [L-1][b0 b1 ...] becomes [0][b0][L-2][b1 ...].
    Packed[p] = 0;
    Packed.insert(p + 2, 1, static_cast<char>(control - 1));
    return true;
  }
  return false;
}

std::string PackColourChannels(const std::vector<TlxColor>& Pixels) {
  std::array<std::string, 3> channels;
  std::vector<uint8_t> bytes(Pixels.size());
  for (size_t c = 0; c < channels.size(); ++c) {
    static constexpr uint8_t (*kChannel[])(TlxColor) = {ColorRed, ColorGreen, ColorBlue};
    std::transform(Pixels.begin(), Pixels.end(), bytes.begin(), kChannel[c]);
    channels[c] = PackChannel(bytes);
  }
  if (LooksUnpacked(channels[0].size() + channels[1].size() + channels[2].size(), Pixels.size())) {
    // A total of exactly three bytes per pixel always holds a literal packet of two bytes or
    // more (runs shorten the data more than lone literal bytes lengthen it), so one split
    // makes the length unambiguous.
    for (std::string& channel : channels)
      if (SplitLiteralPacket(channel)) break;
  }
  return channels[0] + channels[1] + channels[2];
}

}  // namespace lx::detail
