/*
 * Checks how TlxStyleItem takes a style package: a moved package hands its layer bitmaps over as
 * they are, while a package passed as a const reference is copied and stays whole. The item gives
 * each layer at full size, or at PreviewSize when the second argument is true, gives null for an
 * empty slot, and keeps the package's distortion.
 */
#include "app/styles/style_item.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/iconfiles/icon_file_support.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/objects/image.h"

namespace {

// Only the texture and front slots are filled, so the mask slot shows the empty case; Distortion()
// must give back the rotation of 8.
TStylePackage TwoLayers() {
  TStylePackage package;
  package.Layers[slTexture] = icontest::PatternBitmap(StyleLayerSize, 1);
  package.Layers[slFront] = icontest::PatternBitmap(StyleLayerSize, 2, 128);
  package.Distortion.Kind = dkRotateShift;
  package.Distortion.Rotation = 8;
  return package;
}

class StyleItem : public ::testing::Test {
 protected:
  void SetUp() override { InstallCairoCanvas(); }
  std::unique_ptr<TlxStyleItem> Item = std::make_unique<TlxStyleItem>(nullptr);
};

}  // namespace

TEST_F(StyleItem, ATemporaryPackageHandsItsLayersOverWithoutACopy) {
  TStylePackage package = TwoLayers();
  const TlxColor* texture = package.Layers[slTexture]->Bits();
  const TlxColor corner = package.Layers[slFront]->Scanline(255)[255];
  Item->SetPackage(std::move(package));
  // Equal pixel pointers show that the bitmap itself moved into the item and was not copied.
  EXPECT_EQ(Item->Layer(slTexture, false)->Bitmap()->Bits(), texture);
  EXPECT_EQ(Item->Layer(slFront, false)->Bitmap()->Scanline(255)[255], corner);
  EXPECT_EQ(Item->Layer(slFront, true)->Bitmap()->Width(), PreviewSize);
  EXPECT_EQ(Item->Layer(slMask, false), nullptr);
  EXPECT_EQ(Item->Distortion().Rotation, 8);
}

TEST_F(StyleItem, APackageItKeepsIsCopiedAndStaysWhole) {
  const TStylePackage package = TwoLayers();
  Item->SetPackage(package);
  const TlxBitmap& kept = *package.Layers[slTexture];
  const TlxBitmap& copied = *Item->Layer(slTexture, false)->Bitmap();
  // Separate buffers show a copy was made; the width and one sampled pixel show that the copy
  // matches the caller's package.
  ASSERT_NE(copied.Bits(), kept.Bits());
  EXPECT_EQ(copied.Width(), kept.Width());
  EXPECT_EQ(copied.Scanline(100)[100], kept.Scanline(100)[100]);
}
