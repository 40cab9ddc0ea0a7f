#pragma once
// The pieces every icon set is made of: its files, each named by its place in the set's
// folder and made from the icon at the sizes it needs, and the opaque compositions that
// platforms which refuse transparency ask for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/core/color.h"

class TlxBitmap;

// The icon at Size x Size pixels; a set asks for each size it needs.
using TImageOfSize = std::function<TlxBitmap&(int Size)>;

// One file of an icon set.
struct TSetFile {
  // Below the set's folder, with "/" between folders.
  std::string Path;
  // The file's bytes, made from the icon.
  std::function<std::string(const TImageOfSize& Icons)> Make;
};

// The background of opaque icons where none is given: opaque white.
inline constexpr TlxColor DefaultIconBackground = 0xFFFFFFFF;

// A Size x Size opaque picture: Background, with the icon drawn at Inner x Inner pixels in
// its centre (Inner = Size: the whole picture), over it.
std::unique_ptr<TlxBitmap> OnBackground(const TImageOfSize& Icons, int Size, int Inner,
                                        TlxColor Background);
// The image as a PNG file from the default image filter; raises EWriteError naming Path when
// it cannot be encoded.
std::string PngFile(TlxBitmap& Image, const std::string& Path);
// The opaque image as a PNG of colour type RGB, without an alpha channel: stores such as App
// Store Connect refuse any icon that has one, however opaque. Raises EWriteError naming Path.
std::string OpaquePngFile(const TlxBitmap& Image, const std::string& Path);
// A file of the icon at Size pixels as a PNG.
TSetFile PngOfSize(const std::string& Path, int Size);
