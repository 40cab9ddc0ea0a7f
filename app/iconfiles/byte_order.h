#pragma once
// Appending fixed-width integers in a stated byte order, whatever the host's.

#include <cstdint>
#include <string>

namespace lx::detail {

inline void AppendLE16(std::string& Out, uint16_t Value) {
  Out.push_back(static_cast<char>(Value & 0xFF));
  Out.push_back(static_cast<char>(Value >> 8));
}

inline void AppendLE32(std::string& Out, uint32_t Value) {
  AppendLE16(Out, Value & 0xFFFF);
  AppendLE16(Out, Value >> 16);
}

inline void AppendBE32(std::string& Out, uint32_t Value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    Out.push_back(static_cast<char>(Value >> shift));
}

}  // namespace lx::detail
