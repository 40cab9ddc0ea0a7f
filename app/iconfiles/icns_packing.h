#pragma once
// Run-length packing of the colour channels of Mac icon elements. A packed channel is a
// sequence of packets: a control byte 0..127 followed by that many plus one literal bytes, or
// a control byte 128..255 followed by one byte repeated (control - 125) times.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/core/color.h"

namespace lx::detail {

// Runs of three or more equal bytes become run packets; literal packets stop before four
// equal bytes, so three equal bytes amid literals stay literal.
std::string PackChannel(std::span<const uint8_t> Bytes);

// Splits the first literal packet of two or more bytes into two literal packets, making the
// packing one byte longer with the same content. False when there is no such packet.
bool SplitLiteralPacket(std::string& Packed);

// The red, green and blue channels of Pixels, each packed on its own, one after another.
std::string PackColourChannels(const std::vector<TlxColor>& Pixels);

}  // namespace lx::detail
