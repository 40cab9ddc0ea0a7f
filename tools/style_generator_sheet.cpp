/*
 * Reads every .wisp package in a folder and renders one contact-sheet row per package. ReadStyles
 * keeps each package's own layers, plus copies scaled to the preview size, and builds a TStyleView
 * over both. RenderContactSheet then loads default.jpg from the same folder and draws the flower
 * picture. It hands the centred square of each picture to its own composer. Each row gets the
 * package name and one DrawCell per picture. The finished bitmap is saved to Output.
 */
#include "tools/style_generator_sheet.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/styles/icon_composer.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/font.h"
#include "tools/style_generator_pictures.h"

namespace stylegen {
namespace {

namespace fs = std::filesystem;

// RowHeight leaves Gap above and below each FullSize cell, so rows never touch.
constexpr int Margin = 24, LabelWidth = 150, Gap = 16, RowHeight = FullSize + 2 * Gap;
// The sizes are stacked top to bottom in each small tile. The stack starts 12 below the tile top
// and ends at 12 + 48 + 16 + 32 + 16 + 16 = 140, so FullSize must be at least that.
constexpr int SmallSizes[] = {48, 32, 16};
constexpr int SmallTile = 64;
constexpr TlxColor Light = 0xFFF6F5F4, Dark = 0xFF241F31, Ink = 0xFF3D3846;

// A package and its layers scaled to the gallery preview, as the gallery keeps them.
struct TSheetStyle {
  // The file stem, shown as the row label.
  std::string Name;
  TStylePackage Package;
  // Owned copies of the package layers, scaled to PreviewSize. A slot stays null wherever the
  // package has no layer.
  std::array<std::unique_ptr<TlxBitmap>, StyleLayerCount> Preview;
  // Holds raw pointers into Package.Layers and Preview. These are heap bitmaps, so moving the
  // struct keeps them valid, but replacing Package or Preview would leave them dangling.
  TStyleView View;
};

TlxRect Square(int Size) {
  return {0, 0, float(Size), float(Size)};
}

// Stretches the whole Source into a Size × Size square, so a non-square source is distorted rather
// than cropped.
std::unique_ptr<TlxBitmap> Scaled(TlxBitmap& Source, int Size) {
  auto scaled = std::make_unique<TlxBitmap>(Size, Size);
  scaled->Canvas()->DrawBitmap(Source, {0, 0, float(Source.Width()), float(Source.Height())},
                               Square(Size), 1, false);
  return scaled;
}

// Copies the pointers in the order TStyleLayers takes them (texture, mask, background, front);
// null slots pass through as null.
TStyleLayers LayersOf(const std::array<std::unique_ptr<TlxBitmap>, StyleLayerCount>& Layers) {
  return {Layers[slTexture].get(), Layers[slMask].get(), Layers[slBackground].get(),
          Layers[slFront].get()};
}

// Only the folder itself is searched, and the extension must be exactly ".wisp". Sorting the full
// paths orders the rows by file name.
std::vector<TSheetStyle> ReadStyles(const std::string& Folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
    if (entry.path().extension() == ".wisp") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  // Sized up front so each style is filled in place and the references taken below stay put.
  std::vector<TSheetStyle> styles(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    TFileStream file(files[i].string(), fmOpenRead);
    TSheetStyle& style = styles[i];
    style.Name = files[i].stem().string();
    style.Package = ReadStylePackage(file);
    for (int layer = 0; layer < StyleLayerCount; ++layer)
      if (style.Package.Layers[layer])
        style.Preview[layer] = Scaled(*style.Package.Layers[layer], PreviewSize);
    // Built only after Preview is filled, so the view points at the finished preview bitmaps.
    style.View = {LayersOf(style.Package.Layers), LayersOf(style.Preview),
                  style.Package.Distortion};
  }
  return styles;
}

void Label(TlxCanvas& Canvas, const std::string& Text, const TlxRect& Place) {
  Canvas.Font()->SetFamily("DejaVu Sans");
  Canvas.Font()->SetSize(15);
  Canvas.Fill()->SetStyle(lxBrushSolid);
  Canvas.Fill()->SetSolidColor(Ink);
  // Each byte becomes one UTF-16 unit, which is right only for ASCII names.
  const std::u16string text(Text.begin(), Text.end());
  Canvas.FillText(Place, Place, text, false, 1, lxTextAlignNear, lxTextAlignCenter);
}

// Rounded tile with a corner radius of 6, behind the small icons.
void Tile(TlxCanvas& Canvas, const TlxRect& Place, TlxColor Color) {
  Canvas.Fill()->SetStyle(lxBrushSolid);
  Canvas.Fill()->SetSolidColor(Color);
  Canvas.FillRect(Place, 6, 6, AllCorners, 1, lxCornerRound);
}

// One picture through one style: the 256 rendering, the small icon sizes scaled from it on a
// light and a dark tile, and the gallery preview. Returns the width used.
int DrawCell(TlxCanvas& Sheet, TIconComposer& Composer, const TStyleView& Style, int X, int Y) {
  // The small icons are downscaled from this FullSize render rather than rendered at their own
  // size.
  TlxBitmap full(FullSize, FullSize);
  Composer.RenderStyle(full, Style);
  Sheet.DrawBitmap(full, Square(FullSize),
                   {float(X), float(Y), float(X + FullSize), float(Y + FullSize)}, 1, false);
  X += FullSize + Gap;
  for (const TlxColor background : {Light, Dark}) {
    const TlxRect tile{float(X), float(Y), float(X + SmallTile), float(Y + FullSize)};
    Tile(Sheet, tile, background);
    float top = float(Y) + 12;
    for (const int size : SmallSizes) {
      auto icon = Scaled(full, size);
      // Centres each icon in the 64-wide tile: a 48 icon starts 8 in, a 16 icon 24 in.
      const float left = float(X) + (SmallTile - size) / 2;
      Sheet.DrawBitmap(*icon, Square(size), {left, top, left + size, top + size}, 1, true);
      top += size + 16;
    }
    // Each tile takes 64 + 8 = 72 across, so the two tiles together use 144.
    X += SmallTile + Gap / 2;
  }
  TlxBitmap preview(PreviewSize, PreviewSize);
  Composer.RenderStyle(preview, Style);
  // Puts the preview on the bottom edge of the cell.
  const float top = float(Y + FullSize - PreviewSize);
  Sheet.DrawBitmap(preview, Square(PreviewSize),
                   {float(X), top, float(X + PreviewSize), top + PreviewSize}, 1, true);
  // Must equal cellWidth in RenderContactSheet, which repeats the same formula to size the sheet.
  return FullSize + Gap + 2 * (SmallTile + Gap / 2) + PreviewSize;
}

}  // namespace

void RenderContactSheet(const std::string& StylesFolder, const std::string& Output) {
  std::vector<TSheetStyle> styles = ReadStyles(StylesFolder);
  TlxBitmap landscape;
  if (!landscape.LoadFromFile((fs::path(StylesFolder) / "default.jpg").string()))
    throw Exception("The start picture does not load");
  std::unique_ptr<TlxBitmap> flower = DrawFlower();
  // The centred square of each picture, as the window frames it at first.
  TlxBitmapPyramid pyramids[2] = {TlxBitmapPyramid(landscape), TlxBitmapPyramid(*flower)};
  TIconComposer composers[2];
  for (int i = 0; i < 2; ++i) {
    const TlxBitmap& picture = pyramids[i].Picture();
    // Example: a 1024 × 768 picture gives side 768, left 128 and top 0.
    const float side = float(std::min(picture.Width(), picture.Height()));
    const float left = (picture.Width() - side) / 2, top = (picture.Height() - side) / 2;
    composers[i].SetSource(pyramids[i], {left, top, left + side, top + side},
                           float(picture.Width()));
  }

  const int cellWidth = FullSize + Gap + 2 * (SmallTile + Gap / 2) + PreviewSize;
  // The only space between the two cells is the 2 * Gap that the loop adds after the first cell.
  // The gap added after the second cell falls inside the right margin.
  const int width = 2 * Margin + LabelWidth + 2 * cellWidth + 2 * Gap;
  // An empty folder gives a sheet of margins only.
  const int height = 2 * Margin + int(styles.size()) * RowHeight;
  TlxBitmap sheet(width, height);
  sheet.Clear(0xFFFFFFFF);
  TlxCanvas& canvas = *sheet.Canvas();
  int y = Margin;
  for (TSheetStyle& style : styles) {
    Label(canvas, style.Name,
          {float(Margin), float(y), float(Margin + LabelWidth), float(y + FullSize)});
    int x = Margin + LabelWidth;
    for (TIconComposer& composer : composers) {
      // Both composers serve every row, so each one's crop is marked dirty before it draws the
      // next style.
      composer.MarkCropDirty();
      x += DrawCell(canvas, composer, style.View, x, y) + 2 * Gap;
    }
    y += RowHeight;
  }
  if (!sheet.SaveToFile(Output)) throw Exception("Cannot write " + Output);
}

}  // namespace stylegen
