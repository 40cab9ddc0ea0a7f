/*
 * Shows a picture held in an owned bitmap, together with a pyramid of its halvings and nine-slice
 * margins. Any change to the bitmap or the margins refreshes the pyramid, invalidates effects and
 * repaints. Paint picks one path: non-empty margins draw nine slices, tile mode repeats the
 * picture, and the other modes draw it whole. Whole drawing either clips the picture at its own
 * size or scales it into a fitted or stretched rectangle. Scaled drawing goes through the pyramid
 * unless smoothing is disabled.
 */
#include "scene/objects/image.h"

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/bounds.h"
#include "scene/core/canvas.h"

namespace {
// A tiny picture tiled over a big object would take for ever; beyond this many tiles the
// object shows nothing.
constexpr double MaxTiles = 10000;
}  // namespace

template <>
const TEnumInfo& EnumTypeInfo<TlxImageWrap>() {
  static const TEnumInfo info{"TlxImageWrap",
                              {"lxImageOriginal", "lxImageFit", "lxImageStretch", "lxImageTile"}};
  return info;
}

const TClassInfo& TlxImage::StaticClass() {
  using I = TlxImage;
  static const TClassInfo info = DescribeClass<I, TlxVisualObject>(
      "TlxImage",
      {
          Published<&I::Bitmap>("Bitmap"),
          Published<&I::OnBitmapLoaded, &I::SetOnBitmapLoaded>("OnBitmapLoaded"),
          Published<&I::BitmapMargins>("BitmapMargins"),
          Published<&I::WrapMode, &I::SetWrapMode>("WrapMode"),
          Published<&I::DisableInterpolation, &I::SetDisableInterpolation>("DisableInterpolation")
              .DefaultValue(false),
      });
  return info;
}

// Halvings is built from *Picture, so Picture must be set first; declaring Picture before Halvings
// in the class keeps that order.
TlxImage::TlxImage(TComponent* Owner)
    : TlxVisualObject(Owner),
      Picture(TlxBitmap::CreateEmpty()),
      Halvings(std::make_unique<TlxBitmapPyramid>(*Picture)),
      Margins9(std::make_unique<TlxBounds>()) {
  // Both change events lead to PictureChanged, so editing either the pixels or the margins
  // refreshes the pyramid and the effects.
  Picture->OnChange = TNotifyEvent([this](TObject*) { PictureChanged(); });
  Margins9->OnChange = TNotifyEvent([this](TObject*) { PictureChanged(); });
}

TlxImage::~TlxImage() = default;

void TlxImage::PictureChanged() {
  // The pyramid is refreshed before the repaint, so the next paint reads halvings that match the
  // new pixels.
  Halvings->PictureChanged();
  InvalidateEffects();
  Repaint();
}

void TlxImage::SetWrapMode(TlxImageWrap Value) {
  if (Value == Wrap) return;
  Wrap = Value;
  Repaint();
}

void TlxImage::SetDisableInterpolation(bool Value) {
  if (Value == NoSmoothing) return;
  NoSmoothing = Value;
  Repaint();
}

void TlxImage::SetBoundValue(const TVariant& Value) {
  Picture->LoadFromFile(Value.AsString());
}

void TlxImage::Paint() {
  // An empty picture paints nothing in any mode, which also keeps the tile divisions away from a
  // zero width or height.
  if (Picture->Width() == 0 || Picture->Height() == 0) return;
  TlxCanvas& canvas = *GetCanvas();
  const float opacity = GetAbsoluteOpacity();
  // Margins take priority over WrapMode: any non-empty margin draws nine slices, whatever the
  // wrap.
  if (!Margins9->marginEmpty()) return PaintSlices(canvas, opacity);
  if (Wrap == lxImageTile) return PaintTiles(canvas, opacity);
  PaintWhole(canvas, opacity);
}

