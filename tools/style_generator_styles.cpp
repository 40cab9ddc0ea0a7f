#include "tools/style_generator_styles.h"

#include <algorithm>
#include <cmath>

#include "scene/core/bitmap.h"
#include "tools/style_generator_paint.h"

namespace stylegen {
namespace {

constexpr int Px = StyleLayerSize;
constexpr float Side = float(StyleLayerSize);
constexpr TlxColor White = 0xFFFFFFFF;

TCoverage Cover(const TlxPathData& Shape) {
  return TCoverage::Fill(Px, Px, Shape);
}

// The perspective distortion onto four corners given in layer pixels.
TDistortion Perspective(const std::array<TlxPoint, 4>& Corners) {
  TDistortion distortion;
  distortion.Kind = dkPerspective;
  for (int i = 0; i < 4; ++i)
    distortion.Corners[i] = {Corners[i].X / Side, Corners[i].Y / Side};
  return distortion;
}

// The rotate-and-shift distortion that turns the picture by Degrees about its centre and puts
// that centre at Centre. The composition turns about the origin and then shifts.
TDistortion TurnAbout(float Degrees, TlxPoint Centre) {
  TDistortion distortion;
  distortion.Kind = dkRotateShift;
  distortion.Rotation = Degrees;
  const TlxPoint middle{Side / 2, Side / 2};
  const TlxPoint turned = TransformPoint(MatrixRotation(DegToRad(Degrees)), middle);
  distortion.Shift = {(Centre.X - turned.X) / Side, (Centre.Y - turned.Y) / Side};
  return distortion;
}

// The front of flat icons: a light line inside the top of the edge that fades by mid-height,
// and a faint dark hairline that keeps the shape apart from light backgrounds.
std::unique_ptr<TlxBitmap> RimLight(const TlxPathData& Shape, const TlxRect& Bounds) {
  auto front = NewLayer();
  const float top = Bounds.Top, middle = (Bounds.Top + Bounds.Bottom) / 2;
  Paint(*front, InnerBand(Px, Px, Shape, 2),
        Linear({0, top}, {0, middle}, {{0, Hex(0xFFFFFF, 0.42f)}, {1, Hex(0xFFFFFF, 0)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, Shape, 1), Solid(Hex(0x000000, 0.13f)));
  return front;
}

// Lightness for a shape lit from above: a little brighter at the top, a little darker at the
// bottom, so that a flat picture reads as a surface.
std::function<float(float, float)> TopLight(const TlxRect& Bounds, float Strength) {
  return [=](float, float Y) {
    const float t = std::clamp((Y - Bounds.Top) / RectHeight(Bounds), 0.0f, 1.0f);
    return Strength * (0.6f - 1.3f * t);
  };
}

// A tile: the shape as mask, the icon shadow below, a top light on the picture and the rim.
TStylePackage Tile(const TlxPathData& Shape, const TlxRect& Bounds) {
  TStylePackage style;
  style.Layers[slMask] = MaskLayer(Cover(Shape));
  style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*style.Layers[slBackground], Shape);
  style.Layers[slTexture] = TextureLayer(TopLight(Bounds, 0.06f));
  style.Layers[slFront] = RimLight(Shape, Bounds);
  return style;
}

TStylePackage Plain() {
  return {};
}

TStylePackage RoundedSquare() {
  const TlxRect body{10, 8, 246, 244};
  TlxPathData shape;
  AddRoundRect(shape, body, 54);
  return Tile(shape, body);
}

TStylePackage Circle() {
  const TlxRect body{12, 10, 244, 242};
  TlxPathData shape;
  AddEllipse(shape, body);
  return Tile(shape, body);
}

TStylePackage Hexagon() {
  const TlxPoint centre{128, 127};
  constexpr float Radius = 122;
  std::vector<TlxPoint> corners;
  for (int i = 0; i < 6; ++i) {
    const float angle = DegToRad(-90 + 60.0f * i);
    corners.push_back({centre.X + Radius * std::cos(angle), centre.Y + Radius * std::sin(angle)});
  }
  TlxPathData shape;
  AddRoundPolygon(shape, corners, 26);
  return Tile(shape, shape.GetBounds());
}

// The rounded square of current Mac icons: the picture shrunk into the safe area (824 of 1024),
// a continuous-curvature outline and the soft shadow below it.
TStylePackage Squircle() {
  const TlxRect body{25, 23, 231, 229};
  TlxPathData shape;
  AddSuperellipse(shape, body, 5);
  TStylePackage style;
  style.Distortion =
      Perspective({TlxPoint{body.Left, body.Top}, TlxPoint{body.Right, body.Top},
                   TlxPoint{body.Right, body.Bottom}, TlxPoint{body.Left, body.Bottom}});
  style.Layers[slMask] = MaskLayer(Cover(shape));
  style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*style.Layers[slBackground], shape, 1.1f);
  style.Layers[slFront] = RimLight(shape, body);
  return style;
}

// A glass badge: the picture in a domed disc inside a bevelled silver ring, a gloss over
// the upper half.
TStylePackage GlossyBadge() {
  const TlxRect ring{14, 10, 242, 238};
  const TlxRect disc{30, 26, 226, 222};
  TlxPathData ringShape, discShape;
  AddEllipse(ringShape, ring);
  AddEllipse(discShape, disc);
  TStylePackage style;
  style.Layers[slMask] = MaskLayer(Cover(discShape));

  auto& back = style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*back, ringShape);
  Paint(*back, Cover(ringShape),
        Linear({0, ring.Top}, {0, ring.Bottom},
               {{0, Hex(0xFDFDFD)}, {0.5f, Hex(0xDCDFE4)}, {1, Hex(0xA9AFB9)}}));
  Paint(*back, InnerBand(Px, Px, ringShape, 1.5f),
        Linear({0, ring.Top}, {0, ring.Bottom}, {{0, Hex(0xFFFFFF, 0.9f)}, {1, Hex(0xFFFFFF, 0)}}));
  Paint(*back, TCoverage::Stroke(Px, Px, ringShape, 1), Solid(Hex(0x000000, 0.18f)));

