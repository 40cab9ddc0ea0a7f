// The styles the build ships in the "styles" folder beside the program: every package reads
// back whole, keeps its layers at the size the composition reads, and shows the user's
// picture at both rendering sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/styles/icon_composer.h"
#include "app/styles/style_package.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/canvas.h"
#include "scene/core/color.h"

namespace {

namespace fs = std::filesystem;

const fs::path StylesFolder = fs::path(PF_BINARY_DIR) / "styles";

// The package names without extension, sorted; none when the folder is missing (the count
// test then says so).
std::vector<std::string> ShippedPackages() {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(StylesFolder, error), end; !error && entry != end;
       entry.increment(error))
    if (entry->path().extension() == ".wisp") names.push_back(entry->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TStylePackage ReadShipped(const std::string& Name) {
  TFileStream file((StylesFolder / (Name + ".wisp")).string(), fmOpenRead);
  return ReadStylePackage(file);
}

TEST(ShippedStyles, ADozenOrMoreWithEachDistortionTwiceAndAStartPicture) {
  const std::vector<std::string> names = ShippedPackages();
  EXPECT_GE(names.size(), 12u) << "in " << StylesFolder;
  int kinds[3] = {};
  for (const std::string& name : names) {
    // That prefix marks the user's own styles, which the program may delete.
    EXPECT_FALSE(name.starts_with("custom_")) << name;
    const uint8_t kind = ReadShipped(name).Distortion.Kind;
    ASSERT_LT(kind, 3) << name;
    ++kinds[kind];
  }
  EXPECT_GE(kinds[dkPerspective], 2);
  EXPECT_GE(kinds[dkRotateShift], 2);
  TlxBitmap start;
  ASSERT_TRUE(start.LoadFromFile((StylesFolder / "default.jpg").string()));
  EXPECT_GE(std::min(start.Width(), start.Height()), 512);
}

class ShippedStyle : public ::testing::TestWithParam<std::string> {
 protected:
  // The package and its layers scaled to the gallery preview, as the gallery keeps them.
  void SetUp() override {
    Package = ReadShipped(GetParam());
    for (int layer = 0; layer < StyleLayerCount; ++layer) {
      TlxBitmap* full = Package.Layers[layer].get();
      if (!full) continue;
      Preview[layer] = std::make_unique<TlxBitmap>(PreviewSize, PreviewSize);
      Preview[layer]->Canvas()->DrawBitmap(*full,
                                           {0, 0, float(full->Width()), float(full->Height())},
                                           {0, 0, PreviewSize, PreviewSize}, 1, false);
    }
    View = {Layers(Package.Layers), Layers(Preview), Package.Distortion};
  }

  static TStyleLayers Layers(const std::array<std::unique_ptr<TlxBitmap>, StyleLayerCount>& L) {
    return {L[slTexture].get(), L[slMask].get(), L[slBackground].get(), L[slFront].get()};
  }

  TStylePackage Package;
  std::array<std::unique_ptr<TlxBitmap>, StyleLayerCount> Preview;
  TStyleView View;
};

TEST_P(ShippedStyle, KeepsFullSizeLayersAndTheTextureReferenceOfThePreview) {
  for (int layer = 0; layer < StyleLayerCount; ++layer) {
    const TlxBitmap* bitmap = Package.Layers[layer].get();
    if (!bitmap) continue;
    EXPECT_EQ(bitmap->Width(), StyleLayerSize) << StyleLayerName(TStyleLayer(layer));
    EXPECT_EQ(bitmap->Height(), StyleLayerSize) << StyleLayerName(TStyleLayer(layer));
  }
  // The full rendering measures the texture against its top-left blue byte, the preview
  // against 128 of the green one: unless that pixel is the grey 128, the gallery shows the
  // style lighter or darker than the icons it saves.
  if (const TlxBitmap* texture = Package.Layers[slTexture].get()) {
    const TlxColor reference = texture->Scanline(0)[0];
    EXPECT_EQ(ColorBlue(reference), 128);
    EXPECT_EQ(ColorGreen(reference), 128);
  }
}

TEST_P(ShippedStyle, ShowsThePictureInTheMiddleAtBothSizes) {
  // A landscape picture of one colour, its middle square selected, shown at its own size.
  constexpr TlxColor Orange = 0xFFD2691E;
  TlxBitmap picture(300, 200);
  picture.Clear(Orange);
  TlxBitmapPyramid pyramid(picture);
  TIconComposer composer;
  composer.SetSource(pyramid, {50, 0, 250, 200}, 300);
  float pictureHue, saturation, lightness;
  ColorToHSL(Orange, pictureHue, saturation, lightness);
  for (const int size : {FullSize, PreviewSize}) {
    TlxBitmap result(size, size);
    composer.RenderStyle(result, View);
    ASSERT_EQ(result.Width(), size);
    ASSERT_EQ(result.Height(), size);
    // Layers may light, shade or gloss the picture, never hide it or change its hue.
    const TlxColor middle = result.Scanline(size / 2)[size / 2];
    EXPECT_EQ(ColorAlpha(middle), 255) << size;
    float hue;
    ColorToHSL(ColorUnpremultiply(middle), hue, saturation, lightness);
    EXPECT_NEAR(hue, pictureHue, 0.02f) << size;
    EXPECT_GT(saturation, 0.3f) << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Packages, ShippedStyle, ::testing::ValuesIn(ShippedPackages()),
                         [](const ::testing::TestParamInfo<std::string>& Info) {
                           std::string name = Info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