void TlxImage::PaintWhole(TlxCanvas& Canvas, float Opacity) {
  const TlxRect whole{0, 0, float(Picture->Width()), float(Picture->Height())};
  const TlxRect local = GetLocalRect();
  // Fit scales the picture into the largest rectangle of its own proportions inside the local
  // rectangle; stretch fills the local rectangle.
  if (Wrap != lxImageOriginal)
    return DrawScaled(Canvas, whole, Wrap == lxImageFit ? RectFitLargest(whole, local) : local,
                      Opacity);
  // Original size is drawn from the origin and clipped to the object; saving and restoring the
  // canvas keeps that clip from reaching later drawing.
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.IntersectClipRect(local);
  Canvas.DrawBitmap(*Picture, whole, whole, Opacity, true);
  Canvas.RestoreCanvas(state);
}

void TlxImage::DrawScaled(TlxCanvas& Canvas, const TlxRect& Src, const TlxRect& Dst,
                          float Opacity) {
  if (NoSmoothing) return Canvas.DrawBitmap(*Picture, Src, Dst, Opacity, true);
  Halvings->Draw(Canvas, Src, Dst, Opacity);
}

void TlxImage::PaintTiles(TlxCanvas& Canvas, float Opacity) {
  const float bw = float(Picture->Width()), bh = float(Picture->Height());
  // The counts are rounded to the nearest whole number, and the loops run one past them. A
  // 100-wide object with a 30-wide picture gives 3 columns, so tiles start at 0, 30, 60 and 90,
  // and the clip cuts the last one.
  const double columns = std::nearbyint(Width() / bw), rows = std::nearbyint(Height() / bh);
  // NaN or negative counts are rejected, as are grids over MaxTiles. Counts of 99 by 99 make
  // exactly 10000 tiles and still draw; 100 by 99 makes 10100 and draws nothing.
  if (!(columns >= 0 && rows >= 0) || (columns + 1) * (rows + 1) > MaxTiles) return;
  const TlxRect whole{0, 0, bw, bh};
  const uint32_t state = Canvas.SaveCanvas();
  Canvas.IntersectClipRect(GetLocalRect());
  for (int i = 0; i <= columns; ++i)
    for (int j = 0; j <= rows; ++j)
      Canvas.DrawBitmap(*Picture, whole, {i * bw, j * bh, (i + 1) * bw, (j + 1) * bh}, Opacity,
                        true);
  Canvas.RestoreCanvas(state);
}

void TlxImage::PaintSlices(TlxCanvas& Canvas, float Opacity) {
  const float bw = float(Picture->Width()), bh = float(Picture->Height());
  const float w = Width(), h = Height();
  // Margins that do not fit the picture are cut to it, so that no slice turns inside out.
  const TlxRect m = Margins9->Rect();
  // Left and top are cut to the picture first, then right and bottom to what remains, so l + r <=
  // bw and t + b <= bh. With bw 10 and margins of 8 and 6, r becomes 2.
  const float l = std::clamp(m.Left, 0.0f, bw), t = std::clamp(m.Top, 0.0f, bh);
  const float r = std::clamp(m.Right, 0.0f, bw - l), b = std::clamp(m.Bottom, 0.0f, bh - t);
  const float sx[4] = {0, l, bw - r, bw}, sy[4] = {0, t, bh - b, bh};
  // Corners keep their source size in the target, and the middle column and row stretch. If the
  // object is narrower than l + r, the middle target turns inverted and is skipped below.
  const float dx[4] = {0, l, w - r, w}, dy[4] = {0, t, h - b, h};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const TlxRect source{sx[column], sy[row], sx[column + 1], sy[row + 1]};
      const TlxRect target{dx[column], dy[row], dx[column + 1], dy[row + 1]};
      // Empty or inverted slices are skipped; for example, a zero left margin gives the first
      // column zero width.
      if (RectWidth(source) <= 0 || RectHeight(source) <= 0 || RectWidth(target) <= 0 ||
          RectHeight(target) <= 0)
        continue;
      Canvas.DrawBitmap(*Picture, source, target, Opacity, true);
    }
}

const TClassInfo& TlxPaintBox::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxPaintBox, TlxVisualObject>("TlxPaintBox");
  return info;
}