  // The dome: the picture darkens towards the rim of the disc.
  const TlxPoint centre{128, 124};
  style.Layers[slTexture] = TextureLayer([=](float X, float Y) {
    const float d = std::hypot(X - centre.X, Y - centre.Y) / 98;
    return 0.04f - 0.16f * std::pow(std::min(d, 1.0f), 3.0f);
  });

  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, InnerShadow(Px, Px, discShape, 0, 3, 5), Solid(Hex(0x000000, 0.45f)));
  TlxPathData gloss;
  AddEllipse(gloss, {disc.Left + 14, disc.Top + 4, disc.Right - 14, disc.Top + 112});
  Paint(
      *front, Cover(gloss).Blur(1).Intersect(Cover(discShape)),
      Linear({0, disc.Top}, {0, disc.Top + 112},
             {{0, Hex(0xFFFFFF, 0.6f)}, {0.7f, Hex(0xFFFFFF, 0.14f)}, {1, Hex(0xFFFFFF, 0.02f)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, discShape, 1.2f), Solid(Hex(0x3A3F47, 0.55f)));
  return style;
}

// An app folder: the back and its tab in blue, sheets of paper peeking out, and the picture
// on the front flap, which leans forward a little.
TStylePackage Folder() {
  TStylePackage style;
  // The flap's plane: the picture spans it from above the flap's top edge, so that the part
  // on the flap keeps nearly the picture's own proportions.
  const TQuadMap plane(
      {TlxPoint{18, 22}, TlxPoint{238, 22}, TlxPoint{243, 230}, TlxPoint{13, 230}});
  style.Distortion =
      Perspective({plane.Map(0, 0), plane.Map(1, 0), plane.Map(1, 1), plane.Map(0, 1)});
  TlxPathData flapUnit, flap;
  AddRoundRect(flapUnit, {0, 0.25f, 1, 1}, 0.055f);
  plane.MapPath(flapUnit, flap);
  style.Layers[slMask] = MaskLayer(Cover(flap));

  TlxPathData back;
  AddRoundPolygon(back, {{16, 24}, {92, 24}, {106, 38}, {240, 38}, {240, 224}, {16, 224}}, 10);
  auto& layer = style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*layer, back);
  PaintIconShadow(*layer, flap, 0.5f);
  Paint(*layer, Cover(back), Linear({0, 24}, {0, 120}, {{0, Hex(0x4A8FE0)}, {1, Hex(0x2F6CC4)}}));
  Paint(*layer, InnerBand(Px, Px, back, 1.5f), Solid(Hex(0xFFFFFF, 0.25f)));
  for (const auto& [inset, tone] : {std::pair{30.0f, 0xE9E8E4u}, {40.0f, 0xFFFFFFu}}) {
    TlxPathData sheet;
    AddRoundRect(sheet, {16 + inset, 58 - inset / 2, 240 - inset, 140}, 5);
    PaintShadow(*layer, sheet, 0, 1, 3, 0.25f);
    Paint(*layer, Cover(sheet), Solid(Hex(tone)));
  }

  style.Layers[slTexture] = TextureLayer(TopLight(flap.GetBounds(), 0.05f));
  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, InnerBand(Px, Px, flap, 2.5f),
        Linear({0, 74}, {0, 110}, {{0, Hex(0xFFFFFF, 0.7f)}, {1, Hex(0xFFFFFF, 0)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, flap, 1.5f), Solid(Hex(0x1E4F99, 0.55f)));
  return style;
}

// A manila folder holding the picture as a print: the print leans back inside it, the front
// flap covers its lower part.
TStylePackage FolderPhoto() {
  const std::array<TlxPoint, 4> print{TlxPoint{57, 30}, TlxPoint{199, 30}, TlxPoint{204, 176},
                                      TlxPoint{52, 176}};
  const TQuadMap plane(print);
  TlxPathData printUnit, printShape, borderUnit, border, back, flap;
  AddRoundRect(printUnit, {0, 0, 1, 1}, 0.01f);
  plane.MapPath(printUnit, printShape);
  AddRoundRect(borderUnit, {-0.04f, -0.04f, 1.04f, 1.04f}, 0.015f);
  plane.MapPath(borderUnit, border);
  AddRoundPolygon(back, {{16, 12}, {90, 12}, {104, 26}, {240, 26}, {240, 226}, {16, 226}}, 10);
  AddRoundPolygon(flap, {{16, 148}, {240, 148}, {244, 230}, {12, 230}}, 10);

  TStylePackage style;
  style.Distortion = Perspective(print);
  style.Layers[slMask] = MaskLayer(Cover(printShape));
  auto& layer = style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*layer, back);
  Paint(*layer, Cover(back), Linear({0, 12}, {0, 150}, {{0, Hex(0xF0AE36)}, {1, Hex(0xD98C1C)}}));
  Paint(*layer, InnerBand(Px, Px, back, 1.5f), Solid(Hex(0xFFFFFF, 0.3f)));
  PaintShadow(*layer, border, 0, 1, 3, 0.3f);
  Paint(*layer, Cover(border), Solid(Hex(0xFDFDFB)));

  auto& front = style.Layers[slFront] = NewLayer();
  PaintShadow(*front, flap, 0, -1, 4, 0.3f);
  Paint(*front, Cover(flap), Linear({0, 148}, {0, 230}, {{0, Hex(0xFFD36E)}, {1, Hex(0xF4B138)}}));
  Paint(*front, InnerBand(Px, Px, flap, 2.5f),
        Linear({0, 148}, {0, 180}, {{0, Hex(0xFFFFFF, 0.75f)}, {1, Hex(0xFFFFFF, 0)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, flap, 1), Solid(Hex(0xB87A10, 0.5f)));
  return style;
}

// A page with its top-right corner folded over; the picture fills the page.
TStylePackage Document() {
  constexpr float L = 42, T = 12, R = 214, B = 244, Fold = 50;
  TlxPathData page, flap;
  AddRoundPolygon(page, {{L, T}, {R - Fold, T}, {R, T + Fold}, {R, B}, {L, B}}, 9);
  AddRoundPolygon(flap, {{R - Fold, T}, {R, T + Fold}, {R - Fold + 4, T + Fold}}, 4);
  TStylePackage style;
  style.Layers[slMask] = MaskLayer(Cover(page));
  style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*style.Layers[slBackground], page);
  style.Layers[slTexture] = TextureLayer(TopLight(page.GetBounds(), 0.03f));

  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, TCoverage::Stroke(Px, Px, page, 1), Solid(Hex(0x000000, 0.18f)));
  PaintShadow(*front, flap, -3, 4, 6, 0.35f);
  Paint(*front, Cover(flap),
        Linear({R - Fold / 2, T + Fold / 2}, {R - Fold + 4, T + Fold},
               {{0, Hex(0xFFFFFF)}, {1, Hex(0xD9DCE1)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, flap, 1), Solid(Hex(0x000000, 0.12f)));
  return style;
}

// A print with a white border, turned a little, with a strip of tape holding it.
TStylePackage TiltedPhoto() {
  constexpr float Turn = -6;
  const TlxPoint centre{128, 126};
  const TlxMatrix turn = RotationAbout(centre, Turn);
  TlxPathData card, window, tape;
  AddRoundRect(card, {centre.X - 102, centre.Y - 102, centre.X + 102, centre.Y + 102}, 3);
  AddRoundRect(window, {centre.X - 91, centre.Y - 91, centre.X + 91, centre.Y + 91}, 1);
  AddRoundRect(tape, {centre.X - 34, centre.Y - 114, centre.X + 34, centre.Y - 90}, 1);
  TransformPath(card, turn);
  TransformPath(window, turn);
  TransformPath(tape, RotationAbout(centre, Turn + 5));

  TStylePackage style;
  style.Distortion = TurnAbout(Turn, centre);
  style.Layers[slMask] = MaskLayer(Cover(window));
  auto& back = style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*back, card);
  Paint(*back, Cover(card), Linear({0, 20}, {0, 236}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF0EEEA)}}));
  Paint(*back, TCoverage::Stroke(Px, Px, card, 1), Solid(Hex(0x000000, 0.10f)));

  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, InnerShadow(Px, Px, window, 0, 1, 2), Solid(Hex(0x000000, 0.30f)));
  PaintShadow(*front, tape, 0, 1, 2, 0.18f);
  Paint(*front, Cover(tape),
        Linear({0, centre.Y - 114}, {0, centre.Y - 90},
               {{0, Hex(0xFBF6E6, 0.86f)}, {1, Hex(0xEFE8D2, 0.82f)}}));
  return style;
}

