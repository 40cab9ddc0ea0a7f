/*
 * Draws the pictures used in the window layouts into fresh TlxBitmaps. Most painters build a
 * TArtist over the bitmap and draw paths, ellipses and rounded rectangles, each shape over the
 * ones before it. PaintEditorTexture and PaintChecker write pixels directly through Scanline and
 * then call PixelsChanged. Painters() maps each name to its painter; WindowPictureNames lists
 * those names, and PaintWindowPicture finds the painter for a name and runs it on a new Width x
 * Height bitmap. The editor mask, background and front all use SheetOutline, so the cut-out, its
 * shadow and its hairline line up.
 */
#include "tools/window_pictures.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "tools/picture_artist.h"
#include "tools/picture_list.h"

namespace {

const TlxColor Accent = MakeColor(0x35, 0x84, 0xE4, 255);
// The darker end of the blue gradients in the load and about pictures.
const TlxColor AccentDark = MakeColor(0x1A, 0x5F, 0xB4, 255);
const TlxColor White = MakeColor(255, 255, 255, 255);

void PaintLoad(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // A folder with a picture sliding out of it.
  art.GradientFill(MakeColor(0x62, 0xA0, 0xEA, 255), AccentDark);
  // The folder body is drawn first. The white picture drawn next overlaps it, and the front flap
  // filled last covers the picture's lower part, so the picture looks tucked into the folder.
  art.FillPath(
      "M 5,12 C 5,10 6,9 8,9 L 18,9 L 22,13 L 40,13 C 42,13 43,14 43,16 L 43,38 "
      "C 43,40 42,41 40,41 L 8,41 C 6,41 5,40 5,38 Z");
  art.SolidFill(White);
  // The stroke is set here but used only by DrawRoundRect. The fill on the next line still uses
  // the white solid fill, and the outline comes after it so it stays on top.
  art.Stroke(MakeColor(0x9A, 0x9A, 0x9A, 255), 0.8f);
  art.FillRoundRect(MakeRect(11, 6, 37, 28), 1.5f);
  art.DrawRoundRect(MakeRect(11, 6, 37, 28), 1.5f);
  art.SolidFill(MakeColor(0xF6, 0xD3, 0x2D, 255));
  art.FillEllipse(30, 12, 2.6f);
  art.SolidFill(MakeColor(0x26, 0xA2, 0x69, 255));
  art.FillPath("M 13,26 L 20,16 L 25,22 L 28,19 L 35,26 Z");
  art.GradientFill(MakeColor(0x99, 0xC1, 0xF1, 255), MakeColor(0x35, 0x84, 0xE4, 255));
  art.FillPath("M 5,20 L 43,20 L 43,38 C 43,40 42,41 40,41 L 8,41 C 6,41 5,40 5,38 Z");
}

void PaintSave(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // An arrow down into an open tray.
  art.GradientFill(MakeColor(0xDE, 0xDD, 0xDA, 255), MakeColor(0x9A, 0x99, 0x96, 255));
  // The tray has a notch from x 14 to 34 down to y 34. The arrow drawn next ends at y 31, so its
  // tip points into that notch.
  art.FillPath(
      "M 6,28 L 14,28 L 14,34 L 34,34 L 34,28 L 42,28 L 42,40 C 42,42 41,43 39,43 "
      "L 9,43 C 7,43 6,42 6,40 Z");
  art.GradientFill(MakeColor(0x57, 0xE3, 0x89, 255), MakeColor(0x26, 0xA2, 0x69, 255));
  art.FillPath("M 20,5 L 28,5 L 28,19 L 35,19 L 24,31 L 13,19 L 20,19 Z");
}

void PaintAbout(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // The shadow disc sits one unit lower and half a unit wider than the blue disc painted over it,
  // so only its lower rim shows.
  art.SolidFill(MakeColor(0, 0, 0, 40));
  art.FillEllipse(24, 25, 19);
  art.GradientFill(MakeColor(0x62, 0xA0, 0xEA, 255), AccentDark);
  art.FillEllipse(24, 24, 18.5f);
  art.SolidFill(White);
  art.FillEllipse(24, 15, 3);
  art.FillRoundRect(MakeRect(21.2f, 20.5f, 26.8f, 35), 2.8f);
}

void PaintManual(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // An open book.
  art.GradientFill(MakeColor(0xF8, 0xA3, 0x4C, 255), MakeColor(0xC6, 0x46, 0x00, 255));
  art.FillPath(
      "M 4,12 C 12,8 19,9 24,13 C 29,9 36,8 44,12 L 44,40 C 36,36 29,37 24,41 "
      "C 19,37 12,36 4,40 Z");
  art.SolidFill(MakeColor(0xFA, 0xFA, 0xF7, 255));
  // The two pages mirror each other about x 24: 7 pairs with 41, and 22.5 pairs with 25.5.
  art.FillPath("M 7,13.5 C 13,11 19,12 22.5,15 L 22.5,37 C 18,34.5 12,34 7,36 Z");
  art.FillPath("M 41,13.5 C 35,11 29,12 25.5,15 L 25.5,37 C 30,34.5 36,34 41,36 Z");
  art.Stroke(MakeColor(0xB0, 0xAF, 0xAB, 255), 1);
  // Each y draws one ruled line per page. For example, y 19 gives a line from 10 to 19 on the left
  // page and from 29 to 38 on the right.
  for (float y : {19.0f, 24.0f, 29.0f}) {
    art.DrawPath("M 10," + std::to_string(y) + " L 19," + std::to_string(y));
    art.DrawPath("M 29," + std::to_string(y) + " L 38," + std::to_string(y));
  }
}

void PaintArrowRight(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  art.SolidFill(MakeColor(0x5E, 0x5C, 0x64, 255));
  art.FillPath("M 4,18 L 26,18 L 26,8 L 45,24 L 26,40 L 26,30 L 4,30 Z");
}

// Tiles of the icon sizes side by side, largest first.
void PaintIconSet(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height, 100, 54);
  float x = 5;
  // Each tile's bottom edge is at y 50, and x moves on by size + 5. This gives tiles spanning 5–47
  // (top 8), 52–80 (top 22) and 85–101 (top 34).
  for (float size : {42.0f, 28.0f, 16.0f}) {
    const float top = 50 - size;
    art.SolidFill(MakeColor(0, 0, 0, 35));
    // The shadow is offset 0.6 right and 1.2 down. The corner radius is 20% of the size, so 8.4
    // for the 42 tile.
    art.FillRoundRect(MakeRect(x + 0.6f, top + 1.2f, x + size + 0.6f, 51.2f), size * 0.2f);
    art.GradientFill(MakeColor(0x62, 0xA0, 0xEA, 255), MakeColor(0x91, 0x41, 0xAC, 255));
    art.FillRoundRect(MakeRect(x, top, x + size, 50), size * 0.2f);
    art.SolidFill(MakeColor(255, 255, 255, 200));
    // The sun is placed at 68% across and 32% down the tile, with a radius of 12%. For size 42
    // that means its centre is at x + 28.56, top + 13.44, and its radius is 5.04.
    art.FillEllipse(x + size * 0.68f, top + size * 0.32f, size * 0.12f);
    // A triangle with its base 16% of the size above y 50 and its peak 45% below the tile top.
    art.FillPath("M " + std::to_string(x + size * 0.12f) + "," + std::to_string(50 - size * 0.16f) +
                 " L " + std::to_string(x + size * 0.4f) + "," +
                 std::to_string(top + size * 0.45f) + " L " + std::to_string(x + size * 0.88f) +
                 "," + std::to_string(50 - size * 0.16f) + " Z");
    x += size + 5;
  }
}

