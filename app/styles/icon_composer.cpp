/*
 * Crops the selected square of a picture pyramid to 256 or 48 pixels and runs it through a style's
 * steps. TIconComposer keeps one cached crop for each size, each with its own dirty flag:
 * SetSource and MarkCropDirty set both flags, and Crop rebuilds a crop only on the first request
 * after that. RenderStyleOnCrop then works in a fixed order: the distortion into the destination,
 * the texture's lightness change, the mask's alpha, the background beneath and the front layer on
 * top.
 */
#include "app/styles/icon_composer.h"

#include <algorithm>
#include <cmath>

#include "app/styles/perspective.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/canvas.h"
#include "scene/core/color.h"

namespace {

constexpr TlxRect Square(int Size) {
  return {0, 0, float(Size), float(Size)};
}

void Draw(TlxBitmap& Target, const TlxBitmap& Source, const TlxRect& From, const TlxRect& To) {
  Target.Canvas()->DrawBitmap(const_cast<TlxBitmap&>(Source), From, To, 1, false);
}

// Resizes Destination first so that the Width x Height pixel copy fits, and sets NeedUpdate
// because the pixels are written directly rather than through the canvas.
void CopyPixels(TlxBitmap& Destination, const TlxBitmap& Source) {
  Destination.SetSize(Source.Width(), Source.Height());
  std::copy_n(Source.Bits(), size_t(Source.Width()) * Source.Height(), Destination.Bits());
  Destination.NeedUpdate = true;
}

// Both pictures are at least Size x Size.
bool Covers(const TlxBitmap& Layer, int Size) {
  return Layer.Width() >= Size && Layer.Height() >= Size;
}

}  // namespace

TIconComposer::TIconComposer() = default;
TIconComposer::~TIconComposer() = default;

void TIconComposer::SetSource(TlxBitmapPyramid& Source, const TlxRect& Area, float Width) {
  Pyramid = &Source;
  Selection = Area;
  DisplayWidth = Width;
  MarkCropDirty();
}

TlxBitmap& TIconComposer::Crop256() {
  return Crop(FullSize);
}

// Size 48 selects the preview cache and flag, and any other size selects the full ones;
// std::exchange clears the flag before building, so each dirty mark gives exactly one rebuild.
TlxBitmap& TIconComposer::Crop(int Size) {
  const bool preview = Size == PreviewSize;
  std::unique_ptr<TlxBitmap>& crop = preview ? CropPreview : CropFull;
  bool& dirty = preview ? PreviewDirty : FullDirty;
  if (!crop) crop = std::make_unique<TlxBitmap>(Size, Size);
  if (std::exchange(dirty, false)) BuildCrop(*crop, Size);
  return *crop;
}

void TIconComposer::BuildCrop(TlxBitmap& Target, int Size) {
  Target.Clear(0);
  // Nothing is drawn without a pyramid, with an empty picture or without a positive display width,
  // and Target stays transparent; the negated comparison also rejects NaN. k converts display
  // coordinates to picture pixels: a 1024-wide picture shown 512 wide gives k = 2.
  if (!Pyramid || Pyramid->Picture().Width() == 0 || !(DisplayWidth > 0)) return;
  const TlxBitmap& picture = Pyramid->Picture();
  const float k = picture.Width() / DisplayWidth;
  TlxRect r{Selection.Left * k, Selection.Top * k, Selection.Right * k, Selection.Bottom * k};
  TlxRect d = r;
  const float q = RectFitInto(d, Square(Size));
  if (!(q > 0) || RectWidth(d) <= 0 || RectHeight(d) <= 0) return;
  // m scales d so that it covers the whole square along both sides: a 200 x 100 d at Size 256
  // gives m = max(1.28, 2.56) = 2.56, so d becomes 512 x 256 and is then centred.
  const float m = std::max(Size / RectWidth(d), Size / RectHeight(d));
  d = {0, 0, RectWidth(d) * m, RectHeight(d) * m};
  RectCenterIn(d, Square(Size));
  // What lies outside the picture stays transparent.
  const float width = float(picture.Width()), height = float(picture.Height());
  // The part of r outside the picture is cut off, and d's matching edge moves inward by the cut
  // divided by q: r.Left = -40 with q = 2 moves d.Left 20 pixels right.
  if (r.Left < 0) d.Left += -r.Left / q, r.Left = 0;
  if (r.Top < 0) d.Top += -r.Top / q, r.Top = 0;
  if (r.Right > width) d.Right -= (r.Right - width) / q, r.Right = width;
  if (r.Bottom > height) d.Bottom -= (r.Bottom - height) / q, r.Bottom = height;
  // A selection lying wholly outside the picture leaves nothing to draw.
  if (RectWidth(r) <= 0 || RectHeight(r) <= 0) return;
  Pyramid->Draw(*Target.Canvas(), r, d, 1);
}

// A 48-wide Destination uses the preview crop and Style.Preview layers; any other width uses the
// 256 crop and the full layers.
void TIconComposer::RenderStyle(TlxBitmap& Destination, const TStyleView& Style) {
  const bool preview = Destination.Width() == PreviewSize;
  RenderStyleOnCrop(Destination, Crop(preview ? PreviewSize : FullSize),
                    preview ? Style.Preview : Style.Full, Style.Distortion);
}