// An instant photo: the square picture in a warm white card with the wide bottom margin,
// turned the other way than the tilted print.
TStylePackage Polaroid() {
  constexpr float Turn = 4;
  const TlxRect cardRect{37, 18, 219, 240};
  const TlxRect windowRect{47, 28, 209, 190};
  const TlxPoint cardCentre{128, 129};
  const TlxMatrix turn = RotationAbout(cardCentre, Turn);
  TlxPathData card, window;
  AddRoundRect(card, cardRect, 3);
  AddRoundRect(window, windowRect, 1);
  TransformPath(card, turn);
  TransformPath(window, turn);

  TStylePackage style;
  style.Distortion =
      TurnAbout(Turn, TransformPoint(turn, {(windowRect.Left + windowRect.Right) / 2,
                                            (windowRect.Top + windowRect.Bottom) / 2}));
  style.Layers[slMask] = MaskLayer(Cover(window));
  auto& back = style.Layers[slBackground] = NewLayer();
  PaintIconShadow(*back, card);
  Paint(*back, Cover(card), Linear({0, 18}, {0, 240}, {{0, Hex(0xFEFDFA)}, {1, Hex(0xF5F3EC)}}));
  Paint(*back, TCoverage::Stroke(Px, Px, card, 1), Solid(Hex(0x000000, 0.10f)));

  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, InnerShadow(Px, Px, window, 0, 2, 3), Solid(Hex(0x000000, 0.35f)));
  // The glossy print catches a little light across its upper left.
  Paint(*front, Cover(window),
        Linear({60, 30}, {150, 160}, {{0, Hex(0xFFFFFF, 0.16f)}, {1, Hex(0xFFFFFF, 0)}}));
  return style;
}

