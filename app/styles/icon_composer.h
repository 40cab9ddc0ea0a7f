#pragma once
// The icon composition pipeline: the square selected on the source picture, rendered through
// an icon style (distortion, texture, mask, background and front layers) at 256 x 256 for the
// icons, or at 48 x 48 for a gallery preview.

#include <array>
#include <memory>

#include "app/styles/style_package.h"
#include "scene/core/geometry.h"

class TlxBitmap;
class TlxBitmapPyramid;

// The pictures of one resolution of a style; absent layers are nullptr. The full resolution
// holds 256 x 256 layers, the preview resolution 48 x 48 ones.
struct TStyleLayers {
  TlxBitmap* Texture = nullptr;
  TlxBitmap* Mask = nullptr;
  TlxBitmap* Background = nullptr;
  TlxBitmap* Front = nullptr;
};

// A style as the pipeline reads it.
struct TStyleView {
  TStyleLayers Full;
  TStyleLayers Preview;
  TDistortion Distortion;
};

inline constexpr int PreviewSize = 48;
inline constexpr int FullSize = 256;

class TIconComposer {
 public:
  TIconComposer();
  ~TIconComposer();

  // The picture and the selection on it, given in the coordinates of the picture shown
  // DisplayWidth wide (the picture's aspect ratio kept). The crops read the picture's halving
  // that suits their scale, so a small crop of a large picture reads few pixels. The picture
  // must outlive its use.
  void SetSource(TlxBitmapPyramid& Picture, const TlxRect& Selection, float DisplayWidth);
  // The next rendering of each size crops afresh (the picture, the view or the selection
  // changed); the renderings after it reuse that crop.
  void MarkCropDirty() { FullDirty = PreviewDirty = true; }

  // Renders the selection through Style into Destination: a 48-pixel-wide destination gets
  // the gallery preview, any other the 256 x 256 rendering.
  void RenderStyle(TlxBitmap& Destination, const TStyleView& Style);
  // The selection scaled to 256 x 256 without a style, cropped afresh when dirty.
  TlxBitmap& Crop256();

 private:
  TlxBitmap& Crop(int Size);
  void BuildCrop(TlxBitmap& Target, int Size);

  TlxBitmapPyramid* Pyramid = nullptr;
  TlxRect Selection;
  float DisplayWidth = 0;
  bool FullDirty = true;
  bool PreviewDirty = true;
  std::unique_ptr<TlxBitmap> CropFull;
  std::unique_ptr<TlxBitmap> CropPreview;
};

// The style's steps on a crop already made, S x S (48 for the gallery preview's layers, else
// 256): what RenderStyle does after cropping.
void RenderStyleOnCrop(TlxBitmap& Destination, const TlxBitmap& Crop, const TStyleLayers& Layers,
                       const TDistortion& Distortion);
// A package's full-size layers as the pipeline reads them (valid while Package lives).
TStyleLayers FullLayersOf(const TStylePackage& Package);

// The pipeline's steps on their own, each on an S x S destination.
// Bends Crop into Destination as the distortion says (kind 0: a copy).
void ApplyDistortion(TlxBitmap& Destination, const TlxBitmap& Crop, const TDistortion& Distortion);
// Changes the lightness of every pixel by the texture's brightness against its reference:
// the top-left pixel's blue byte at full size (no change when that is 0), 128 of the green
// byte in the preview. Works on straight colour so that translucent pixels keep their colour.
void ApplyTexture(TlxBitmap& Destination, const TlxBitmap& Texture, bool Preview);
// Multiplies every pixel's alpha by the mask's red byte.
void ApplyMask(TlxBitmap& Destination, const TlxBitmap& Mask);