// The program's own picture: a photo on a rounded tile, lifted off it at an angle.
void PaintAppIcon(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  art.SolidFill(MakeColor(0, 0, 0, 45));
  art.FillRoundRect(MakeRect(4.5f, 5.5f, 43.5f, 44.5f), 9);
  art.GradientFill(MakeColor(0x62, 0xA0, 0xEA, 255), MakeColor(0x61, 0x35, 0x83, 255));
  art.FillRoundRect(MakeRect(4, 4, 44, 43.5f), 9);
  // The photo: white border, sky, sun, hills.
  art.SolidFill(MakeColor(0, 0, 0, 60));
  // The tilted photo is drawn in layers: an offset shadow, then the white border, then the inset
  // sky. The hills path ends at the sky's lower corners (37.4,30.2 and 16.2,33), so they meet its
  // edge.
  art.FillPath("M 12.2,13.6 L 37.8,10.2 L 40.4,33.8 L 14.8,37.2 Z");
  art.SolidFill(White);
  art.FillPath("M 11.5,12.5 L 37,9 L 39.8,32.8 L 14.2,36.2 Z");
  art.GradientFill(MakeColor(0xFF, 0xBE, 0x6F, 255), MakeColor(0xE6, 0x61, 0x00, 255));
  art.FillPath("M 14,14.4 L 35.2,11.6 L 37.4,30.2 L 16.2,33 Z");
  art.SolidFill(MakeColor(0xFF, 0xF3, 0xB0, 255));
  art.FillEllipse(29.5f, 17.5f, 3);
  art.SolidFill(MakeColor(0x63, 0x45, 0x2C, 255));
  art.FillPath("M 15.5,27 L 21,20.5 L 26,25.5 L 29,22.5 L 36.9,28.5 L 37.4,30.2 L 16.2,33 Z");
}