// A die-cut sticker: the picture in a rounded square with a white border, turned a little,
// its bottom-right corner peeling back.
TStylePackage Sticker() {
  constexpr float Turn = -5;
  const TlxPoint centre{128, 126};
  // Designed upright around the origin, then moved and turned into place.
  const TlxMatrix place =
      MatrixMultiply(Translation(centre.X, centre.Y), RotationAbout(centre, Turn));
  constexpr float Body = 94, Border = 10, Radius = 34, FoldLine = 138;
  TlxPathData body, outline, kept, flapOutline;
  AddRoundRect(body, {-Body, -Body, Body, Body}, Radius);
  AddRoundRect(outline, {-Body - Border, -Body - Border, Body + Border, Body + Border},
               Radius + Border);
  // What stays flat: the side of the fold line x + y = FoldLine towards the centre.
  AddRoundPolygon(
      kept, {{-300, -300}, {300, -300}, {300, FoldLine - 300}, {FoldLine - 300, 300}, {-300, 300}},
      0);
  // The peeled corner is the outline beyond the fold, mirrored across it.
  const TlxMatrix mirror{0, -1, 0, -1, 0, 0, FoldLine, FoldLine, 1};
  flapOutline.Assign(outline);
  TransformPath(flapOutline, mirror);
  for (TlxPathData* path : {&body, &outline, &kept, &flapOutline})
    TransformPath(*path, place);

  TCoverage flat = Cover(kept);
  TCoverage flap = Cover(flapOutline).Intersect(flat);
  TStylePackage style;
  style.Distortion = TurnAbout(Turn, centre);
  style.Layers[slMask] = MaskLayer(Cover(body).Intersect(flat));

  auto& back = style.Layers[slBackground] = NewLayer();
  TCoverage sticker = Cover(outline).Intersect(flat);
  Paint(*back, sticker.Copy().Blur(12), Solid(Hex(0x000000)), 0.26f);
  Paint(*back, sticker.Copy().Blur(2), Solid(Hex(0x000000)), 0.20f);
  Paint(*back, sticker, Solid(White));
  Paint(*back, TCoverage::Stroke(Px, Px, outline, 1).Intersect(flat), Solid(Hex(0x000000, 0.10f)));

  auto& front = style.Layers[slFront] = NewLayer();
  TCoverage flapShadow = flap.Copy().Blur(7);
  Paint(*front, flapShadow.Intersect(sticker), Solid(Hex(0x000000)), 0.35f);
  // The back of the sticker: light along the curl at the fold, greyer towards the tip.
  const TlxPoint foldPoint = TransformPoint(place, {FoldLine / 2, FoldLine / 2});
  const TlxPoint tip = TransformPoint(place, {FoldLine / 2 - 30, FoldLine / 2 - 30});
  Paint(*front, flap,
        Linear(foldPoint, tip, {{0, Hex(0xC9CCD2)}, {0.15f, Hex(0xFFFFFF)}, {1, Hex(0xE4E6EA)}}));
  return style;
}

