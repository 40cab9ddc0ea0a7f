#pragma once
// TlxStyleItem: one icon style as an item of the style gallery. Its layer pictures are hidden
// image children found by name ("texture", "mask", "style", "top", "shadow" at full size, each
// with "_style" at 48 x 48 for the gallery preview); "result" shows the preview.

#include "app/styles/icon_composer.h"
#include "app/styles/style_package.h"
#include "scene/controls/list_box_item.h"

class TlxImage;

class TlxStyleItem : public TlxListBoxItem {
 public:
  explicit TlxStyleItem(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const TDistortion& Distortion() const { return DistortionValue; }
  void SetDistortion(const TDistortion& Value) { DistortionValue = Value; }

  // Takes the package's layers (full size and the 48 x 48 preview copies) and distortion,
  // replacing what the item held: copies of them, or a temporary package's own pictures,
  // handed over.
  void SetPackage(const TStylePackage& Package);
  void SetPackage(TStylePackage&& Package);
  // The package the item holds (the full-size layers copied), for writing.
  TStylePackage Package() const;
  // The item's style as the composition pipeline reads it.
  TStyleView View() const;
  // The gallery preview; created with the item.
  TlxImage* Result() const { return ResultImage; }
  TlxImage* Layer(TStyleLayer Layer, bool Preview) const;

  // User styles are marked "custom" and remember their package file.
  bool IsUserStyle() const { return UserText == "custom"; }
  const std::string& FileName() const { return BindingName(); }
  void MarkAsUserStyle(const std::string& FileName);

 private:
  void ClearLayers();
  enum TLayerTransfer { ltCopy, ltHandOver };
  void TakeLayers(const TStylePackage& Source, TLayerTransfer Transfer);

  TDistortion DistortionValue;
  TlxImage* ResultImage = nullptr;
};
