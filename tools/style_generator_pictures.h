#pragma once
// Pictures drawn by the style generator: the start picture the program shows before the user
// loads one, and a second, lighter picture that the contact sheet tries every style on.

#include <memory>

class TlxBitmap;

namespace stylegen {

// A mountain lake at sunset, 1024 x 768.
std::unique_ptr<TlxBitmap> DrawLandscape();
// A pink flower before a pale green, out-of-focus garden, 1024 x 768.
std::unique_ptr<TlxBitmap> DrawFlower();

}  // namespace stylegen
