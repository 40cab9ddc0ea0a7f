/*
 * Paints two fixed 1024×768 photographs, a lake at sunset and a flower close-up, using only the
 * paint kit. Each scene is built back to front on one bitmap: coverages are made from paths, often
 * united, blurred or clipped, and painted source-over with shaders, so later steps cover earlier
 * ones. A vignette and then film grain finish both pictures. Every random choice comes from Hash
 * with a fixed seed, so stars, clouds, glints, pines and bokeh land in the same places on every
 * run. Width, Height, WaterLine and Sun tie the sky, mountains and lake to one horizon.
 */
#include "tools/style_generator_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "scene/core/bitmap.h"
#include "tools/style_generator_paint.h"

namespace stylegen {
namespace {

// Every coverage here has this size, because the set operations combine only coverages of one
// size.
constexpr int Width = 1024, Height = 768;

// A repeatable random number in 0..1 for an integer and a seed: the pictures come out the same
// on every build.
float Hash(int I, int Seed) {
  // `*` and `<<` bind tighter than `^`, so this is (I·k) xor (Seed shifted into the high half),
  // followed by multiply and xor-shift mixing steps.
  uint64_t x = uint64_t(uint32_t(I)) * 0x9E3779B97F4A7C15ull ^ uint64_t(uint32_t(Seed)) << 32;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  // The top 24 bits over 2^24 give 0 up to 0.99999994, never 1, since a float holds 24 bits
  // exactly; so Hash·Width stays within 0..1023.
  return float(x >> 40) / float(1 << 24);
}

// Smooth noise along a line: random values at whole X, eased between.
float ValueNoise(float X, int Seed) {
  // floor rather than truncation keeps negative X in the right cell; t = 3f²−2f³ has zero slope at
  // whole X. For X = 2.5, t = 0.5, the mean of Hash(2) and Hash(3).
  const float cell = std::floor(X);
  const float f = X - cell, t = f * f * (3 - 2 * f);
  return Hash(int(cell), Seed) * (1 - t) + Hash(int(cell) + 1, Seed) * t;
}

// Ridged fractal noise: sharp peaks and soft valleys, as mountains have. 0..1.
float Ridge(float X, int Seed) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int octave = 0; octave < 6; ++octave) {
    // Each octave has its own seed; 1−|2n−1| folds mid values into peaks of 1 and squaring
    // sharpens them. Dividing by the summed amplitudes (about 0.95) keeps the result in 0..1.
    const float n = 1 - std::abs(2 * ValueNoise(X, Seed + octave) - 1);
    sum += amplitude * n * n;
    total += amplitude;
    X *= 2.1f;
    amplitude *= 0.48f;
  }
  return sum / total;
}

TCoverage Cover(const TlxPathData& Shape) {
  return TCoverage::Fill(Width, Height, Shape);
}

TCoverage Everywhere() {
  TlxPathData all;
  AddRoundRect(all, {0, 0, float(Width), float(Height)}, 0);
  return Cover(all);
}

// With row vectors, x' = x and y' = 2Y − y: mirrored at 520, a point at y 470 goes to 570.
TlxMatrix MirrorAt(float Y) {
  return {1, 0, 0, 0, -1, 0, 0, 2 * Y, 1};
}

// Light film grain, so that the drawn picture looks photographed and compresses like a photo.
void AddGrain(TlxBitmap& Picture, float Amount, int Seed) {
  for (int y = 0; y < Picture.Height(); ++y) {
    TlxColor* row = Picture.Scanline(y);
    for (int x = 0; x < Picture.Width(); ++x) {
      // One value in −Amount..Amount per pixel is added to red, green and blue alike, so the grain
      // is grey; each channel is clamped to 0..255 and the alpha byte is kept.
      const int n = int(std::lround((Hash(y * Picture.Width() + x, Seed) - 0.5f) * 2 * Amount));
      const auto channel = [&](int Shift) {
        return TlxColor(std::clamp(int(row[x] >> Shift & 0xFF) + n, 0, 255)) << Shift;
      };
      row[x] = (row[x] & 0xFF000000) | channel(16) | channel(8) | channel(0);
    }
  }
  // The pixels were written directly through Scanline, so the bitmap is marked as changed.
  Picture.NeedUpdate = true;
}

