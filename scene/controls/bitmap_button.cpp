/*
 * Keeps the picture in an owned bitmap and shows it through the style's "image" part. Changes to
 * the bitmap or the layout re-run BindStyle, and so do changes to spacing, size and padding
 * outside loading. BindStyle copies the pixels into the part, aligns it to one side with the
 * band's size and pads the "text" part. A bitmap one pixel wide or high counts as no picture.
 * TlxToolButton differs only in its default layout.
 */
#include "scene/controls/bitmap_button.h"

#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/objects/image.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxButtonLayout>() {
  static const TEnumInfo info{"TlxButtonLayout",
                              {"lxGlyphLeft", "lxGlyphRight", "lxGlyphTop", "lxGlyphBottom"}};
  return info;
}

const TClassInfo& TlxBitmapButton::StaticClass() {
  using T = TlxBitmapButton;
  // The StoredWhen tests keep defaults out of the stream: the 1 x 1 bitmap, spacing 0, size 32 and
  // padding 2.
  static const TClassInfo info = DescribeClass<T, TlxButton>(
      "TlxBitmapButton",
      {
          Published<&T::Bitmap, &T::SetBitmap>("Bitmap").StoredWhen<&T::IsBitmapStored>(),
          Published<&T::BitmapLayout, &T::SetBitmapLayout>("BitmapLayout")
              .DefaultValue(lxGlyphLeft),
          Published<&T::BitmapSpacing, &T::SetBitmapSpacing>("BitmapSpacing")
              .StoredWhen<&T::IsBitmapSpacingStored>(),
          Published<&T::BitmapSize, &T::SetBitmapSize>("BitmapSize")
              .StoredWhen<&T::IsBitmapSizeStored>(),
          Published<&T::BitmapPadding, &T::SetBitmapPadding>("BitmapPadding")
              .StoredWhen<&T::IsBitmapPaddingStored>(),
      });
  return info;
}

TlxBitmapButton::TlxBitmapButton(TComponent* Owner)
    : TlxButton(Owner), BitmapValue(std::make_unique<TlxBitmap>(1, 1)) {
  BitmapValue->OnChange = TNotifyEvent([this](TObject*) { BitmapChanged(); });
  SetWidth(50);
  SetHeight(60);
}

TlxBitmapButton::~TlxBitmapButton() = default;

bool TlxBitmapButton::IsBitmapStored() const {
  return !ShowsNoPicture();
}

void TlxBitmapButton::SetBitmap(TlxBitmap* Value) {
  // Pixels are copied into the owned bitmap and the caller keeps its own; a null or the button's
  // own bitmap leaves everything as it is.
  if (Value && Value != BitmapValue.get()) BitmapValue->Assign(*Value);
}

void TlxBitmapButton::BitmapChanged() {
  Repaint();
  BindStyle();
}

void TlxBitmapButton::SetBitmapLayout(TlxButtonLayout Value) {
  if (Value == Layout) return;
  Layout = Value;
  BindStyle();
}

void TlxBitmapButton::SetAndRebind(float& Field, float Value) {
  if (Value == Field) return;
  Field = Value;
  // While loading, rebinding waits, since the properties may arrive in any order.
  if (!IsLoading()) BindStyle();
}

void TlxBitmapButton::SetBitmapSpacing(float Value) {
  SetAndRebind(Spacing, Value);
}

void TlxBitmapButton::SetBitmapSize(float Value) {
  SetAndRebind(Size, Value);
}

void TlxBitmapButton::SetBitmapPadding(float Value) {
  SetAndRebind(PaddingAround, Value);
}

void TlxBitmapButton::BindStyle() {
  TlxButton::BindStyle();
  PlaceImage();
  if (auto* text = StylePart<TlxVisualObject>("text"))
    text->Padding()->SetRect({PaddingAround, PaddingAround, PaddingAround, PaddingAround});
}

bool TlxBitmapButton::ShowsNoPicture() const {
  // Example: a 1 x 40 bitmap counts as no picture, just like the default.
  return BitmapValue->Width() == 1 || BitmapValue->Height() == 1;
}

// The picture takes a band on one side; without a picture the part is left unaligned, so
// that the caption has the whole button.
void TlxBitmapButton::PlaceImage() {
  auto* image = StylePart<TlxImage>("image");
  if (!image) return;
  image->Bitmap()->Assign(*BitmapValue);
  TlxRect padding{PaddingAround, PaddingAround, PaddingAround, PaddingAround};
  // Without a picture the part only keeps the even padding and gets no alignment.
  if (ShowsNoPicture()) {
    image->Padding()->SetRect(padding);
    image->SetAlign(vaNone);
    return;
  }
  // Example: lxGlyphLeft with Size 32, Spacing 4 and padding 2 aligns the image left and 32 wide,
  // with padding Left 2, Top 2, Right 4, Bottom 2.
  switch (Layout) {
    case lxGlyphLeft:
      padding.Right = Spacing;
      image->SetAlign(vaLeft);
      image->SetWidth(Size);
      break;
    case lxGlyphRight:
      padding.Left = Spacing;
      image->SetAlign(vaRight);
      image->SetWidth(Size);
      break;
    case lxGlyphTop:
      padding.Bottom = Spacing;
      image->SetAlign(vaTop);
      image->SetHeight(Size);
      break;
    case lxGlyphBottom:
      padding.Top = Spacing;
      image->SetAlign(vaBottom);
      image->SetHeight(Size);
      break;
  }
  image->Padding()->SetRect(padding);
}

const TClassInfo& TlxToolButton::StaticClass() {
  using T = TlxToolButton;
  static const TClassInfo info = DescribeClass<T, TlxBitmapButton>(
      "TlxToolButton",
      {Published<&T::BitmapLayout, &T::SetBitmapLayout>("BitmapLayout").DefaultValue(lxGlyphTop)});
  return info;
}

TlxToolButton::TlxToolButton(TComponent* Owner) : TlxBitmapButton(Owner) {
  // The setter replaces the inherited left layout with the top one, matching this class's
  // DefaultValue.
  SetBitmapLayout(lxGlyphTop);
}