// A display turned slightly away, its glass catching the light; the picture fills the
// screen at its own proportions.
TStylePackage Screen() {
  // The screen plane, 16 by 10 units, and where its corners appear.
  const TQuadMap plane(
      {TlxPoint{24, 38}, TlxPoint{228, 50}, TlxPoint{228, 166}, TlxPoint{24, 182}});
  auto at = [&](float X, float Y) { return plane.Map(X / 16, Y / 10); };
  TStylePackage style;
  // A 16-unit square centred on the screen, so that the visible band keeps its proportions.
  style.Distortion = Perspective({at(0, -3), at(16, -3), at(16, 13), at(0, 13)});
  TlxPathData screenUnit, screen, bezelUnit, bezel;
  AddRoundRect(screenUnit, {0, 0, 1, 1}, 0.004f);
  plane.MapPath(screenUnit, screen);
  AddRoundRect(bezelUnit, {-0.045f, -0.07f, 1.045f, 1.07f}, 0.035f);
  plane.MapPath(bezelUnit, bezel);
  style.Layers[slMask] = MaskLayer(Cover(screen));

  auto& back = style.Layers[slBackground] = NewLayer();
  // The stand: a neck behind the display and a foot on the desk.
  const TlxPoint bottom = at(8, 10.7f);
  TlxPathData neck, foot;
  AddRoundPolygon(neck,
                  {{bottom.X - 18, bottom.Y - 10},
                   {bottom.X + 16, bottom.Y - 10},
                   {bottom.X + 20, 226},
                   {bottom.X - 22, 226}},
                  3);
  AddRoundRect(foot, {bottom.X - 52, 220, bottom.X + 50, 234}, 7);
  PaintShadow(*back, foot, 0, 3, 5, 0.35f);
  Paint(*back, Cover(neck),
        Linear({bottom.X - 22, 0}, {bottom.X + 20, 0},
               {{0, Hex(0x9DA2AB)}, {0.45f, Hex(0xD3D6DC)}, {1, Hex(0x8E939C)}}));
  Paint(*back, Cover(foot), Linear({0, 220}, {0, 234}, {{0, Hex(0xE2E4E8)}, {1, Hex(0x9EA3AC)}}));
  PaintIconShadow(*back, bezel);
  Paint(*back, Cover(bezel), Linear({0, 30}, {0, 190}, {{0, Hex(0x3A3D44)}, {1, Hex(0x1C1E22)}}));
  Paint(*back, InnerBand(Px, Px, bezel, 1.5f), Solid(Hex(0xFFFFFF, 0.22f)));
  Paint(*back, TCoverage::Stroke(Px, Px, bezel, 1), Solid(Hex(0x000000, 0.5f)));

  auto& front = style.Layers[slFront] = NewLayer();
  // A reflection across the upper left of the glass.
  TlxPathData reflection;
  AddRoundPolygon(reflection, {{0, 0}, {150, 0}, {70, 256}, {0, 256}}, 0);
  TCoverage glass = Cover(screen).Intersect(Cover(reflection));
  Paint(*front, glass,
        Linear({24, 38}, {140, 180}, {{0, Hex(0xFFFFFF, 0.20f)}, {1, Hex(0xFFFFFF, 0.03f)}}));
  Paint(*front, TCoverage::Stroke(Px, Px, screen, 1), Solid(Hex(0x000000, 0.6f)));
  return style;
}

