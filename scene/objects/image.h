#pragma once
// TlxImage: a picture shown at its own size, fitted, stretched, tiled, or as nine slices whose
// corners keep their size. TlxPaintBox: an object its OnPaint handler draws.

#include <memory>

#include "scene/core/visual_object.h"

class TlxBitmap;
class TlxBitmapPyramid;
class TlxBounds;

enum TlxImageWrap { lxImageOriginal, lxImageFit, lxImageStretch, lxImageTile };
template <>
const TEnumInfo& EnumTypeInfo<TlxImageWrap>();

class TlxImage : public TlxVisualObject {
 public:
  explicit TlxImage(TComponent* Owner);
  ~TlxImage() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The picture; assigning a bitmap to it copies the pixels. Empty until one is given.
  TlxBitmap* Bitmap() const { return Picture.get(); }
  // The picture with its halvings, from which it is drawn smoothly when shown at less than
  // half its size; others that draw parts of the picture small read them too.
  TlxBitmapPyramid& Pyramid() const { return *Halvings; }
  // Nine-slice margins in bitmap pixels; all zero draws the picture whole.
  TlxBounds* BitmapMargins() const { return Margins9.get(); }
  TlxImageWrap WrapMode() const { return Wrap; }
  void SetWrapMode(TlxImageWrap Value);
  // Fitted and stretched pictures are drawn without smoothing.
  bool DisableInterpolation() const { return NoSmoothing; }
  void SetDisableInterpolation(bool Value);
  // Kept for streams; nothing raises it.
  const TNotifyEvent& OnBitmapLoaded() const { return BitmapLoaded; }
  void SetOnBitmapLoaded(TNotifyEvent Value) { BitmapLoaded = std::move(Value); }

  void Paint() override;
  // The bound value is a file name the picture is loaded from.
  TVariant GetBoundValue() override { return {}; }
  void SetBoundValue(const TVariant& Value) override;

 private:
  void PaintWhole(TlxCanvas& Canvas, float Opacity);
  void PaintTiles(TlxCanvas& Canvas, float Opacity);
  void PaintSlices(TlxCanvas& Canvas, float Opacity);
  // Fitted or stretched: smoothly from the halving that suits the scale, or without smoothing.
  void DrawScaled(TlxCanvas& Canvas, const TlxRect& Src, const TlxRect& Dst, float Opacity);
  void PictureChanged();

  std::unique_ptr<TlxBitmap> Picture;
  std::unique_ptr<TlxBitmapPyramid> Halvings;
  std::unique_ptr<TlxBounds> Margins9;
  TlxImageWrap Wrap = lxImageFit;
  bool NoSmoothing = false;
  TNotifyEvent BitmapLoaded;
};

// Hands its canvas to OnPaint (with its local rectangle), painted after its children.
class TlxPaintBox : public TlxVisualObject {
 public:
  using TlxVisualObject::TlxVisualObject;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