// Darkens the corners a little, as lenses do.
void AddVignette(TlxBitmap& Picture, float Strength) {
  TlxPathData frame;
  AddRoundRect(frame, {0, 0, float(Width), float(Height)}, 0);
  // Transparent within 0.55 of the ellipse around the centre, then black rising to Strength. A
  // corner lies at about 0.91 of the ellipse's radii, so it gets about 0.81·Strength.
  Paint(Picture, Cover(frame),
        Radial({Width / 2.0f, Height / 2.0f}, Width * 0.75f, Height * 0.8f,
               {{0.55f, Hex(0x000000, 0)}, {1, Hex(0x000000, Strength)}}));
}

constexpr float WaterLine = 520;
constexpr TlxPoint Sun{548, 398};

// The mountain range Seed as a closed shape down to the water line. Valley lowers the peaks
// near the sun so that it sets between them.
void AddRange(TlxPathData& Path, float Base, float Rise, float Wavelength, int Seed) {
  Path.MoveTo({0, WaterLine});
  for (int x = 0; x <= Width; x += 4) {
    // A Gaussian dip: at the sun's x peaks keep 45% of their rise, 190 px away about 80%. Points
    // every 4 px reach exactly x = 1024; each height lies between Base−Rise and Base.
    const float valley = 1 - 0.55f * std::exp(-std::pow((x - Sun.X) / 190.0f, 2.0f));
    Path.LineTo({float(x), Base - Rise * valley * Ridge(x / Wavelength, Seed)});
  }
  Path.LineTo({float(Width), WaterLine});
  Path.ClosePath();
}

// A pine: tiers of drooping branches narrowing to the tip, each added on its own.
void AddPine(TCoverage& Trees, float X, float Foot, float Tall) {
  // t runs 0..6/7; each tier is 0.3·Tall high while bottoms rise by 0.88·Tall·t, so tiers overlap,
  // and adding them one by one unites the overlaps instead of cancelling them.
  constexpr int Tiers = 7;
  for (int i = 0; i < Tiers; ++i) {
    const float t = float(i) / Tiers;
    const float bottom = Foot - Tall * t * 0.88f;
    const float half = Tall * 0.2f * (1 - t) + 3;
    const float top = bottom - Tall * 0.3f;
    TlxPathData tier;
    tier.MoveTo({X, top});
    tier.CurveTo({X + half * 0.3f, top + Tall * 0.12f}, {X + half * 0.7f, bottom - 6},
                 {X + half, bottom});
    tier.LineTo({X + half * 0.3f, bottom - 4});
    tier.LineTo({X - half * 0.3f, bottom - 4});
    tier.LineTo({X - half, bottom});
    tier.CurveTo({X - half * 0.7f, bottom - 6}, {X - half * 0.3f, top + Tall * 0.12f}, {X, top});
    tier.ClosePath();
    Trees.Add(tier);
  }
  TlxPathData trunk;
  // The trunk runs from under the lowest tier to 2 px below the foot.
  AddRoundRect(trunk, {X - 2.5f, Foot - Tall * 0.3f, X + 2.5f, Foot + 2}, 1);
  Trees.Add(trunk);
}

