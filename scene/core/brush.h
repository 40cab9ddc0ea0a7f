#pragma once
// TlxBrush: how an area or a line is painted (nothing, one colour, a gradient, a bitmap, a
// named brush of the style resources or a live visual object), and TlxBrushBitmap, its
// bitmap fill.

#include <memory>
#include <string>

#include "runtime/persistent.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush_references.h"
#include "scene/core/color.h"
#include "scene/core/gradient.h"

enum TlxBrushStyle {
  lxBrushNone,
  lxBrushSolid,
  lxBrushGradient,
  lxBrushBitmap,
  lxBrushResource,
  lxBrushVisual
};
template <>
const TEnumInfo& EnumTypeInfo<TlxBrushStyle>();

enum TlxWrapMode { lxWrapTile, lxWrapTileOriginal, lxWrapTileStretch };
template <>
const TEnumInfo& EnumTypeInfo<TlxWrapMode>();

class TlxBrushBitmap : public TPersistent {
 public:
  TlxBrushBitmap();
  ~TlxBrushBitmap() override;
  TlxBrushBitmap(const TlxBrushBitmap&) = delete;
  TlxBrushBitmap& operator=(const TlxBrushBitmap&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Pixel changes inside the bitmap do not notify the brush.
  TlxBitmap* Bitmap() const { return Picture.get(); }
  TlxWrapMode WrapMode() const { return Wrap; }
  void SetWrapMode(TlxWrapMode Value);

  void Assign(const TPersistent& Source) override;

  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TlxBitmap> Picture;
  TlxWrapMode Wrap = lxWrapTile;
};

class TlxBrush : public TPersistent {
 public:
  // The defaults decide what is written to streams: only what differs from them.
  TlxBrush(TlxBrushStyle DefaultStyle, TlxColor DefaultColor);
  ~TlxBrush() override;
  TlxBrush(const TlxBrush&) = delete;
  TlxBrush& operator=(const TlxBrush&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // SolidColor as "#AARRGGBB". Writing also recolours a gradient brush's first point.
  std::string Color() const;
  void SetColor(const std::string& Text);
  TlxBrushBitmap* Bitmap() const { return BitmapPart.get(); }
  TlxBrushStyle Style() const { return BrushStyle; }
  void SetStyle(TlxBrushStyle Value);
  TlxGradient* Gradient() const { return GradientPart.get(); }
  TlxBrushResource* Resource() const { return ResourcePart.get(); }
  TlxVisual* Visual() const { return VisualPart.get(); }

  TlxBrushStyle DefaultStyle() const { return DefaultBrushStyle; }
  TlxColor DefaultColor() const { return DefaultBrushColor; }
  // The brush's own straight colour.
  TlxColor SolidColor() const { return BrushColor; }
  void SetSolidColor(TlxColor Value);
  // The colour solid fills and the ends of linear gradients use: a resource brush's
  // referenced brush's, otherwise the own colour.
  TlxColor ResolvedColor() const;

  // Copies the defaults, the resolved colour, the style and only the part the style uses;
  // notifies once.
  void Assign(const TPersistent& Source) override;

  TNotifyEvent OnChange;

 private:
  bool IsColorStored() const;
  bool IsBitmapStored() const { return BrushStyle == lxBrushBitmap; }
  bool IsStyleStored() const { return BrushStyle != DefaultBrushStyle; }
  bool IsGradientStored() const { return BrushStyle == lxBrushGradient; }
  bool IsResourceStored() const { return BrushStyle == lxBrushResource; }
  bool IsVisualStored() const { return BrushStyle == lxBrushVisual; }
  // The sub-object the current style paints with; nullptr for none and solid.
  TPersistent* StylePart() const;
  void PartChanged(TObject* Sender);
  void Changed();

  TlxBrushStyle DefaultBrushStyle;
  TlxColor DefaultBrushColor;
  TlxBrushStyle BrushStyle;
  TlxColor BrushColor;
  std::unique_ptr<TlxGradient> GradientPart;
  std::unique_ptr<TlxBrushBitmap> BitmapPart;
  std::unique_ptr<TlxBrushResource> ResourcePart;
  std::unique_ptr<TlxVisual> VisualPart;
  int HoldDepth = 0;
};
