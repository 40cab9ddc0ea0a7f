#pragma once
// TlxBitmapButton: a button with a picture beside its caption, shown by the "image" part of
// its style in a band of BitmapSize units on the side BitmapLayout names. TlxToolButton: the
// same with the picture above the caption.

#include <memory>

#include "scene/controls/button.h"

class TlxBitmap;

enum TlxButtonLayout { lxGlyphLeft, lxGlyphRight, lxGlyphTop, lxGlyphBottom };
template <>
const TEnumInfo& EnumTypeInfo<TlxButtonLayout>();

class TlxBitmapButton : public TlxButton {
 public:
  explicit TlxBitmapButton(TComponent* Owner);
  ~TlxBitmapButton() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The picture; assigning copies the pixels. The 1 x 1 default means "no picture".
  TlxBitmap* Bitmap() const { return BitmapValue.get(); }
  void SetBitmap(TlxBitmap* Value);
  TlxButtonLayout BitmapLayout() const { return Layout; }
  void SetBitmapLayout(TlxButtonLayout Value);
  // Space between the picture and the caption.
  float BitmapSpacing() const { return Spacing; }
  void SetBitmapSpacing(float Value);
  // Width (left, right) or height (top, bottom) of the picture's band.
  float BitmapSize() const { return Size; }
  void SetBitmapSize(float Value);
  // Space around the picture and the caption.
  float BitmapPadding() const { return PaddingAround; }
  void SetBitmapPadding(float Value);
  // The 1 x 1 default is no picture and is not written.
  bool IsBitmapStored() const;
  bool IsBitmapSpacingStored() const { return Spacing != 0; }
  bool IsBitmapSizeStored() const { return Size != 32; }
  bool IsBitmapPaddingStored() const { return PaddingAround != 2; }

 protected:
  void BindStyle() override;

 private:
  void BitmapChanged();
  // A picture one pixel wide or high (the 1 x 1 default) shows as none.
  bool ShowsNoPicture() const;
  void PlaceImage();
  // Float setters re-bind outside loading; Loaded is followed by the first style binding.
  void SetAndRebind(float& Field, float Value);

  std::unique_ptr<TlxBitmap> BitmapValue;
  TlxButtonLayout Layout = lxGlyphLeft;
  float Spacing = 0;
  float Size = 32;
  float PaddingAround = 2;
};

class TlxToolButton : public TlxBitmapButton {
 public:
  explicit TlxToolButton(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