void PaintSky(TlxBitmap& Picture) {
  Paint(Picture, Everywhere(),
        Linear({0, 0}, {0, WaterLine},
               {{0, Hex(0x1B2454)},
                {0.32f, Hex(0x4C3F86)},
                {0.58f, Hex(0xC5608A)},
                {0.8f, Hex(0xF59A6A)},
                {1, Hex(0xFFD59C)}}));
  // A few first stars high up.
  TCoverage stars(Width, Height);
  // Single-pixel stars in the top 200 rows, fainter lower down: at y 100 the brightness is halved.
  for (int i = 0; i < 60; ++i) {
    const int x = int(Hash(i, 11) * Width), y = int(Hash(i, 12) * 200);
    stars.Set(x, y, (1 - y / 200.0f) * (0.3f + 0.7f * Hash(i, 13)));
  }
  Paint(Picture, stars, Solid(Hex(0xFFFFFF)));
  // The glow is painted over the stars, so stars near the sun fade into it.
  Paint(Picture, Everywhere(),
        Radial(Sun, 460, 300, {{0, Hex(0xFFF1C8, 0.75f)}, {1, Hex(0xFFE0A8, 0)}}));
  // Bands of cloud, lit from below by the sun that has nearly set.
  for (int i = 0; i < 6; ++i) {
    const float cx = 60 + 180 * i + 80 * Hash(i, 21), cy = 130 + 190 * Hash(i, 22);
    TCoverage cloud(Width, Height);
    for (int part = 0; part < 4; ++part) {
      const float x = cx + (Hash(i * 8 + part, 25) - 0.5f) * 260;
      const float y = cy + (Hash(i * 8 + part, 26) - 0.5f) * 18;
      const float w = 70 + 110 * Hash(i * 8 + part, 23), h = 10 + 14 * Hash(i * 8 + part, 24);
      TlxPathData puff;
      AddEllipse(puff, {x - w, y - h, x + w, y + h});
      cloud.Add(puff);
    }
    // Lower clouds get a brighter warm underside: cy stays below 320, so the lower alpha runs from
    // 0.3 to just under 0.79.
    const float low = std::clamp(cy / 330.0f, 0.0f, 1.0f);
    // On the named coverage Blur works in place and returns it by reference.
    Paint(Picture, cloud.Blur(14),
          Linear({0, cy - 24}, {0, cy + 24},
                 {{0, Hex(0x5A4487, 0.45f)}, {1, Hex(0xFFB59A, 0.3f + 0.5f * low)}}));
  }
  TlxPathData sun;
  AddEllipse(sun, {Sun.X - 40, Sun.Y - 40, Sun.X + 40, Sun.Y + 40});
  Paint(Picture, Cover(sun).Blur(2), Solid(Hex(0xFFF8E4)));
}

struct TRange {
  float Base, Rise, Wavelength;
  int Seed;
  uint32_t Top, Foot;
};

// Painted in this order, each later, darker range with smaller rise covers the ones before it.
constexpr TRange Ranges[] = {
    {470, 190, 260, 100, 0xA77FB4, 0xE7A5A6},
    {500, 120, 190, 200, 0x6A5595, 0x9C7AA6},
    {515, 70, 140, 300, 0x363A6C, 0x4D4B7E},
};

void PaintMountains(TlxBitmap& Picture) {
  for (const TRange& range : Ranges) {
    TlxPathData shape;
    AddRange(shape, range.Base, range.Rise, range.Wavelength, range.Seed);
    Paint(Picture, Cover(shape),
          Linear({0, range.Base - range.Rise}, {0, WaterLine},
                 {{0, Hex(range.Top)}, {1, Hex(range.Foot)}}));
  }
}

void PaintLake(TlxBitmap& Picture) {
  TlxPathData water;
  AddRoundRect(water, {0, WaterLine, float(Width), float(Height)}, 0);
  // Kept to clip the reflections to the water.
  const TCoverage lake = Cover(water);
  Paint(Picture, lake,
        Linear({0, WaterLine}, {0, float(Height)},
               {{0, Hex(0xE79A86)}, {0.35f, Hex(0x7B5A8E)}, {1, Hex(0x1E2350)}}));
  // The mountains mirrored in the water, softened by small waves.
  for (const TRange& range : Ranges) {
    TlxPathData shape;
    AddRange(shape, range.Base, range.Rise, range.Wavelength, range.Seed);
    TransformPath(shape, MirrorAt(WaterLine));
    // The mirrored ranges hang below the water line; the blur spills above it and Intersect cuts
    // that back to the lake. The temporary's rvalue overloads let this chain.
    Paint(Picture, Cover(shape).Blur(4).Intersect(lake),
          Linear({0, WaterLine}, {0, WaterLine + range.Rise},
                 {{0, Hex(range.Foot, 0.55f)}, {1, Hex(range.Top, 0.45f)}}));
  }
  // The sun's path on the water: glints that widen and fade towards the shore.
  TCoverage glints(Width, Height);
  for (int i = 0; i < 70; ++i) {
    // 70 rows 3.2 px apart, from y 524 to about 745, scattered more widely and made wider towards
    // the shore.
    const float y = WaterLine + 4 + i * 3.2f;
    const float spread = 20 + i * 1.6f;
    const float half = (0.3f + Hash(i, 31)) * (14 + i * 0.8f);
    const float x = Sun.X + (Hash(i, 32) - 0.5f) * spread;
    TlxPathData glint;
    AddRoundRect(glint, {x - half, y, x + half, y + 1.6f}, 0.8f);
    glints.Add(glint);
  }
  Paint(Picture, glints,
        Linear({0, WaterLine}, {0, 760}, {{0, Hex(0xFFF0C8, 0.95f)}, {1, Hex(0xFFB98A, 0.25f)}}));
  TCoverage ripples(Width, Height);
  for (int i = 0; i < 90; ++i) {
    const float y = WaterLine + 6 + Hash(i, 41) * 240;
    const float x = Hash(i, 42) * Width, half = 20 + 80 * Hash(i, 43);
    TlxPathData ripple;
    AddRoundRect(ripple, {x - half, y, x + half, y + 1.2f}, 0.6f);
    ripples.Add(ripple);
  }
  Paint(Picture, ripples, Solid(Hex(0xFFFFFF, 0.10f)));
}

