#pragma once
// Style packages (".wisp" files): up to four layer pictures (texture, mask, background, front)
// and a distortion, as the gallery and the style editor keep them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/exceptions.h"
#include "scene/core/geometry.h"

class TStream;
class TlxBitmap;

// How the cropped picture is bent before the layers apply.
enum TDistortionKind : uint8_t { dkNone = 0, dkPerspective = 1, dkRotateShift = 2 };

// The layer roles, in package order. The shadow layer is read and kept but never used.
enum TStyleLayer { slTexture, slMask, slBackground, slFront, slShadow };
inline constexpr int StyleLayerCount = 5;
// The names the layers carry in a gallery item: "texture", "mask", "style", "top", "shadow".
const char* StyleLayerName(TStyleLayer Layer);

struct TDistortion {
  // Kept as read; kinds other than 1 and 2 render undistorted.
  uint8_t Kind = dkNone;
  // Perspective corners top-left, top-right, bottom-right, bottom-left, as fractions of the
  // icon size.
  std::array<TlxPoint, 4> Corners{TlxPoint{0, 0}, TlxPoint{1, 0}, TlxPoint{1, 1}, TlxPoint{0, 1}};
  // Rotation and shift: the shift as fractions of the icon size, the rotation in degrees.
  TlxPoint Shift;
  float Rotation = 0;
};

struct TStylePackage {
  // Decoded layers, each 256 x 256; absent layers are nullptr.
  std::array<std::unique_ptr<TlxBitmap>, StyleLayerCount> Layers;
  TDistortion Distortion;
};

// The side every layer is kept at.
inline constexpr int StyleLayerSize = 256;
// The largest side a layer picture may have by its header: anything larger would only cost
// time and memory before it is scaled down to 256.
inline constexpr int MaxLayerSide = 4096;

// What reading a package does with its layer pictures: decode them, or only check their
// headers (format and size) and leave them absent, for a listing that shows no picture.
enum TLayerReading { lrDecode, lrProbe };

// Why a package cannot be used, in a few words: "not a style package", "cut short", "the
// mask layer does not decode (damaged or truncated PNG)".
class EStylePackageError : public Exception {
 public:
  using Exception::Exception;
};

// Reads a package. A wrong magic, a count or length that runs past the end of the data, or
// a layer picture that does not decode or whose header says it is larger than MaxLayerSide
// on a side raises EStylePackageError: a damaged package adds no style. Layers of another
// size are scaled to 256 x 256, larger ones already while they decode.
TStylePackage ReadStylePackage(TStream& Stream, TLayerReading Reading = lrDecode);
// Writes a package: the texture, mask, background and front layers present as PNG, never the
// shadow, with the distortion in every entry. Raises when a picture cannot be encoded.
void WriteStylePackage(TStream& Stream, const TStylePackage& Package);
