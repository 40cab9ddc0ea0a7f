#pragma once
// The icon set: one finished bitmap for each icon size.

#include <array>

class TlxBitmap;

inline constexpr std::array<int, 6> IconSizes{16, 32, 48, 64, 128, 256};

// The bitmaps of the sizes 16, 32, 48, 64, 128 and 256, in that order.
using TIconSet = std::array<TlxBitmap*, 6>;