// Dark banks on both sides with pines along them, framing the lake.
void PaintShores(TlxBitmap& Picture) {
  TCoverage land(Width, Height);
  TlxPathData left, right;
  // The corners reach past the picture's edges, so no side of the banks shows.
  AddRoundPolygon(left,
                  {{-20, 528},
                   {150, 532},
                   {290, 546},
                   {372, 560},
                   {290, 582},
                   {150, 620},
                   {60, 690},
                   {30, 790},
                   {-20, 790}},
                  40);
  AddRoundPolygon(right,
                  {{1044, 540},
                   {880, 548},
                   {760, 562},
                   {690, 574},
                   {770, 598},
                   {890, 640},
                   {970, 700},
                   {990, 790},
                   {1044, 790}},
                  40);
  // Banks and pines go into one coverage and are painted once, so their overlaps do not darken
  // twice.
  land.Add(left).Add(right);
  // Each pine is {x, foot, height}.
  const float pines[][3] = {{18, 560, 250},  {58, 548, 300},  {104, 560, 220}, {146, 552, 260},
                            {190, 566, 190}, {236, 566, 150}, {282, 572, 110}, {1010, 570, 280},
                            {966, 562, 230}, {920, 574, 250}, {874, 572, 180}, {826, 580, 140},
                            {780, 582, 100}};
  for (const auto& pine : pines)
    AddPine(land, pine[0], pine[1], pine[2]);
  Paint(Picture, land, Linear({0, 260}, {0, 768}, {{0, Hex(0x1C2146)}, {1, Hex(0x0A0C1C)}}));
}

struct TBokeh {
  float X, Y, Radius, Opacity;
};

void PaintGarden(TlxBitmap& Picture) {
  Paint(Picture, Everywhere(),
        Radial({380, 260}, 900, 700,
               {{0, Hex(0xF1F6E6)}, {0.45f, Hex(0xB7D79C)}, {1, Hex(0x5E9158)}}));
  for (int i = 0; i < 36; ++i) {
    // Radius 18..88 and opacity 0.18..0.53; the blur grows with the radius, 4 + 11 = 15 for the
    // largest disc.
    const TBokeh spot{Hash(i, 51) * Width, Hash(i, 52) * Height, 18 + 70 * Hash(i, 53),
                      0.18f + 0.35f * Hash(i, 54)};
    TlxPathData disc;
    AddEllipse(disc, {spot.X - spot.Radius, spot.Y - spot.Radius, spot.X + spot.Radius,
                      spot.Y + spot.Radius});
    const uint32_t tone = Hash(i, 55) < 0.5f ? 0xFFFBE0 : 0xD8F0B8;
    Paint(Picture, Cover(disc).Blur(4 + int(spot.Radius / 8)), Solid(Hex(tone)), spot.Opacity);
  }
  // Two leaves, out of focus.
  for (const auto& [x, y, turn] : {std::tuple{200.0f, 620.0f, -35.0f}, {860, 660, 30}}) {
    TlxPathData leaf;
    // A lens 380 wide around (x, y), rotated by turn degrees about its middle, then heavily
    // blurred.
    leaf.MoveTo({x - 190, y});
    leaf.CurveTo({x - 90, y - 110}, {x + 90, y - 110}, {x + 190, y});
    leaf.CurveTo({x + 90, y + 100}, {x - 90, y + 100}, {x - 190, y});
    leaf.ClosePath();
    TransformPath(leaf, RotationAbout({x, y}, turn));
    Paint(Picture, Cover(leaf).Blur(9),
          Linear({x, y - 100}, {x, y + 100}, {{0, Hex(0x7FB65A)}, {1, Hex(0x3F7A3A)}}));
  }
}

