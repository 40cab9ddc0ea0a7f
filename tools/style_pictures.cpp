/*
 * Paints a fixed set of named pictures into bitmaps of a requested size. Painters builds the
 * name-to-function list once, and the two public functions only read it. StylePictureNames returns
 * the names, cached on first use. PaintStylePicture finds the painter for a name and lets it draw
 * through a TArtist. The drawing coordinates lie on a 48-unit square, with discs centred at (24,
 * 24).
 */
#include "tools/style_pictures.h"

#include <functional>
#include <string>
#include <utility>

#include "scene/core/bitmap.h"
#include "scene/core/color.h"
#include "tools/picture_artist.h"
#include "tools/picture_list.h"

namespace {

// A round badge: a soft shadow, a gradient disc and a thin darker rim.
void PaintDisc(TArtist& Art, TlxColor Top, TlxColor Bottom, TlxColor Rim) {
  // The shadow is a slightly larger disc one unit lower, with alpha 40 of 255, so it shows only
  // below the badge.
  Art.SolidFill(MakeColor(0, 0, 0, 40));
  Art.FillEllipse(24, 25, 22);
  Art.GradientFill(Top, Bottom);
  Art.FillEllipse(24, 24, 21.5f);
  // The 1-wide rim at radius 21 covers 20.5 to 21.5, ending exactly at the filled edge.
  Art.Stroke(Rim, 1);
  Art.DrawEllipse(24, 24, 21);
}

void PaintInformation(TArtist& Art) {
  PaintDisc(Art, MakeColor(0x62, 0xA0, 0xEA, 255), MakeColor(0x1C, 0x71, 0xD8, 255),
            MakeColor(0x15, 0x5A, 0xAD, 255));
  Art.SolidFill(MakeColor(255, 255, 255, 255));
  // A dot over a rounded bar, both white.
  Art.FillEllipse(24, 14.5f, 3.2f);
  Art.FillRoundRect(MakeRect(21, 20.5f, 27, 36), 3);
}

void PaintConfirmation(TArtist& Art) {
  PaintDisc(Art, MakeColor(0x57, 0xC2, 0x7E, 255), MakeColor(0x26, 0xA2, 0x69, 255),
            MakeColor(0x1B, 0x7A, 0x4E, 255));
  Art.Stroke(MakeColor(255, 255, 255, 255), 5.5f);
  // An arc over the top from (17,18) to (31,18) that hooks down to (24,29). With the dot at 36
  // below, it forms a question mark.
  Art.DrawPath("M 17,18 C 17,10.5 31,10.5 31,18 C 31,23.5 24,23 24,29");
  Art.SolidFill(MakeColor(255, 255, 255, 255));
  Art.FillEllipse(24, 36, 3.2f);
}

void PaintWarning(TArtist& Art) {
  // A triangle with rounded corners; the same path is filled and then outlined.
  const std::string triangle =
      "M 24,4 C 25.6,4 26.6,4.8 27.4,6.2 L 45.2,38.4 "
      "C 46.6,41 45.2,44 42.2,44 L 5.8,44 C 2.8,44 1.4,41 2.8,38.4 "
      "L 20.6,6.2 C 21.4,4.8 22.4,4 24,4 Z";
  Art.GradientFill(MakeColor(0xF8, 0xE4, 0x5C, 255), MakeColor(0xF5, 0xA6, 0x23, 255));
  Art.FillPath(triangle);
  Art.Stroke(MakeColor(0xC6, 0x7C, 0x0A, 255), 1);
  Art.DrawPath(triangle);
  const TlxColor glyph = MakeColor(0x3D, 0x2A, 0x05, 255);
  Art.SolidFill(glyph);
  Art.FillRoundRect(MakeRect(21.5f, 15, 26.5f, 31), 2.5f);
  Art.FillEllipse(24, 37, 3);
}

void PaintError(TArtist& Art) {
  PaintDisc(Art, MakeColor(0xF6, 0x61, 0x51, 255), MakeColor(0xE0, 0x1B, 0x24, 255),
            MakeColor(0xA5, 0x1D, 0x2D, 255));
  Art.Stroke(MakeColor(255, 255, 255, 255), 5);
  // Two strokes crossing at the centre (24, 24) make the cross.
  Art.DrawPath("M 16.5,16.5 L 31.5,31.5");
  Art.DrawPath("M 31.5,16.5 L 16.5,31.5");
}

// Six dots in a falling staircase towards the bottom-right corner, each with a light dot
// below it so that the grip reads as pressed into the surface. The dots lie on whole pixels
// at 16 x 16, the size grips are shown at.
void PaintGrip(TArtist& Art, TlxColor Dot, TlxColor Light) {
  static constexpr std::pair<float, float> dots[] = {{36, 12}, {24, 24}, {36, 24},
                                                     {12, 36}, {24, 36}, {36, 36}};
  // The light pass comes first and is shifted 3 units down and right. The dots then cover it
  // everywhere except that lower-right edge.
  for (const TlxColor color : {Light, Dot}) {
    const float shift = color == Light ? 3 : 0;
    Art.SolidFill(color);
    for (const auto& [x, y] : dots)
      Art.FillRoundRect(MakeRect(x - 3 + shift, y - 3 + shift, x + 3 + shift, y + 3 + shift), 0);
  }
}

void PaintDarkGrip(TArtist& Art) {
  PaintGrip(Art, MakeColor(0x9A, 0x9A, 0x9A, 255), MakeColor(0x1A, 0x1A, 0x1A, 200));
}

void PaintHudGrip(TArtist& Art) {
  PaintGrip(Art, MakeColor(255, 255, 255, 150), MakeColor(0, 0, 0, 90));
}

void PaintLightGrip(TArtist& Art) {
  PaintGrip(Art, MakeColor(0x9C, 0x9C, 0x9C, 255), MakeColor(255, 255, 255, 230));
}

using TPainter = void (*)(TArtist&);

const TPictureList<TPainter>& Painters() {
  // A local static, built on the first call and shared by both public functions.
  static const TPictureList<TPainter> painters = {
      {"information", PaintInformation}, {"confirmation", PaintConfirmation},
      {"warning", PaintWarning},         {"error", PaintError},
      {"grip", PaintDarkGrip},           {"hudgrip", PaintHudGrip},
      {"lightgrip", PaintLightGrip}};
  return painters;
}

}  // namespace

const std::vector<std::string_view>& StylePictureNames() {
  // Filled once from the list; later calls return the same vector.
  static const std::vector<std::string_view> names = PictureNames(Painters());
  return names;
}

std::unique_ptr<TlxBitmap> PaintStylePicture(std::string_view Name, int Width, int Height) {
  const TPainter* painter = FindPainter(Painters(), Name);
  // An unknown name yields nullptr and allocates no bitmap.
  if (!painter) return nullptr;
  auto picture = std::make_unique<TlxBitmap>(Width, Height);
  TArtist art(*picture, Width, Height);
  (*painter)(art);
  return picture;
}