void RenderStyleOnCrop(TlxBitmap& Destination, const TlxBitmap& Crop, const TStyleLayers& Layers,
                       const TDistortion& Distortion) {
  const int size = Crop.Width();
  const bool preview = size == PreviewSize;
  ApplyDistortion(Destination, Crop, Distortion);
  // The texture and mask are read pixel by pixel over the crop's area, so a layer smaller than the
  // crop is skipped instead.
  if (Layers.Texture && Covers(*Layers.Texture, size))
    ApplyTexture(Destination, *Layers.Texture, preview);
  if (Layers.Mask && Covers(*Layers.Mask, size)) ApplyMask(Destination, *Layers.Mask);
  // The background goes beneath: it is stretched over a fresh square, the styled picture is drawn
  // over it, and the result is copied back into Destination.
  if (Layers.Background) {
    TlxBitmap composed(size, size);
    Draw(composed, *Layers.Background,
         {0, 0, float(Layers.Background->Width()), float(Layers.Background->Height())},
         Square(size));
    Draw(composed, Destination, Square(size), Square(size));
    CopyPixels(Destination, composed);
  }
  if (Layers.Front)
    Draw(Destination, *Layers.Front,
         {0, 0, float(Layers.Front->Width()), float(Layers.Front->Height())}, Square(size));
}

// The pointers are borrowed from the package; nothing is copied or owned.
TStyleLayers FullLayersOf(const TStylePackage& Package) {
  return {Package.Layers[slTexture].get(), Package.Layers[slMask].get(),
          Package.Layers[slBackground].get(), Package.Layers[slFront].get()};
}

void ApplyDistortion(TlxBitmap& Destination, const TlxBitmap& Crop, const TDistortion& Distortion) {
  const int size = Crop.Width();
  const float s = float(size);
  switch (Distortion.Kind) {
    case dkPerspective: {
      Destination.SetSize(size, size);
      Destination.Clear(0);
      std::array<TlxPoint, 4> corners;
      for (int i = 0; i < 4; ++i)
        corners[i] = {s * Distortion.Corners[i].X, s * Distortion.Corners[i].Y};
      DrawPerspective(Destination, Crop, corners);
      break;
    }
    case dkRotateShift: {
      Destination.SetSize(size, size);
      Destination.Clear(0);
      TlxMatrix shift = IdentityMatrix;
      shift.M31 = s * Distortion.Shift.X;
      shift.M32 = s * Distortion.Shift.Y;
      TlxCanvas& canvas = *Destination.Canvas();
      canvas.SetMatrix(MatrixMultiply(MatrixRotation(DegToRad(Distortion.Rotation)), shift));
      canvas.DrawBitmap(const_cast<TlxBitmap&>(Crop), Square(size), Square(size), 1, false);
      canvas.SetMatrix(IdentityMatrix);
      break;
    }
    default:
      CopyPixels(Destination, Crop);
      break;
  }
}

// dL is the texture byte's relative difference from the reference: with reference 128, a byte of
// 160 gives 0.25 and 96 gives -0.25. Fully transparent pixels and zero changes are skipped.
void ApplyTexture(TlxBitmap& Destination, const TlxBitmap& Texture, bool Preview) {
  const float reference = Preview ? 128.0f : float(ColorBlue(Texture.Scanline(0)[0]));
  if (reference == 0) return;
  for (int y = 0; y < Destination.Height(); ++y) {
    TlxColor* row = Destination.Scanline(y);
    const TlxColor* texture = Texture.Scanline(y);
    for (int x = 0; x < Destination.Width(); ++x) {
      if (ColorAlpha(row[x]) == 0) continue;
      const float t = Preview ? ColorGreen(texture[x]) : ColorBlue(texture[x]);
      const float dL = (t - reference) / reference;
      if (dL == 0) continue;
      row[x] = ColorPremultiply(ColorChangeHSL(ColorUnpremultiply(row[x]), 0, 0, dL));
    }
  }
  Destination.NeedUpdate = true;
}

// At m = 255 the pixel is unchanged. Otherwise the straight alpha becomes m x alpha / 255,
// rounded, so m = 128 and alpha 200 give 100. That alpha replaces the top byte before the pixel is
// premultiplied again.
void ApplyMask(TlxBitmap& Destination, const TlxBitmap& Mask) {
  for (int y = 0; y < Destination.Height(); ++y) {
    TlxColor* row = Destination.Scanline(y);
    const TlxColor* mask = Mask.Scanline(y);
    for (int x = 0; x < Destination.Width(); ++x) {
      const int m = ColorRed(mask[x]);
      if (m == 255) continue;
      const TlxColor straight = ColorUnpremultiply(row[x]);
      const int alpha = int(std::nearbyint(m * ColorAlpha(straight) / 255.0));
      row[x] = ColorPremultiply((straight & 0x00FFFFFF) | TlxColor(alpha) << 24);
    }
  }
  Destination.NeedUpdate = true;
}