// A square photo book turned a little towards its fore-edge: a hardcover with the picture on
// it, the hinge pressed in near the spine and the page block beside.
TStylePackage PhotoBook() {
  const std::array<TlxPoint, 4> cover{TlxPoint{40, 36}, TlxPoint{204, 24}, TlxPoint{204, 232},
                                      TlxPoint{40, 218}};
  const TQuadMap plane(cover);
  TStylePackage style;
  style.Distortion = Perspective(cover);
  TlxPathData coverUnit, coverShape, pages, board;
  AddRoundRect(coverUnit, {0, 0, 1, 1}, 0.02f);
  plane.MapPath(coverUnit, coverShape);
  style.Layers[slMask] = MaskLayer(Cover(coverShape));
  // The fore-edge of the pages recedes to the right of the cover; the back board shows as a
  // sliver beyond it.
  AddRoundPolygon(board, {{212, 33}, {219, 37}, {219, 223}, {212, 227}}, 1.5f);
  AddRoundPolygon(pages, {{200, 27}, {216, 35}, {216, 223}, {200, 229}}, 1);

  auto& back = style.Layers[slBackground] = NewLayer();
  TlxPathData whole;
  AddRoundPolygon(whole, {{40, 36}, {204, 24}, {219, 37}, {219, 223}, {204, 232}, {40, 218}}, 4);
  PaintIconShadow(*back, whole);
  Paint(*back, Cover(board), Solid(Hex(0x434B5A)));
  // The side faces away from the light: a shade darker towards the back.
  Paint(*back, Cover(pages), Linear({204, 0}, {216, 0}, {{0, Hex(0xF3EFE6)}, {1, Hex(0xD8D0C0)}}));
  TCoverage leaves(Px, Px);
  for (int i = 1; i < 6; ++i) {
    const float x = 203 + 2.2f * i;
    TlxPathData line;
    line.MoveTo({x, 28 + i * 1.3f});
    line.LineTo({x, 228 - i * 1.0f});
    leaves.Unite(TCoverage::Stroke(Px, Px, line, 0.7f));
  }
  Paint(*back, leaves.Intersect(Cover(pages)), Solid(Hex(0xA99F8B, 0.6f)));

  // The hinge: a groove along the spine, lit on its far side.
  style.Layers[slTexture] = TextureLayer([=](float X, float Y) {
    const float u = (X - 40) / 164;
    const float groove = std::exp(-std::pow((u - 0.07f) / 0.012f, 2.0f));
    const float ridge = std::exp(-std::pow((u - 0.095f) / 0.012f, 2.0f));
    const float light = 0.05f - 0.09f * std::clamp((Y - 24) / 208, 0.0f, 1.0f);
    return light - 0.22f * groove + 0.10f * ridge;
  });
  auto& front = style.Layers[slFront] = NewLayer();
  Paint(*front, TCoverage::Stroke(Px, Px, coverShape, 1.2f), Solid(Hex(0x000000, 0.35f)));
  Paint(*front, InnerBand(Px, Px, coverShape, 1.5f),
        Linear({0, 24}, {0, 120}, {{0, Hex(0xFFFFFF, 0.4f)}, {1, Hex(0xFFFFFF, 0)}}));
  return style;
}

constexpr TShippedStyle Styles[] = {
    {"plain", Plain},       {"rounded-square", RoundedSquare},
    {"circle", Circle},     {"squircle", Squircle},
    {"hexagon", Hexagon},   {"glossy-badge", GlossyBadge},
    {"folder", Folder},     {"folder-photo", FolderPhoto},
    {"document", Document}, {"tilted-photo", TiltedPhoto},
    {"polaroid", Polaroid}, {"sticker", Sticker},
    {"screen", Screen},     {"photo-book", PhotoBook},
};

}  // namespace

std::span<const TShippedStyle> ShippedStyles() {
  return Styles;
}

}  // namespace stylegen
