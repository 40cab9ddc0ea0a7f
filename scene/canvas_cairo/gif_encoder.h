#pragma once
// GIF output with giflib: one image, a palette of at most 256 colours, and pixels of alpha
// below one half written as a transparent palette entry.

#include <cstdint>
#include <optional>
#include <string>

namespace lx::detail {

// Encodes Width x Height premultiplied BGRA pixels; nothing when giflib fails or a side
// exceeds what GIF can store (65535).
std::optional<std::string> EncodeGif(const uint8_t* Pixels, int Width, int Height);

}  // namespace lx::detail