void PaintBlossom(TlxBitmap& Picture) {
  const TlxPoint centre{560, 390};
  for (int layer = 0; layer < 2; ++layer) {
    const int petals = 11;
    // Two rings of 11 petals; the second is shorter, narrower, turned by half a petal step (about
    // 16.4°) and painted on top. Each petal also gets up to 7° of jitter.
    const float length = layer == 0 ? 270 : 230, width = layer == 0 ? 74 : 62;
    for (int i = 0; i < petals; ++i) {
      const float angle = 360.0f * i / petals + layer * 180.0f / petals + 7 * Hash(i, 60 + layer);
      TlxPathData petal;
      // Each petal is drawn pointing along +X from the centre before it is rotated.
      petal.MoveTo({centre.X, centre.Y});
      petal.CurveTo({centre.X + length * 0.3f, centre.Y - width},
                    {centre.X + length, centre.Y - width * 0.7f}, {centre.X + length, centre.Y});
      petal.CurveTo({centre.X + length, centre.Y + width * 0.7f},
                    {centre.X + length * 0.3f, centre.Y + width}, {centre.X, centre.Y});
      petal.ClosePath();
      TransformPath(petal, RotationAbout(centre, angle));
      // The shadow comes before its petal, so each petal shades those painted earlier.
      PaintShadow(Picture, petal, 0, 6, 14, 0.22f);
      Paint(Picture, Cover(petal),
            Radial(centre, length, length,
                   {{0, Hex(0x9E0F4A)},
                    {0.3f, Hex(0xE0367E)},
                    {0.75f, Hex(0xFF86B4)},
                    {1, Hex(0xFFC7DD)}}));
      Paint(Picture, TCoverage::Stroke(Width, Height, petal, 1.5f), Solid(Hex(0x7A0C3A, 0.25f)));
    }
  }
  TlxPathData heart;
  AddEllipse(heart, {centre.X - 66, centre.Y - 66, centre.X + 66, centre.Y + 66});
  PaintShadow(Picture, heart, 0, 4, 10, 0.35f);
  Paint(Picture, Cover(heart),
        Radial({centre.X - 14, centre.Y - 18}, 84, 84,
               {{0, Hex(0xFFE066)}, {0.6f, Hex(0xF7A418)}, {1, Hex(0xC96A05)}}));
  // Seeds in the sunflower spiral.
  TCoverage seeds(Width, Height);
  for (int i = 1; i < 150; ++i) {
    // r = 5.2√i turns by the golden angle each step; the last seed, i = 149, sits at r ≈ 63.5,
    // inside the heart of radius 66.
    const float r = 5.2f * std::sqrt(float(i)), a = i * 2.39996f;
    const float x = centre.X + r * std::cos(a), y = centre.Y + r * std::sin(a);
    TlxPathData seed;
    AddEllipse(seed, {x - 2.2f, y - 2.2f, x + 2.2f, y + 2.2f});
    seeds.Add(seed);
  }
  Paint(Picture, seeds, Solid(Hex(0x8A4B06, 0.55f)));
}

}  // namespace

// Sky, mountains, lake with reflections and shores in that order, each covering the last; vignette
// and grain come after all of them so they cover the whole picture.
std::unique_ptr<TlxBitmap> DrawLandscape() {
  auto picture = std::make_unique<TlxBitmap>(Width, Height);
  PaintSky(*picture);
  PaintMountains(*picture);
  PaintLake(*picture);
  PaintShores(*picture);
  AddVignette(*picture, 0.35f);
  AddGrain(*picture, 3, 7);
  return picture;
}

std::unique_ptr<TlxBitmap> DrawFlower() {
  auto picture = std::make_unique<TlxBitmap>(Width, Height);
  PaintGarden(*picture);
  PaintBlossom(*picture);
  AddVignette(*picture, 0.2f);
  // A grain seed unlike the landscape's, so the two pictures carry different grain.
  AddGrain(*picture, 3, 9);
  return picture;
}

}  // namespace stylegen