// The style editor's default layers.

// A lighting map: brighter towards the top left, its top-left pixel exactly grey 128, the
// reference the full rendering measures against.
void PaintEditorTexture(TlxBitmap& Bitmap, int Width, int Height) {
  for (int y = 0; y < Height; ++y) {
    TlxColor* row = Bitmap.Scanline(y);
    for (int x = 0; x < Width; ++x) {
      // u and v run from 0 up to just below 1. The shade falls by up to 36 toward the bottom
      // right, and a bump of up to 10 peaks near (0.3, 0.25).
      const float u = float(x) / Width, v = float(y) / Height;
      const float shade =
          128 - 18 * (u + v) +
          10 * std::exp(-((u - 0.3f) * (u - 0.3f) + (v - 0.25f) * (v - 0.25f)) * 12);
      // For u = v = 0 the shade is 128 + 10·exp(−1.83) ≈ 129.6, which rounds to 130. The lowest
      // values come to about 92. The clamp therefore never bites for these inputs.
      const int g = std::clamp(int(std::lround(shade)), 0, 255);
      row[x] = MakeColor(g, g, g, 255);
    }
  }
  // Overrides the 130 computed for this pixel so the reference pixel is exactly 128.
  Bitmap.Scanline(0)[0] = MakeColor(128, 128, 128, 255);
  Bitmap.PixelsChanged();
}

// A sheet of paper with a folded corner, white on black: the mask's red channel.
const char* const SheetOutline =
    "M 10,5 L 31,5 L 39,13 L 39,42 C 39,43 38,44 37,44 L 10,44 C 9,44 8,43 8,42 L 8,7 "
    "C 8,6 9,5 10,5 Z";

void PaintEditorMask(TlxBitmap& Bitmap, int Width, int Height) {
  // Clearing to opaque black first makes everything outside the white sheet black.
  Bitmap.Clear(MakeColor(0, 0, 0, 255));
  TArtist art(Bitmap, Width, Height);
  art.SolidFill(White);
  art.FillPath(SheetOutline);
}

