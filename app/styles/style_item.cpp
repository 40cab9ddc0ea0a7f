/*
 * Keeps a style in a gallery item as hidden image children: TakeLayers clears the old ones and
 * adds, for each present layer, a preview and a full-size picture, which Layer finds again by
 * name. Package copies the full-size pictures out for writing, while View lends pointers to both
 * sets.
 */
#include "app/styles/style_item.h"

#include <string>

#include "scene/core/bitmap.h"
#include "scene/core/bounds.h"
#include "scene/core/canvas.h"
#include "scene/objects/image.h"

namespace {

constexpr float ItemWidth = 60;
constexpr float PreviewPadding = 4;

std::string ChildName(TStyleLayer Layer, bool Preview) {
  return std::string(StyleLayerName(Layer)) + (Preview ? "_style" : "");
}

// An image child parented to the item, invisible and ignoring the mouse, so it only carries a
// bitmap.
TlxImage* HiddenImage(TlxStyleItem& Item, const std::string& Name) {
  auto* image = new TlxImage(Item.Owner());
  image->SetResourceName(Name);
  image->SetVisible(false);
  image->SetHitTest(false);
  image->SetStored(false);
  image->SetParent(&Item);
  return image;
}

}  // namespace

const TClassInfo& TlxStyleItem::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxStyleItem, TlxListBoxItem>("TlxStyleItem");
  return info;
}

// The result image fills the item inside 4 pixels of padding on each side: a 48-pixel preview plus
// that padding takes 56 of the item's 60 pixels of width.
TlxStyleItem::TlxStyleItem(TComponent* Owner) : TlxListBoxItem(Owner) {
  SetResource("styleboxstyle");
  SetWidth(ItemWidth);
  ResultImage = new TlxImage(Owner);
  ResultImage->SetResourceName("result");
  ResultImage->SetAlign(vaClient);
  ResultImage->Padding()->SetRect({PreviewPadding, PreviewPadding, PreviewPadding, PreviewPadding});
  ResultImage->SetHitTest(false);
  ResultImage->SetWrapMode(lxImageOriginal);
  ResultImage->SetStored(false);
  ResultImage->Bitmap()->SetSize(PreviewSize, PreviewSize);
  ResultImage->SetParent(this);
}

// Nullptr when no child has that name or the child is no image, which callers read as an absent
// layer.
TlxImage* TlxStyleItem::Layer(TStyleLayer Which, bool Preview) const {
  return dynamic_cast<TlxImage*>(FindResource(ChildName(Which, Preview)));
}

// Deletes both children of every layer; delete on nullptr does nothing, so any mix of present and
// absent layers is cleared.
void TlxStyleItem::ClearLayers() {
  for (int layer = 0; layer < StyleLayerCount; ++layer)
    for (bool preview : {false, true})
      delete Layer(TStyleLayer(layer), preview);
}

void TlxStyleItem::SetPackage(const TStylePackage& Source) {
  TakeLayers(Source, ltCopy);
}

void TlxStyleItem::SetPackage(TStylePackage&& Source) {
  TakeLayers(Source, ltHandOver);
}

void TlxStyleItem::TakeLayers(const TStylePackage& Source, TLayerTransfer Transfer) {
  ClearLayers();
  DistortionValue = Source.Distortion;
  for (int layer = 0; layer < StyleLayerCount; ++layer) {
    const TlxBitmap* picture = Source.Layers[layer].get();
    if (!picture) continue;
    // The preview is drawn from the source first, before the full-size step below touches the
    // source bitmap.
    TlxBitmap& preview = *HiddenImage(*this, ChildName(TStyleLayer(layer), true))->Bitmap();
    preview.SetSize(PreviewSize, PreviewSize);
    preview.Canvas()->DrawBitmap(const_cast<TlxBitmap&>(*picture),
                                 {0, 0, float(picture->Width()), float(picture->Height())},
                                 {0, 0, float(PreviewSize), float(PreviewSize)}, 1, false);
    TlxBitmap& full = *HiddenImage(*this, ChildName(TStyleLayer(layer), false))->Bitmap();
    if (Transfer == ltHandOver) {
      full.TakePixels(*Source.Layers[layer]);
      full.PixelsChanged();
    } else {
      full.Assign(*picture);
    }
  }
}

// Absent layers stay nullptr; each present one, the shadow included, is copied into a new bitmap
// that the package owns.
TStylePackage TlxStyleItem::Package() const {
  TStylePackage package;
  package.Distortion = DistortionValue;
  for (int layer = 0; layer < StyleLayerCount; ++layer)
    if (TlxImage* image = Layer(TStyleLayer(layer), false)) {
      package.Layers[layer] = std::make_unique<TlxBitmap>(0, 0);
      package.Layers[layer]->Assign(*image->Bitmap());
    }
  return package;
}

// The pointers belong to the item's hidden images and hold only until the next SetPackage deletes
// those images; the shadow layer is in neither set.
TStyleView TlxStyleItem::View() const {
  auto picture = [this](TStyleLayer Which, bool Preview) -> TlxBitmap* {
    TlxImage* image = Layer(Which, Preview);
    return image ? image->Bitmap() : nullptr;
  };
  TStyleView view;
  view.Distortion = DistortionValue;
  view.Full = {picture(slTexture, false), picture(slMask, false), picture(slBackground, false),
               picture(slFront, false)};
  view.Preview = {picture(slTexture, true), picture(slMask, true), picture(slBackground, true),
                  picture(slFront, true)};
  return view;
}

void TlxStyleItem::MarkAsUserStyle(const std::string& FileName) {
  UserText = "custom";
  SetBindingName(FileName);
}