void PaintEditorBackground(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // A soft shadow where the sheet lies.
  for (int i = 6; i >= 1; --i) {
    art.SolidFill(MakeColor(0, 0, 0, 12));
    const float grow = i * 0.5f;
    art.FillRoundRect(MakeRect(8 - grow, 6.5f - grow, 39 + grow, 45.5f + grow), 2 + grow);
  }
}

void PaintEditorFront(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  // The fold of the corner and a hairline round the sheet.
  art.GradientFill(MakeColor(0xFA, 0xFA, 0xFA, 255), MakeColor(0xC0, 0xBF, 0xBC, 255));
  // Fills the corner triangle left by SheetOutline's diagonal from 31,5 to 39,13.
  art.FillPath("M 31,5 L 31,11 C 31,12 32,13 33,13 L 39,13 Z");
  art.Stroke(MakeColor(0, 0, 0, 70), 0.5f);
  art.DrawPath(SheetOutline);
}

void PaintChecker(TlxBitmap& Bitmap, int Width, int Height) {
  const TlxColor light = MakeColor(0xFF, 0xFF, 0xFF, 255), dark = MakeColor(0xD6, 0xD6, 0xD6, 255);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      Bitmap.Scanline(y)[x] = ((x * 2 / Width) + (y * 2 / Height)) % 2 ? dark : light;
  Bitmap.PixelsChanged();
}

void PaintTrash(TlxBitmap& Bitmap, int Width, int Height) {
  TArtist art(Bitmap, Width, Height);
  art.GradientFill(MakeColor(0xDE, 0xDD, 0xDA, 255), MakeColor(0x8B, 0x8A, 0x87, 255));
  art.FillPath(
      "M 11,15 L 37,15 L 34.5,43 C 34.3,44.5 33.5,45 32,45 L 16,45 "
      "C 14.5,45 13.7,44.5 13.5,43 Z");
  art.Stroke(MakeColor(0x5E, 0x5C, 0x64, 255), 1.6f);
  for (float x : {18.0f, 24.0f, 30.0f})
    art.DrawPath("M " + std::to_string(x) + ",20 L " + std::to_string(x) + ",40");
  art.GradientFill(MakeColor(0xC0, 0xBF, 0xBC, 255), MakeColor(0x77, 0x76, 0x7B, 255));
  // The lid and handle are drawn after the body and grooves, so they cover the body's top edge.
  art.FillRoundRect(MakeRect(8, 9, 40, 14), 2);
  art.FillRoundRect(MakeRect(19, 5, 29, 10), 2);
}

using TPainter = void (*)(TlxBitmap&, int, int);

// A function-local static, so the list is built once on first use and shared by both public
// functions.
const TPictureList<TPainter>& Painters() {
  static const TPictureList<TPainter> painters = {{"tool-load", PaintLoad},
                                                  {"tool-save", PaintSave},
                                                  {"tool-about", PaintAbout},
                                                  {"tool-manual", PaintManual},
                                                  {"arrow-right", PaintArrowRight},
                                                  {"icon-set", PaintIconSet},
                                                  {"app-icon", PaintAppIcon},
                                                  {"editor-texture", PaintEditorTexture},
                                                  {"editor-mask", PaintEditorMask},
                                                  {"editor-background", PaintEditorBackground},
                                                  {"editor-front", PaintEditorFront},
                                                  {"checker", PaintChecker},
                                                  {"trash", PaintTrash}};
  return painters;
}

}  // namespace

const std::vector<std::string_view>& WindowPictureNames() {
  static const std::vector<std::string_view> names = PictureNames(Painters());
  return names;
}

std::unique_ptr<TlxBitmap> PaintWindowPicture(std::string_view Name, int Width, int Height) {
  // Returns the painter stored for Name, or null when no entry has that name.
  const TPainter* painter = FindPainter(Painters(), Name);
  if (!painter) return nullptr;
  auto bitmap = std::make_unique<TlxBitmap>(Width, Height);
  (*painter)(*bitmap, Width, Height);
  return bitmap;
}
